// tavrin-cli command FILE: the command-line preview text for FILE, as the preview window shows
// it with that file selected. Also the encoder settings in use, shared with "profile".
#include "CliCommand.h"

#include "app/AppParams.h"
#include "app/ToolLocator.h"
#include "encoder/EncoderProfile.h"
#include "encoder/FilePreview.h"
#include "encoder/ResolutionList.h"
#include "lang/AppStrings.h"

#include <QFileInfo>

// The encoder settings in use: the defaults, or what --profile loads (as "Load encoder
// settings..." loads it). False, with a message on stderr, when the profile does not exist.
bool cliEncoderSettings(const CliGlobalOptions &global, const QString &command, const QStringList &resolutions,
                        TEncoderSettings &settings)
{
    if (!global.lang.isEmpty())
        AppStrings().LoadFromFile(global.lang);
    settings = DefaultEncoderSettings(vcXvid);
    if (global.profile.isEmpty())
        return true;
    const TProfileReadContext ctx{vcXvid, int(resolutions.size())};
    if (!LoadProfile(settings, global.profile, ctx)) {
        cliErr(QStringLiteral("tavrin-cli %1: no such profile: %2\n").arg(command, global.profile));
        return false;
    }
    return true;
}

bool cliLocateTools(const CliGlobalOptions &global, const QString &command)
{
    InitAppParams(AppParams);
    if (!global.ffmpeg.isEmpty())
        AppParams.ffmpeg = QFileInfo(global.ffmpeg).absoluteFilePath();
    if ((!global.ffmpeg.isEmpty() && !QFileInfo(global.ffmpeg).isFile()) || GetFFmpegExe(AppParams).isEmpty()) {
        cliErr(QStringLiteral("tavrin-cli %1: FFmpeg not found\n").arg(command));
        return false;
    }
    if (global.mediainfo == QLatin1String("none"))
        AppParams.MediaInfoDll.clear();
    else if (!global.mediainfo.isEmpty())
        AppParams.MediaInfoDll = QFileInfo(global.mediainfo).absoluteFilePath();
    else
        GetMediaInfoDll(AppParams);
    return true;
}

namespace {

int runCommand(const CliGlobalOptions &global, const QStringList &args)
{
    const QString name = QStringLiteral("command");
    if (args.size() != 1) {
        cliErr(QStringLiteral("tavrin-cli command: exactly one FILE expected\n"));
        return CliUsage;
    }
    const QString file = QFileInfo(args.first()).absoluteFilePath();
    if (!QFileInfo(file).isFile()) {
        cliErr(QStringLiteral("tavrin-cli command: no such file: %1\n").arg(args.first()));
        return CliUsage;
    }

    if (!cliLocateTools(global, name))
        return CliNoFFmpeg;

    const QStringList resolutions = ResolutionList(LoadResolutionEntries(AppParams.ResolutionTxt));
    TEncoderSettings settings;
    if (!cliEncoderSettings(global, name, resolutions, settings))
        return CliUsage;

    TBuildEnvironment env = StandardBuildEnvironment(resolutions, AppParams.ffmpeg);
    bool invalid = false;
    env.Report = [&invalid](const QString &, const QString &message) {
        invalid = true;
        cliErr(QString(message).replace(QLatin1String("\r\n"), QLatin1String("\n")) + QLatin1Char('\n'));
    };
    QString text = PreviewCommandForFile(settings, env, file, AppParams.ffmpeg);
    if (invalid)
        return CliUsage;
    cliOut(text.replace(QLatin1String("\r\n"), QLatin1String("\n")) + QLatin1Char('\n'));
    return CliOk;
}

const CliCommandRegistrar registrar(
    QStringLiteral("command"),
    QStringLiteral("command FILE             the command-line preview text for FILE, exactly as the preview window shows it"),
    runCommand);

} // namespace
