#pragma once
// A tavrin-cli command registers itself from its own file, so commands can be added
// without touching main.cpp. main.cpp parses the command line with QCommandLineParser: the
// global options, the command name, then the command's own options (before or after its
// arguments) and its arguments.
#include "core/encoder/SettingOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// Applied for a command by cliSetup (CliSetup.h). Given before or after the command name.
struct CliGlobalOptions {
    QString ffmpeg;                   // --ffmpeg PATH (empty: located as the desktop program does)
    QString mediainfo;                // --mediainfo PATH|none (empty: located as the desktop program does)
    QString profile;                  // --profile NAME|FILE.ini
    QString lang;                     // --lang NAME|FILE.ini
    std::optional<bool> keepDates;    // --keep-dates / --no-keep-dates (unset: the settings file's choice, else on)
    QList<TSettingChoice> settings;   // --quality, --size, --set ... in the order given
};

// Exit statuses shared by every command.
enum CliExit { CliOk = 0, CliFileFailed = 1, CliUsage = 2, CliNoFFmpeg = 3 };

// The command's options and arguments as parsed; the files are parser.positionalArguments().
using CliHandler = std::function<int(const CliGlobalOptions &, const QCommandLineParser &)>;

struct CliCommand {
    QString name;
    QString arguments;                   // "FILE...", "FILE" or empty, as the usage line shows them
    QString summary;                     // one or more lines in the command list of --help
    QList<QCommandLineOption> options;   // the command's own options
    int minArgs = 0;
    int maxArgs = -1;   // -1: any number
    CliHandler run;
    bool settings = false;   // reads the encoder settings: its help lists the setting options
};

std::vector<CliCommand> &cliCommands();

struct CliCommandRegistrar {
    explicit CliCommandRegistrar(CliCommand command);
};

// Writes text to stdout / stderr as UTF-8.
// Results on standard output. Once it is closed (a reader that went away), nothing more is
// written there; the command goes on and the program fails at the end.
void cliOut(const QString &text);
bool cliOutBroken();
void cliErr(const QString &text);
