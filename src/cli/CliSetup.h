#pragma once
// The global options every command shares, applied in one place: the texts (--lang), the
// tools (--ffmpeg, --mediainfo) and the encoder settings (--profile).
#include "cli/CliCommand.h"
#include "core/conversion/RunOptions.h"
#include "core/encoder/EncoderSettings.h"

#include <QStringList>

// What a command asks of the setup, or-ed together.
enum CliNeed {
    CliNeedsTools = 1,      // FFmpeg and MediaInfo located (either may be missing)
    CliNeedsFFmpeg = 3,     // located, and FFmpeg must be there
    CliNeedsSettings = 4,   // the encoder settings in use
};

struct CliSetup {
    TEncoderSettings Settings;   // the defaults, or what --profile loaded
    QStringList Resolutions;     // the resolution list the settings were read against
    // The settings file's output options and program options ("Simultaneous conversions",
    // kept dates, the kept folder structure), as the desktop program reads them at start.
    TOutputOptions Output;
    TProgramOptionValues Program;
};

// Initialises AppParams, then in this order:
//  - --lang: the texts of that language file (a path, else one of the program's languages
//    by its name, native or English, or its file name); the built-in English without it;
//  - with CliNeedsTools: AppParams.ffmpeg / AppParams.MediaInfoDll from --ffmpeg / --mediainfo
//    as full paths ("none": no MediaInfo), the tool not named located as the desktop program
//    locates it (the settings file's tool keys included);
//  - with CliNeedsSettings: what the desktop program takes from its settings file at start
//    (the default video codec, the output format, the output folder and policy, whether
//    dates and metadata are kept), then
//    --profile (a path, else a profile name: the user's, then the shipped ones) read over the
//    encoder settings as "Load encoder settings..." reads it.
//  - --keep-dates / --no-keep-dates over the settings file's choice.
// Returns CliOk, or the exit status after "tavrin-cli COMMAND: ..." on stderr: CliUsage for a
// language file or profile that cannot be read, CliNoFFmpeg when FFmpeg is needed and missing.
int cliSetup(const CliGlobalOptions &global, const QString &command, int needs, CliSetup &setup);
