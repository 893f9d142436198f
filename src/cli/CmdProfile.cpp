// tavrin-cli profile --out FILE.ini: writes the encoder settings in use (the defaults, or what
// --profile loaded) as "Save encoder settings..." writes them.
#include "CliCommand.h"

#include "app/AppParams.h"
#include "encoder/EncoderProfile.h"
#include "encoder/ResolutionList.h"

#include <QFileInfo>

// Defined with the command command.
bool cliEncoderSettings(const CliGlobalOptions &global, const QString &command, const QStringList &resolutions,
                        TEncoderSettings &settings);

namespace {

int runProfile(const CliGlobalOptions &global, const QStringList &args)
{
    const QString name = QStringLiteral("profile");
    if (args.size() != 2 || args.first() != QLatin1String("--out")) {
        cliErr(QStringLiteral("tavrin-cli profile: --out FILE.ini expected\n"));
        return CliUsage;
    }
    InitAppParams(AppParams);
    TEncoderSettings settings;
    if (!cliEncoderSettings(global, name, ResolutionList(LoadResolutionEntries(AppParams.ResolutionTxt)), settings))
        return CliUsage;
    const QString out = QFileInfo(args[1]).absoluteFilePath();
    if (!SaveProfile(settings, out)) {
        cliErr(QStringLiteral("tavrin-cli profile: could not write %1\n").arg(out));
        return CliFileFailed;
    }
    return CliOk;
}

const CliCommandRegistrar registrar(
    QStringLiteral("profile"),
    QStringLiteral("profile --out FILE.ini   writes the encoder settings in use (the defaults, or what --profile loaded)\n"
                   "                           as a profile file, exactly as \"Save encoder settings...\" writes it"),
    runProfile);

} // namespace
