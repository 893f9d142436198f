/*
 * Fills a TAppParams record from AppDir and its layout, using the platform's file names for FFmpeg
 * and the MediaInfo library.
 */
#include "core/app/AppParams.h"

#include "core/app/AppLayout.h"

TAppParams AppParams;

QString FFmpegExeName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("ffmpeg.exe");
#else
    return QStringLiteral("ffmpeg");
#endif
}

QString MediaInfoLibName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("MediaInfo.dll");
#else
    return QStringLiteral("libmediainfo.so.0");
#endif
}

void InitAppParams(TAppParams &params)
{
    const QString dir = AppDir();
    const TAppLayout layout = AppLayoutFor(dir);

    // The reset clears fields not set below, such as LanguageIni, MonospaceFont and
    // ShippedProfilesDir when portable.
    params = TAppParams();
    // Tools are looked for beside the binary in both layouts.
    params.ToolsDir = dir + QStringLiteral("/tools");
    params.ffmpeg = params.ToolsDir + QStringLiteral("/FFmpeg64/") + FFmpegExeName();
    params.MediaInfoDll = params.ToolsDir + QStringLiteral("/MediaInfo64/") + MediaInfoLibName();
    params.LangDir = layout.DataDir + QStringLiteral("/lang");
    params.DataDir = layout.DataDir + QStringLiteral("/data");
    params.IniName = layout.ConfigDir + QStringLiteral("/tavrin.ini");
    params.FourccTagsFile = params.DataDir + QStringLiteral("/fourcc_video_tags.txt");
    // Installed, the shipped data folder is not used for this written file, so it goes to the
    // per-user StateDir.
    params.AudioBitratesTxt =
        (layout.Installed ? layout.StateDir : params.DataDir) + QStringLiteral("/audio_bitrates.txt");
    params.ResolutionTxt = params.DataDir + QStringLiteral("/resolutions.txt");
    params.ProfilesDir = layout.ConfigDir + QStringLiteral("/profiles");
    if (layout.Installed)
        params.ShippedProfilesDir = layout.DataDir + QStringLiteral("/profiles");
    params.LastProfileFile = params.ProfilesDir + QStringLiteral("/__Last.ini");
    // Windows byte order: blue lands in the third byte, giving 0xFF0000.
    params.ColorOK = RGBColor(0, 0, 255);
    params.ColorError = RGBColor(255, 0, 0);
}
