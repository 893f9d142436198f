// tavrin-cli tools: the tools report, as the tools window shows it. A tool named on the command
// line is reported as named: a missing one has an empty block.
#include "cli/CliCommand.h"
#include "cli/CliSetup.h"
#include "core/app/AppParams.h"
#include "core/encoder/HardwareCheck.h"
#include "core/reports/ToolsInfo.h"

namespace {

int runTools(const CliGlobalOptions &options, const QCommandLineParser &)
{
    CliSetup setup;
    if (const int status = cliSetup(options, QStringLiteral("tools"), CliNeedsTools, setup))
        return status;
    QString error;
    const QString report = GetToolsInfoStr(ToolsInfoLabelWidth, AppParams.ffmpeg, AppParams.MediaInfoDll, &error,
                                           ToolVersionsAsked(AppParams.ffmpeg, AppParams.MediaInfoDll),
                                           CheckHardwareEncoders(AppParams.ffmpeg));
    if (!error.isEmpty()) {
        cliErr(QStringLiteral("tavrin-cli tools: %1\n").arg(error));
        return CliFileFailed;
    }
    cliOut(report + QStringLiteral("\r\n"));
    return CliOk;
}

const CliCommandRegistrar registrar({
    QStringLiteral("tools"),
    QString(),
    QStringLiteral("the tools report"),
    {},
    0,
    0,
    runTools,
});

}   // namespace
