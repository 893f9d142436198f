// tavrin-cli info FILE...: the file information report of each file, as the file information window copies it.
#include "cli/CliCommand.h"
#include "cli/CliFiles.h"
#include "cli/CliSetup.h"
#include "core/app/AppParams.h"
#include "core/filelist/AnalysisWorkers.h"
#include "core/media/FFmpegProbe.h"
#include "core/reports/FileInfoReport.h"

namespace {

int runInfo(const CliGlobalOptions &options, const QCommandLineParser &parser)
{
    CliSetup setup;
    if (const int status = cliSetup(options, QStringLiteral("info"), CliNeedsFFmpeg, setup))
        return status;

    const QStringList given = parser.positionalArguments();
    QStringList files;
    for (const QString &name : given)
        files << readableInputFile(name);   // empty: said why already
    // Every core at work; the reports still come in the order of the names.
    const QList<TVideoFileInfo> analyses = AnalyseInOrder<TVideoFileInfo>(
        files, AppParams.MediaInfoDll, [ffmpeg = AppParams.ffmpeg, lib = AppParams.MediaInfoDll](const QString &file) {
            TVideoFileInfo rec;
            if (!file.isEmpty())
                ProbeVideoFile(rec, file, ffmpeg, lib);
            return rec;
        });
    int status = CliOk;
    QStringList reports;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (files[i].isEmpty()) {
            status = CliFileFailed;
            continue;
        }
        if (analyses[i].ProbeTimedOut) {
            reportFileProblem(given[i], ProbeTimedOutText());
            status = CliFileFailed;
            continue;
        }
        QString report;
        QString error;
        if (!GetInfoAsText(analyses[i], report, error)) {
            cliErr(QStringLiteral("tavrin-cli info: %1\n").arg(error));
            status = CliFileFailed;
            continue;
        }
        reports << report;
    }
    // One report after another, a blank line between two.
    cliOut(reports.join(QStringLiteral("\r\n")));
    return status;
}

const CliCommandRegistrar registrar({
    QStringLiteral("info"),
    QStringLiteral("FILE..."),
    QStringLiteral("the file information report of each file"),
    {},
    1,
    -1,
    runInfo,
});

}   // namespace
