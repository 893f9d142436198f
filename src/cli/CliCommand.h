#pragma once
// A tavrin-cli command registers itself from its own file, so commands can be added
// without touching main.cpp.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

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

// Tool setup every command that runs FFmpeg shares (defined in CmdCommand.cpp): AppParams
// initialised, FFmpeg from --ffmpeg (a named one that is missing is not replaced by another)
// or located as the desktop program locates it, MediaInfo from --mediainfo ("none": none).
// Prints "tavrin-cli COMMAND: FFmpeg not found" and returns false when there is no FFmpeg.
bool cliLocateTools(const CliGlobalOptions &global, const QString &command);
