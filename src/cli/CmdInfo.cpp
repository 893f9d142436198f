// tavrin-cli info FILE: the file information report, as the file information window copies it.
#include "CliCommand.h"

#include "app/AppParams.h"
#include "app/ToolLocator.h"
#include "lang/AppStrings.h"
#include "media/FFmpegProbe.h"
#include "windows/FileInfoReport.h"

#include <QFileInfo>

namespace {

int runInfo(const CliGlobalOptions &options, const QStringList &args)
{
    if (args.size() != 1) {
        cliErr(QStringLiteral("tavrin-cli info: exactly one file expected\n"));
        return CliUsage;
    }
    InitAppParams(AppParams);
    if (!options.ffmpeg.isEmpty())
        AppParams.ffmpeg = QFileInfo(options.ffmpeg).absoluteFilePath();
    // A named FFmpeg that is missing is not replaced by another one.
    if ((!options.ffmpeg.isEmpty() && !QFileInfo(options.ffmpeg).isFile()) || GetFFmpegExe(AppParams).isEmpty()) {
        cliErr(QStringLiteral("tavrin-cli info: FFmpeg not found\n"));
        return CliNoFFmpeg;
    }
    if (options.mediainfo == QLatin1String("none"))
        AppParams.MediaInfoDll.clear();
    else if (!options.mediainfo.isEmpty())
        AppParams.MediaInfoDll = QFileInfo(options.mediainfo).absoluteFilePath();
    else
        GetMediaInfoDll(AppParams);
    if (!options.lang.isEmpty())
        AppStrings().LoadFromFile(options.lang);

    const QFileInfo file(args.first());
    if (!file.isFile()) {
        cliErr(QStringLiteral("tavrin-cli info: no such file: %1\n").arg(args.first()));
        return CliFileFailed;
    }
    TVideoFileInfo rec;
    ProbeVideoFile(rec, file.absoluteFilePath(), AppParams.ffmpeg);
    QString report;
    QString error;
    if (!GetInfoAsText(rec, report, error)) {
        cliErr(QStringLiteral("tavrin-cli info: %1\n").arg(error));
        return CliFileFailed;
    }
    cliOut(report);
    return CliOk;
}

const CliCommandRegistrar registrar(QStringLiteral("info"),
                                    QStringLiteral("info FILE                the file information report"), runInfo);

} // namespace
