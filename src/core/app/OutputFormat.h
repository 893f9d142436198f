#pragma once
// The output file formats, and their names in the settings file and in profiles.
#include <QString>

enum TOutputFormat { ofAVI = 0, ofMPG = 1, ofMP4 = 2 };

// "AVI", "MPG" or "MP4".
QString OutputFormatName(TOutputFormat format);
// Upper-cased, "MPG" and "MP4" select those formats, anything else AVI.
TOutputFormat OutputFormatFromName(const QString &name);
