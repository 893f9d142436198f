// tavrin-cli tools: the tools report, as the tools window shows it.
#include "CliCommand.h"

#include "app/AppParams.h"
#include "app/ToolLocator.h"
#include "windows/ToolsInfo.h"

#include <QFileInfo>

namespace {

// A tool named on the command line is reported as named (a missing one has an empty block);
// otherwise it is located as the desktop program locates it.
QString toolPath(const QString &option, QString (*locate)(TAppParams &))
{
    if (option == QLatin1String("none"))
        return {};
    if (!option.isEmpty())
        return QFileInfo(option).absoluteFilePath();
    return locate(AppParams);
}

int runTools(const CliGlobalOptions &options, const QStringList &args)
{
    if (!args.isEmpty()) {
        cliErr(QStringLiteral("tavrin-cli tools: takes no arguments\n"));
        return CliUsage;
    }
    InitAppParams(AppParams);
    const QString ffmpeg = toolPath(options.ffmpeg, GetFFmpegExe);
    const QString mediaInfo = toolPath(options.mediainfo, GetMediaInfoDll);
    QString error;
    const QString report = GetToolsInfoStr(ToolsInfoLabelWidth, ffmpeg, mediaInfo, &error);
    if (!error.isEmpty()) {
        cliErr(QStringLiteral("tavrin-cli tools: %1\n").arg(error));
        return CliFileFailed;
    }
    cliOut(report + QStringLiteral("\r\n"));
    return CliOk;
}

const CliCommandRegistrar registrar(QStringLiteral("tools"),
                                    QStringLiteral("tools                    the tools report"), runTools);

} // namespace
