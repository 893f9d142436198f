// tavrin-cli profile --out FILE.ini: writes the encoder settings in use (the defaults, or what
// --profile loaded) as "Save encoder settings..." writes them.
// tavrin-cli profile --list: the names --profile takes, the user's and the shipped ones.
#include "cli/CliCommand.h"
#include "cli/CliSetup.h"
#include "core/app/AppParams.h"
#include "core/app/WriteFailure.h"
#include "core/encoder/EncoderProfile.h"
#include "core/encoder/ProfileList.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QCommandLineOption OutOption(QStringLiteral("out"), QStringLiteral("The profile file to write."),
                                   QStringLiteral("FILE.ini"));

const QCommandLineOption
    ListOption(QStringLiteral("list"),
               QStringLiteral("Lists the profile names --profile takes: the user's and the shipped "
                              "ones, each followed by a tab and (user) or (shipped)."));

// One line per profile: its name, a tab, where it comes from.
int listProfiles(const CliGlobalOptions &global)
{
    // Setup is called with no need flags, unlike the --out path, which asks for CliNeedsSettings.
    CliSetup setup;
    if (const int status = cliSetup(global, QStringLiteral("profile"), 0, setup))
        return status;
    // A profile is marked shipped only when its Directory equals this cleaned absolute path
    // exactly. Every other profile is marked as the user's.
    const QString shipped = AppParams.ShippedProfilesDir.isEmpty()
                                ? QString()
                                : QDir::cleanPath(QDir(AppParams.ShippedProfilesDir).absolutePath());
    QString text;
    for (const TProfileInfo &p :
         GetProfiles(AppParams.ShippedProfilesDir, AppParams.ProfilesDir, AppParams.LastProfileFile))
        text +=
            ProfileName(p) + (p.Directory == shipped ? QStringLiteral("\t(shipped)\n") : QStringLiteral("\t(user)\n"));
    cliOut(text);
    return CliOk;
}

int runProfile(const CliGlobalOptions &global, const QCommandLineParser &parser)
{
    // Exactly one of the two options is required: giving both, or neither, makes the booleans
    // equal and gives a usage error.
    if (parser.isSet(ListOption) == parser.isSet(OutOption)) {
        cliErr(QStringLiteral("tavrin-cli profile: --out FILE.ini or --list expected\n"));
        return CliUsage;
    }
    if (parser.isSet(ListOption))
        return listProfiles(global);
    CliSetup setup;
    if (const int status = cliSetup(global, QStringLiteral("profile"), CliNeedsSettings, setup))
        return status;
    // A relative name is resolved against the current directory. Both the save and the error
    // message then use the full path.
    const QString out = QFileInfo(parser.value(OutOption)).absoluteFilePath();
    if (!SaveProfile(setup.Settings, out)) {
        // The reason is appended after ": " only when WriteFailureReason returns one, so an empty
        // reason leaves just the path.
        const QString why = WriteFailureReason(out);
        cliErr(QStringLiteral("tavrin-cli profile: could not write %1%2\n")
                   .arg(out, why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        return CliFileFailed;
    }
    return CliOk;
}

const CliCommandRegistrar registrar({
    QStringLiteral("profile"),
    QStringLiteral("--out FILE.ini | --list"),
    QStringLiteral("writes the encoder settings in use (the defaults, or what --profile loaded)\n"
                   "as a profile file, exactly as \"Save encoder settings...\" writes it;\n"
                   "--list prints the profile names --profile takes"),
    {OutOption, ListOption},
    0,
    0,
    runProfile,
    true,
});

}   // namespace
