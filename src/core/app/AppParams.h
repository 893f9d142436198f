#pragma once
// The application parameters: where the program and its files live, where the two external
// tools are and the result colours. The options the user sets in the Options window belong to
// TProgramOptions (ProgramOptions.h).
//
// Paths are built with "/" (Qt's separator on every platform); none carries a trailing one.
#include "core/app/AppLayout.h"

#include <QString>
#include <QtGlobal>

enum TFileAnalysis { faNone = 0, faQuick = 1, faFull = 2 };

struct TFontParams {
    QString Name;
    qint32 Size = 0;   // points
};

// A Windows colour value: red in the lowest byte, green in the second, blue in the third.
using TColor = quint32;
constexpr TColor RGBColor(quint8 r, quint8 g, quint8 b)
{
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

struct TAppParams {
    QString LanguageIni;    // file name (no directory) of the language file in use
    QString ffmpeg;         // full path of the FFmpeg executable; empty: none found
    QString MediaInfoDll;   // full path of the MediaInfo library; empty: none found
    QString ToolsDir;
    QString LangDir;
    QString DataDir;
    QString IniName;   // the settings file
    QString FourccTagsFile;
    QString AudioBitratesTxt;
    QString ResolutionTxt;
    QString ProfilesDir;          // the user's profiles (written by "Save encoder settings...")
    QString ShippedProfilesDir;   // profiles installed with the program; empty when portable
    QString LastProfileFile;
    TColor ColorOK = 0;
    TColor ColorError = 0;
    TFontParams MonospaceFont;
};

// The one instance the program works with. Filled by InitAppParams at start-up.
extern TAppParams AppParams;

// Clears the record and fills every default from AppDir and
// its layout (AppLayout.h): shipped data from the layout's DataDir, the settings file and
// profiles in its ConfigDir, the written audio bitrate text in its StateDir.
void InitAppParams(TAppParams &params);

// The file name of the tools on this platform: "ffmpeg" / "libmediainfo.so.0"
// ("ffmpeg.exe" / "MediaInfo.dll" on Windows).
QString FFmpegExeName();
QString MediaInfoLibName();
