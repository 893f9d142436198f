#pragma once
// The resolution choices (built in or read from the data file) and how an entry's text
// becomes a target size.
#include <QString>
#include <QStringList>

struct TVideoFileInfo;

// The 15 entries used when the data file is missing.
QStringList BuiltInResolutions();
// The entries of the data file: trimmed lines in file order, empty lines and lines starting
// with "//" skipped; the built-in entries when the file does not exist.
QStringList LoadResolutionEntries(const QString &resolutionTxt);
// The whole list as offered: Auto, Custom, then the entries.
QStringList ResolutionList(const QStringList &entries);

// v unchanged when it is a multiple of step, else step * round(v / step) with ties going to
// the even quotient; 0 for a step of 0.
int RoundToMultiple(int v, int step);

struct TResolution {
    int Width = 2;
    int Height = 2;
};
// "W x H[ - name]" or "P%" (of the source's first video stream), each side rounded to a
// multiple of 8.
TResolution GetResolutionFromText(const QString &text, const TVideoFileInfo &info);
