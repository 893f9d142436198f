// tavrin-cli command FILE: the command-line preview text for FILE, as the preview window shows
// it with that file selected.
#include "CliCommand.h"
#include "CliSetup.h"

#include "app/AppParams.h"
#include "encoder/FilePreview.h"

#include <QFileInfo>

namespace {

int runCommand(const CliGlobalOptions &global, const QStringList &args)
{
    if (args.size() != 1) {
        cliErr(QStringLiteral("tavrin-cli command: exactly one FILE expected\n"));
        return CliUsage;
    }
    const QString file = QFileInfo(args.first()).absoluteFilePath();
    if (!QFileInfo(file).isFile()) {
        cliErr(QStringLiteral("tavrin-cli command: no such file: %1\n").arg(args.first()));
        return CliUsage;
    }

    CliSetup setup;
    if (const int status = cliSetup(global, QStringLiteral("command"), CliNeedsFFmpeg | CliNeedsSettings, setup))
        return status;

    TBuildEnvironment env = StandardBuildEnvironment(setup.Resolutions, AppParams.ffmpeg);
    bool invalid = false;
    env.Report = [&invalid](const QString &, const QString &message) {
        invalid = true;
        cliErr(QString(message).replace(QLatin1String("\r\n"), QLatin1String("\n")) + QLatin1Char('\n'));
    };
    QString text = PreviewCommandForFile(setup.Settings, env, file, AppParams.ffmpeg);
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
