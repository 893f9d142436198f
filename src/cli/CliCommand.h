#pragma once
// A tavrin-cli command registers itself from its own file, so commands can be added
// without touching main.cpp.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Applied for a command by cliSetup (CliSetup.h).
struct CliGlobalOptions {
    QString ffmpeg;        // --ffmpeg PATH (empty: located as the desktop program does)
    QString mediainfo;     // --mediainfo PATH|none (empty: located as the desktop program does)
    QString profile;       // --profile FILE.ini
    QString lang;          // --lang FILE.ini
};

// Exit statuses shared by every command.
enum CliExit { CliOk = 0, CliFileFailed = 1, CliUsage = 2, CliNoFFmpeg = 3 };

using CliHandler = std::function<int(const CliGlobalOptions &, const QStringList &args)>;

struct CliCommand {
    QString name;
    QString usage;   // one or more lines shown by --help, without the leading "tavrin-cli"
    CliHandler run;
};

std::vector<CliCommand> &cliCommands();

struct CliCommandRegistrar {
    CliCommandRegistrar(const QString &name, const QString &usage, CliHandler run);
};

// Writes text to stdout / stderr as UTF-8.
void cliOut(const QString &text);
void cliErr(const QString &text);
