#include "cli/CliSetup.h"

#include "cli/CliProfileHint.h"
#include "cli/CliSettingOptions.h"
#include "core/app/AppParams.h"
#include "core/app/IniDocument.h"
#include "core/app/SettingsFile.h"
#include "core/app/ToolLocator.h"
#include "core/encoder/CodecCatalogue.h"
#include "core/encoder/EncoderProfile.h"
#include "core/encoder/HardwareCheck.h"
#include "core/encoder/HardwareEncoders.h"
#include "core/encoder/ProfileList.h"
#include "core/encoder/ResolutionList.h"
#include "core/lang/AppStrings.h"
#include "core/lang/LanguageChoice.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Readers of language and profile files take a file they cannot open for an empty one; the
// command line says what is wrong instead.
bool readableFile(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

void fail(const QString &command, const QString &message)
{
    cliErr(QStringLiteral("tavrin-cli %1: %2\n").arg(command, message));
}

int applyLanguage(const QString &lang, const QString &command)
{
    // Without --lang, the language the desktop program would start in: the settings file's,
    // else the user's locale.
    if (lang.isEmpty()) {
        InitLang(AppStrings(), AppParams, CheckIniFile(AppParams.IniName), SystemPrimaryLanguage());
        return CliOk;
    }
    QString file = QFileInfo(lang).absoluteFilePath();
    // A bare name that is not in the working directory may be one of the program's languages,
    // by the name the Options window shows or by its file name.
    if (!QFileInfo(file).exists() && !lang.contains(QLatin1Char('/'))) {
        const TLangIniListItem *item = PrepareLangIniList(AppParams.LangDir).GetItemByAnyName(lang);
        file = item ? item->FileName : AppParams.LangDir + QLatin1Char('/') + lang;
    }
    if (!readableFile(file)) {
        fail(command, QStringLiteral("cannot read language file %1").arg(lang));
        return CliUsage;
    }
    AppStrings().LoadFromFile(file);
    return CliOk;
}

int locateTools(const CliGlobalOptions &global, const QString &command, bool ffmpegNeeded)
{
    if (QFileInfo(AppParams.IniName).isFile())
        ApplyToolSettings(AppParams, IniDocument::fromFile(AppParams.IniName));

    // A named tool is used as named: a missing one is never replaced by another.
    AppParams.ffmpeg = global.ffmpeg.isEmpty() ? GetFFmpegExe(AppParams) : QFileInfo(global.ffmpeg).absoluteFilePath();
    if (global.mediainfo == QLatin1String("none"))
        AppParams.MediaInfoDll.clear();
    else if (!global.mediainfo.isEmpty())
        AppParams.MediaInfoDll = QFileInfo(global.mediainfo).absoluteFilePath();
    else
        GetMediaInfoDll(AppParams);

    if (!ffmpegNeeded || QFileInfo(AppParams.ffmpeg).isFile())
        return CliOk;
    if (global.ffmpeg.isEmpty())
        fail(command, QStringLiteral("FFmpeg not found (name it with --ffmpeg PATH)"));
    else
        fail(command, QStringLiteral("FFmpeg not found: %1").arg(AppParams.ffmpeg));
    return CliNoFFmpeg;
}

// The settings file's values that change what a conversion does, applied as the desktop
// program applies them at start.
int applySettingsFile(CliSetup &setup)
{
    // Tool keys were applied when the tools were located; a named tool must stay as named.
    TAppParams scratch = AppParams;
    const std::optional<TMainSettings> s = LoadSettingsFile(AppParams.IniName, TMainSettings(), TScreenSize(), scratch);
    const int codec = s ? DefaultVideoCodecFromText(s->DefaultVideoCodec) : int(vcXvid);
    setup.Settings = DefaultEncoderSettings(codec);
    if (s) {
        setup.Settings.OutputFormat = s->OutputFormat;
        setup.Output = OutputOptionsFrom(*s);
        TProgramOptions program;
        program.ReadFrom(*s);
        setup.Program = program.Values();
    }
    return codec;
}

int loadSettings(const QString &profile, const QString &command, CliSetup &setup)
{
    setup.Resolutions = ResolutionList(LoadResolutionEntries(AppParams.ResolutionTxt));
    const int defaultCodec = applySettingsFile(setup);
    if (profile.isEmpty())
        return CliOk;
    const TProfileReadContext ctx{defaultCodec, int(setup.Resolutions.size())};
    const QString file = FindProfileFile(profile, AppParams.ProfilesDir, AppParams.ShippedProfilesDir);
    if (!readableFile(file) || !LoadProfile(setup.Settings, file, ctx)) {
        fail(command, QStringLiteral("cannot read profile %1%2").arg(profile, profileHint(profile)));
        return CliUsage;
    }
    return CliOk;
}

}   // namespace

int cliSetup(const CliGlobalOptions &global, const QString &command, int needs, CliSetup &setup)
{
    InitAppParams(AppParams);
    int status = applyLanguage(global.lang, command);
    if (status == CliOk && (needs & CliNeedsTools))
        status = locateTools(global, command, (needs & CliNeedsFFmpeg) == CliNeedsFFmpeg);
    if (status == CliOk && (needs & CliNeedsSettings))
        status = loadSettings(global.profile, command, setup);
    if (status == CliOk && (needs & CliNeedsSettings))
        status = applySettingChoices(global.settings, command, setup);
    if (global.keepDates)
        setup.Program.KeepDates = *global.keepDates;
    // Commands read only what is known of the hardware; nothing is shown meanwhile, so wait.
    if (status == CliOk && (needs & CliNeedsSettings) && (needs & CliNeedsFFmpeg) == CliNeedsFFmpeg
        && FindHardwareEncoder(Mp4VideoCodecEncoder(setup.Settings.Mp4.VideoCodec)))
        CheckHardwareEncoders(AppParams.ffmpeg);
    return status;
}
