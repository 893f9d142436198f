#pragma once
// The output file formats, and their names in the settings file and in profiles.
#include <QString>
#include <optional>

enum TOutputFormat { ofAVI = 0, ofMPG = 1, ofMP4 = 2 };

// "AVI", "MPG" or "MP4".
QString OutputFormatName(TOutputFormat format);
// The format a name stands for, in any case; none for an unknown name.
std::optional<TOutputFormat> OutputFormatNamed(const QString &name);
// In any case, "MPG" and "MP4" select those formats, anything else AVI.
TOutputFormat OutputFormatFromName(const QString &name);
