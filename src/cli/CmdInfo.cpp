// tavrin-cli info FILE: the file information report, as the file information window copies it.
#include "cli/CliCommand.h"
#include "cli/CliFiles.h"
#include "cli/CliSetup.h"
#include "core/app/AppParams.h"
#include "core/media/FFmpegProbe.h"
#include "core/reports/FileInfoReport.h"

namespace {

int runInfo(const CliGlobalOptions &options, const QCommandLineParser &parser)
{
    CliSetup setup;
    if (const int status = cliSetup(options, QStringLiteral("info"), CliNeedsFFmpeg, setup))
        return status;

    const QString given = parser.positionalArguments().constFirst();
    const QString file = readableInputFile(given);
    if (file.isEmpty())
        return CliFileFailed;
    TVideoFileInfo rec;
    ProbeVideoFile(rec, file, AppParams.ffmpeg);
    if (rec.ProbeTimedOut) {
        reportFileProblem(given, ProbeTimedOutText());
        return CliFileFailed;
    }
    QString report;
    QString error;
    if (!GetInfoAsText(rec, report, error)) {
        cliErr(QStringLiteral("tavrin-cli info: %1\n").arg(error));
        return CliFileFailed;
    }
    cliOut(report);
    return CliOk;
}

const CliCommandRegistrar registrar({
    QStringLiteral("info"),
    QStringLiteral("FILE"),
    QStringLiteral("the file information report"),
    {},
    1,
    1,
    runInfo,
});

}   // namespace
