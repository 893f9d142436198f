// tavrin-cli info FILE: the file information report, as the file information window copies it.
#include "CliCommand.h"
#include "CliSetup.h"

#include "app/AppParams.h"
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
    CliSetup setup;
    if (const int status = cliSetup(options, QStringLiteral("info"), CliNeedsFFmpeg, setup))
        return status;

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
