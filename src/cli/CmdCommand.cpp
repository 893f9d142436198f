// tavrin-cli command FILE: the command-line preview text for FILE, as the preview window shows
// it with that file selected.
#include "cli/CliCommand.h"
#include "cli/CliFiles.h"
#include "cli/CliSetup.h"
#include "core/app/AppParams.h"
#include "core/encoder/FilePreview.h"

namespace {

int runCommand(const CliGlobalOptions &global, const QCommandLineParser &parser)
{
    CliSetup setup;
    // Any nonzero status from the setup ends the command with that status. Its message is already
    // on stderr.
    if (const int status = cliSetup(global, QStringLiteral("command"), CliNeedsFFmpeg | CliNeedsSettings, setup))
        return status;
    const QString file = readableInputFile(parser.positionalArguments().constFirst());
    // An empty name means the input cannot be read. readableInputFile has then already reported
    // it.
    if (file.isEmpty())
        return CliFileFailed;

    // The preview is built with the resolution list the settings were read against, the located
    // FFmpeg and the kept-dates choice.
    TBuildEnvironment env = StandardBuildEnvironment(setup.Resolutions, AppParams.ffmpeg, setup.Program.KeepDates);
    bool invalid = false;
    // Any report marks the settings invalid and prints the message with CRLF turned into LF. The
    // command then returns CliUsage and prints no preview text.
    env.Report = [&invalid](const QString &, const QString &message) {
        invalid = true;
        cliErr(QString(message).replace(QLatin1String("\r\n"), QLatin1String("\n")) + QLatin1Char('\n'));
    };
    QString text = PreviewCommandForFile(setup.Settings, env, file, AppParams.ffmpeg);
    if (invalid)
        return CliUsage;
    // The text is printed with LF line breaks and one closing newline.
    cliOut(text.replace(QLatin1String("\r\n"), QLatin1String("\n")) + QLatin1Char('\n'));
    return CliOk;
}

const CliCommandRegistrar registrar({
    QStringLiteral("command"),
    QStringLiteral("FILE"),
    QStringLiteral("the command-line preview text for FILE, exactly as the preview window shows it"),
    {},
    1,
    1,
    runCommand,
    true,
});

}   // namespace
