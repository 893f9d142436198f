// tavrin-cli profile --out FILE.ini: writes the encoder settings in use (the defaults, or what
// --profile loaded) as "Save encoder settings..." writes them.
#include "CliCommand.h"
#include "CliSetup.h"

#include "core/app/WriteFailure.h"
#include "core/encoder/EncoderProfile.h"

#include <QFileInfo>

namespace {

const QCommandLineOption OutOption(QStringLiteral("out"), QStringLiteral("The profile file to write."),
                                   QStringLiteral("FILE.ini"));

int runProfile(const CliGlobalOptions &global, const QCommandLineParser &parser)
{
    if (!parser.isSet(OutOption)) {
        cliErr(QStringLiteral("tavrin-cli profile: --out FILE.ini expected\n"));
        return CliUsage;
    }
    CliSetup setup;
    if (const int status = cliSetup(global, QStringLiteral("profile"), CliNeedsSettings, setup))
        return status;
    const QString out = QFileInfo(parser.value(OutOption)).absoluteFilePath();
    if (!SaveProfile(setup.Settings, out)) {
        const QString why = WriteFailureReason(out);
        cliErr(QStringLiteral("tavrin-cli profile: could not write %1%2\n").arg(out, why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        return CliFileFailed;
    }
    return CliOk;
}

const CliCommandRegistrar registrar({
    QStringLiteral("profile"),
    QStringLiteral("--out FILE.ini"),
    QStringLiteral("writes the encoder settings in use (the defaults, or what --profile loaded)\n"
                   "as a profile file, exactly as \"Save encoder settings...\" writes it"),
    {OutOption},
    0,
    0,
    runProfile,
});

} // namespace
