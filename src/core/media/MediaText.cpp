/*
 * Converts between text and numbers for the media analysis and the windows. Decimals are parsed by
 * the user's locale: ParseFloatOr first rewrites both "," and "." to the locale's separator, and
 * the Is...Text checks decide whether a field is taken at all. The formatters write durations,
 * thousands and file sizes in fixed forms, and ScanTypeText maps two words to the string table.
 */
#include "core/media/MediaText.h"

#include "core/lang/AppStrings.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>

QString LocaleDecimalSeparator()
{
    return QLocale().decimalPoint();
}

bool IsIntText(const QString &text)
{
    bool ok = false;
    // Base 10 only; empty text or a value outside 32 bits fails.
    text.toInt(&ok, 10);
    return ok;
}

static double localeToDouble(const QString &text, bool *ok)
{
    QLocale locale;
    // With group separators rejected, "1,234" in a locale that groups by "," fails instead of
    // reading as 1234.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    return locale.toDouble(text, ok);
}

bool IsFloatText(const QString &text)
{
    bool ok = false;
    localeToDouble(text, &ok);
    return ok;
}

qint32 ParseIntOr(const QString &text, qint32 def)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : def;
}

double ParseFloatOr(const QString &text, double def)
{
    const QString sep = LocaleDecimalSeparator();
    QString t = text;
    // Every comma and every point is replaced, so "1,234.5" in a point locale becomes "1.234.5",
    // which fails and returns def.
    t.replace(QLatin1Char(','), sep);
    t.replace(QLatin1Char('.'), sep);
    bool ok = false;
    const double v = localeToDouble(t, &ok);
    return ok ? v : def;
}

bool IsKnownMeasure(double v)
{
    return std::isfinite(v) && v > 0;
}

qint64 RoundHalfEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    // The default floating-point rounding mode is to nearest, ties to even.
    return qint64(std::nearbyint(std::clamp(v, -9.0e18, 9.0e18)));
}

QString FormatDurationMs(qint64 ms, bool shortForm)
{
    if (ms < 0)
        ms = 0;
    // Rounding to the second comes before the split: 3723456 ms gives 3723000, "01:02:03". The
    // long form gives "01:02:03.456".
    if (shortForm)
        ms = (ms + 500) / 1000 * 1000;
    const qint64 h = ms / 3600000;
    const qint64 m = ms % 3600000 / 60000;
    const qint64 s = ms % 60000 / 1000;
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(h, 2, 10, QLatin1Char('0'))
                       .arg(m, 2, 10, QLatin1Char('0'))
                       .arg(s, 2, 10, QLatin1Char('0'));
    if (!shortForm)
        text += QStringLiteral(".%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

QString FormatThousands(qint64 value, QChar sep)
{
    // The magnitude is taken as unsigned, so the lowest qint64 also negates. A separator goes
    // before each digit whose place from the right is a multiple of three: 1234567 with "," gives
    // "1,234,567".
    const QString digits = QString::number(value < 0 ? -quint64(value) : quint64(value));
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += sep;
        out += digits.at(i);
    }
    return value < 0 ? QStringLiteral("-") + out : out;
}

QString FormatFileSize(qint64 n)
{
    const double a = std::abs(double(n));
    QString text;
    // QString::number ignores the locale, so 1536 gives "1.50 KB". Under 1024 the count is padded
    // to two characters.
    if (a < 1024)
        text = QString::number(qint64(a)).rightJustified(2, QLatin1Char(' ')) + QStringLiteral(" bytes");
    else if (a < 1048576.0)
        text = QString::number(a / 1024, 'f', 2) + QStringLiteral(" KB");
    else if (a < 1073741824.0)
        text = QString::number(a / 1048576, 'f', 2) + QStringLiteral(" MB");
    else
        text = QString::number(a / 1073741824, 'f', 2) + QStringLiteral(" GB");
    return n < 0 ? QStringLiteral("-") + text : text;
}

QString ScanTypeText(const QString &scanType)
{
    const QString key = scanType.trimmed().toLower();
    if (key == QLatin1String("interlaced"))
        return AppStrings().FileInfo.ScanType_Interlaced;
    if (key == QLatin1String("progressive"))
        return AppStrings().FileInfo.ScanType_Progressive;
    return scanType;
}
