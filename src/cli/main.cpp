/*
 * Entry point of the command-line program. Each command registers itself through a static
 * CliCommandRegistrar into one shared list, and that list drives command lookup and the help
 * texts. main parses the global options up to the command name and hands everything after it to
 * runCommand. runCommand parses those arguments again with the shared, command-specific and
 * setting options, so a global option given after the name overrides the one given before. cliOut
 * and cliErr write UTF-8. A failed stdout write stops all further output and turns a successful
 * exit into CliFileFailed.
 */
#include "cli/CliCommand.h"
#include "cli/CliSettingOptions.h"
#include "cli/CliSignals.h"
#include "core/app/AppText.h"

#include <QCoreApplication>
#include <cstdio>

std::vector<CliCommand> &cliCommands()
{
    // A function-local static is built on first use. Registrars in other files, created during
    // static initialization in no fixed order across files, therefore always find the vector
    // ready.
    static std::vector<CliCommand> commands;
    return commands;
}

CliCommandRegistrar::CliCommandRegistrar(CliCommand command)
{
    // Commands appear in help and are searched in registration order. The language does not fix
    // that order between files.
    cliCommands().push_back(std::move(command));
}

// Once set, it stays set for the rest of the run; cliOut then drops all text, and main reads it
// through cliOutBroken.
static bool stdoutBroken = false;

void cliOut(const QString &text)
{
    if (stdoutBroken)
        return;
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Flushing after every write means a closed pipe or a full disk is seen at this call rather
    // than at exit.
    if (fflush(stdout) != 0 || ferror(stdout))
        stdoutBroken = true;
}

bool cliOutBroken()
{
    return stdoutBroken;
}

void cliErr(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    // Failures on stderr are not tracked; there is nowhere left to report them.
    fflush(stderr);
}

namespace {

const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Shows this help and exits."));
const QCommandLineOption VersionOption({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("Shows the version and exits."));
const QCommandLineOption
    FFmpegOption(QStringLiteral("ffmpeg"),
                 QStringLiteral("The FFmpeg executable (default: located as the desktop program does)."),
                 QStringLiteral("PATH"));
const QCommandLineOption
    MediaInfoOption(QStringLiteral("mediainfo"),
                    QStringLiteral("The MediaInfo library, or none (default: located as the desktop program does)."),
                    QStringLiteral("PATH|none"));
const QCommandLineOption ProfileOption(
    QStringLiteral("profile"),
    QStringLiteral("Encoder settings read as \"Load encoder settings...\" reads them: a profile's name (the user's "
                   "profiles first, then the shipped ones; see profile --list) or a file (default: the encoder "
                   "defaults with the settings file's default video codec and output format)."),
    QStringLiteral("NAME|FILE.ini"));
const QCommandLineOption LangOption(
    QStringLiteral("lang"),
    QStringLiteral("A language as the Options window names it (German, Deutsch), its file name, or a language file "
                   "(default: the desktop program's: the settings file's, else LC_ALL, LC_MESSAGES or LANG)."),
    QStringLiteral("NAME|FILE.ini"));

const QCommandLineOption KeepDatesOption(
    QStringLiteral("keep-dates"),
    QStringLiteral("Gives each output the input's modification time and container metadata (default: the settings "
                   "file's choice, else on)."));
const QCommandLineOption NoKeepDatesOption(QStringLiteral("no-keep-dates"),
                                           QStringLiteral("Outputs are dated when they are written."));

// --keep-dates / --no-keep-dates as given; the last of the two wins.
void takeKeepDates(const QCommandLineParser &parser, CliGlobalOptions &global)
{
    // optionNames lists the options in the order given, repeats included. "--keep-dates
    // --no-keep-dates" therefore ends false. If neither option is given, keepDates keeps its
    // earlier value.
    const QStringList names = parser.optionNames();
    for (const QString &name : names) {
        if (name == KeepDatesOption.names().first())
            global.keepDates = true;
        else if (name == NoKeepDatesOption.names().first())
            global.keepDates = false;
    }
}

// Options every command takes as well, so they may follow the command name.
QList<QCommandLineOption> sharedOptions()
{
    // VersionOption is not among them, so --version is refused after the command name.
    return {HelpOption, FFmpegOption, MediaInfoOption, ProfileOption, LangOption, KeepDatesOption, NoKeepDatesOption};
}

QString optionLines(const QList<QCommandLineOption> &options)
{
    return formatOptionLines(options);
}

const QString ExitStatusText =
    QStringLiteral("Exit status:\n"
                   "  0  success (a skipped file is a success)\n"
                   "  1  at least one file failed (its name and the reason on stderr)\n"
                   "  2  bad usage or an invalid setting (the message on stderr)\n"
                   "  3  FFmpeg not found\n"
                   "  129, 130, 143  stopped by SIGHUP, SIGINT (Ctrl+C) or SIGTERM (128 + the\n"
                   "     signal's number); a conversion stops its FFmpeg runs and removes their\n"
                   "     unfinished outputs first\n");

QString usageText()
{
    QString text = QStringLiteral("Usage: tavrin-cli [global options] COMMAND [options] [FILE...]\n"
                                  "       tavrin-cli COMMAND --help\n"
                                  "       tavrin-cli --help | --version\n\n"
                                  "Converts video as the Tavrin desktop program does, with the same core, settings\n"
                                  "file and profiles. Options may come before or after the files; \"--\" ends the\n"
                                  "options; --opt=value and --opt value are the same.\n\n"
                                  "Commands:\n");
    for (const CliCommand &c : cliCommands()) {
        const QString head =
            QStringLiteral("  ") + c.name + (c.arguments.isEmpty() ? QString() : QLatin1Char(' ') + c.arguments);
        // A head longer than 26 characters goes on its own line, and the summary starts on the
        // next line after 27 spaces. A shorter head is padded to 26 characters plus a space: "
        // tools" fits, "  script --out FILE FILE|FOLDER|LIST.lst..." does not.
        const QString summary = wrapText(QString(c.summary).replace(QLatin1Char('\n'), QLatin1Char(' ')), 27);
        if (head.size() > 26)
            text += head + QLatin1Char('\n') + QString(27, QLatin1Char(' ')) + summary;
        else
            text += head.leftJustified(26) + QLatin1Char(' ') + summary;
    }
    text += QStringLiteral("\nGlobal options (before or after the command name):\n")
            + optionLines({HelpOption, VersionOption, FFmpegOption, MediaInfoOption, ProfileOption, LangOption,
                           KeepDatesOption, NoKeepDatesOption})
            + QStringLiteral("  --quality, --size, --set ...  encoder settings (see convert --help)\n");
    return text + QLatin1Char('\n') + ExitStatusText;
}

QString commandHelp(const CliCommand &c)
{
    // Example: thumbnail, which has options and arguments, gives "Usage: tavrin-cli thumbnail
    // [options] FILE". tools has neither and gives "Usage: tavrin-cli tools".
    QString text = QStringLiteral("Usage: tavrin-cli %1%2%3\n\n")
                       .arg(c.name, c.options.isEmpty() ? QString() : QStringLiteral(" [options]"),
                            c.arguments.isEmpty() ? QString() : QLatin1Char(' ') + c.arguments);
    const QString summary = c.summary;
    // The summary's first letter is raised, its line breaks become spaces, and a period is added:
    // "the tools report" becomes "The tools report.".
    text += wrapText(summary.left(1).toUpper() + summary.mid(1).replace(QLatin1Char('\n'), QLatin1Char(' '))
                         + QLatin1Char('.'),
                     0)
            + QLatin1Char('\n');
    if (!c.options.isEmpty())
        text += QStringLiteral("Options:\n") + optionLines(c.options) + QLatin1Char('\n');
    text += QStringLiteral("Global options:\n") + optionLines(sharedOptions());
    // Only commands whose settings flag is set list the encoder setting options.
    if (c.settings)
        text += QLatin1Char('\n') + settingOptionsHelp();
    return text + QLatin1Char('\n') + ExitStatusText;
}

const CliCommand *findCommand(const QString &name)
{
    // A linear search; with duplicate names, the first one registered wins.
    for (const CliCommand &c : cliCommands()) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

int usageError(const QString &where, const QString &message, const QString &helpCommand)
{
    cliErr(QStringLiteral("%1: %2\nTry '%3 --help'.\n").arg(where, message, helpCommand));
    return CliUsage;
}

// Counts the command's arguments; a message when they do not fit.
QString argumentCountError(const CliCommand &c, qsizetype count)
{
    // The tests run in this order. tools with one argument gets "takes no arguments". thumbnail
    // with 0 or 2 gets "exactly one FILE expected". info with none gets "no file given", because
    // its arguments text contains FILE. A maxArgs of -1 sets no upper limit.
    if (c.maxArgs == 0 && count > 0)
        return QStringLiteral("takes no arguments");
    if (c.minArgs == 1 && c.maxArgs == 1 && count != 1)
        return QStringLiteral("exactly one %1 expected").arg(c.arguments);
    if (count < c.minArgs)
        return QStringLiteral("no %1 given")
            .arg(c.arguments.contains(QLatin1String("FILE")) ? QStringLiteral("file") : c.arguments);
    if (c.maxArgs >= 0 && count > c.maxArgs)
        return QStringLiteral("too many arguments");
    return QString();
}

int runCommand(const CliCommand &c, const QStringList &args, CliGlobalOptions global)
{
    const QString where = QStringLiteral("tavrin-cli ") + c.name;
    QCommandLineParser parser;
    parser.addOptions(sharedOptions());
    parser.addOptions(c.options);
    parser.addOptions(cliSettingOptions(c.options));
    // parse treats the first element as the program name, so one is put in front of the command's
    // own arguments.
    if (!parser.parse(QStringList{QStringLiteral("tavrin-cli")} + args))
        return usageError(where, parseError(parser), where);
    // Help is checked before the argument count, so "thumbnail --help" works without a FILE.
    if (parser.isSet(HelpOption)) {
        cliOut(commandHelp(c));
        return CliOk;
    }
    // Given after the command name, a global option wins over the same one before it.
    auto take = [&parser](const QCommandLineOption &option, QString &target) {
        if (parser.isSet(option))
            target = parser.value(option);
    };
    // global is a copy, so these overrides apply only to this run.
    take(FFmpegOption, global.ffmpeg);
    take(MediaInfoOption, global.mediainfo);
    take(ProfileOption, global.profile);
    take(LangOption, global.lang);
    takeKeepDates(parser, global);
    takeSettingChoices(parser, global.settings);
    // The count is checked only after all options are taken, so options mixed in among the files
    // are not counted.
    if (const QString error = argumentCountError(c, parser.positionalArguments().size()); !error.isEmpty())
        return usageError(where, error, where);
    return c.run(global, parser);
}

}   // namespace

int main(int argc, char *argv[])
{
    IgnoreBrokenPipe();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrin"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ReleaseVersion));

    // Everything after the command name is the command's to parse.
    QCommandLineParser parser;
    // Everything after the first positional argument, the command name, stays unparsed and lands
    // in rest, options included.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addOptions({HelpOption, VersionOption, FFmpegOption, MediaInfoOption, ProfileOption, LangOption,
                       KeepDatesOption, NoKeepDatesOption});
    parser.addOptions(cliSettingOptions());
    const QString where = QStringLiteral("tavrin-cli");
    if (!parser.parse(QStringList{where} + app.arguments().mid(1)))
        return usageError(where, parseError(parser), where);

    QStringList rest = parser.positionalArguments();
    const QString name = rest.isEmpty() ? QString() : rest.takeFirst();
    // "help COMMAND" and "--help COMMAND" show the command's help.
    const bool help = parser.isSet(HelpOption) || name == QLatin1String("help");
    const QString helpOn = name == QLatin1String("help") ? rest.value(0) : name;
    if (help) {
        if (helpOn.isEmpty()) {
            cliOut(usageText());
            return CliOk;
        }
        if (const CliCommand *c = findCommand(helpOn)) {
            cliOut(commandHelp(*c));
            return CliOk;
        }
        return usageError(where, QStringLiteral("unknown command \"%1\"").arg(helpOn), where);
    }
    // --version is looked at only after help, so "--help --version" prints the help.
    if (parser.isSet(VersionOption)) {
        cliOut(QStringLiteral("Tavrin %1 (tavrin-cli)\n").arg(QString::fromLatin1(ReleaseVersion)));
        return CliOk;
    }
    if (name.isEmpty()) {
        // With no command, the usage goes to stderr and the exit status is CliUsage, not success.
        cliErr(usageText());
        return CliUsage;
    }
    const CliCommand *command = findCommand(name);
    if (!command)
        return usageError(where, QStringLiteral("unknown command \"%1\"").arg(name), where);

    CliGlobalOptions global;
    // value returns an empty string for an option that was not given. A field set here is replaced
    // in runCommand if the option is repeated after the command name.
    global.ffmpeg = parser.value(FFmpegOption);
    global.mediainfo = parser.value(MediaInfoOption);
    global.profile = parser.value(ProfileOption);
    global.lang = parser.value(LangOption);
    takeKeepDates(parser, global);
    takeSettingChoices(parser, global.settings);
    const int status = runCommand(*command, rest, global);
    // A broken stdout turns only a successful status into CliFileFailed. Any other status is
    // returned unchanged.
    return status == CliOk && cliOutBroken() ? CliFileFailed : status;
}
