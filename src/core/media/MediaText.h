#pragma once
// Text and number helpers shared by the analysis, the file list and the report windows.
// "Locale" is the user's locale (QLocale()): its decimal separator is what the rules expect.
#include <QChar>
#include <QString>
#include <QtGlobal>

// A valid 32-bit signed integer.
bool IsIntText(const QString &text);
// A valid floating-point number in the locale's format (its decimal separator, no grouping).
bool IsFloatText(const QString &text);
// The integer, or def when the text is not one.
qint32 ParseIntOr(const QString &text, qint32 def);
// Every "," and then every "." becomes the locale decimal separator before converting;
// def when the conversion fails.
double ParseFloatOr(const QString &text, double def);

// A frame rate, duration or bitrate a tool reported that can be used: finite and above 0.
// Anything else ("nan", "inf", a negative rate) counts as unknown.
bool IsKnownMeasure(double v);
// The nearest integer, ties to even (2.5 gives 2, 3.5 gives 4); 0 for a value that is not
// finite.
qint64 RoundHalfEven(double v);

// Long form "hh:mm:ss.zzz" (hours grow beyond two digits), short form "hh:mm:ss" rounded
// to the nearest second. A value not above 0 gives the zero text.
QString FormatDurationMs(qint64 ms, bool shortForm = false);
// Digits of a non-negative value with sep before every group of three from the right.
QString FormatThousands(qint64 value, QChar sep);
// "NN bytes" / "x.xx KB" / "MB" / "GB", always with "." as the decimal point.
QString FormatFileSize(qint64 n);

// The locale decimal separator as text.
QString LocaleDecimalSeparator();

// The scan type as the window shows it: "interlaced" / "progressive" (in any case, blanks
// around) become the string table's words; other texts stay as they are.
QString ScanTypeText(const QString &scanType);
