#pragma once
// Locating the FFmpeg executable and the MediaInfo library.
//
// Order for each tool: the record's current value (relative to the working directory),
// ToolsDir/FFmpeg64 (MediaInfo64), the shared "_common" store found through version files
// (the answer remembered between starts, ToolStoreMemory.h),
// and last (not on Windows) the system's copy: ffmpeg on PATH, libmediainfo.so.0 in the
// system library directories.
#include "core/app/AppParams.h"

class IniDocument;

// The version each tool must have to be taken from the shared store.
inline constexpr const char *FFmpegStoreVersion = "N-83267-g227d602";
inline constexpr const char *MediaInfoStoreVersion = "0.7.94.0";

// Resolves the tool, stores the answer in params.ffmpeg (params.MediaInfoDll) and returns it;
// empty when nothing was found.
QString GetFFmpegExe(TAppParams &params);
QString GetMediaInfoDll(TAppParams &params);

// The shared-store search below the parent of baseDir: first parent/_common, then the
// parent itself, each tree down to three levels (hidden folders left out), visited in
// case-insensitive path order.
// toolKind is "ffmpeg" or "MediaInfo" in any letter case. The first version file whose
// MAIN tool/bits/ver match (case-insensitively) decides: the tool beside it, or empty when
// the tool is not there. Returns the tool's full path or an empty string.
QString FindToolByVersionFile(const QString &baseDir, const QString &toolKind, const QString &bits,
                              const QString &version);

// How many folders the store search has listed in this process (tests count them).
int StoreFoldersListed();

// The system's copies used after every other rule fails (empty when absent or on Windows).
QString SystemFFmpegExe();
QString SystemMediaInfoDll();

// Applies the settings file's tool keys of section MAIN in their fixed order:
// "MediaInfoDll", "ToolsDir", then "ffmpeg". The settings reader calls it while it reads MAIN
// (it does not matter whether before or after "LanguageIni").
void ApplyToolSettings(TAppParams &params, const IniDocument &settings);

// The folder whose "_common" subfolder is the shared store: baseDir without its trailing
// separator, cut before its last separator ("/opt/Prog" -> "/opt", "/Prog" -> "").
QString ToolStoreParentDir(const QString &baseDir);
