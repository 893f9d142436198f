// tavrin-cli script --out FILE.sh|FILE.bat|FILE.jobs [convert options] FILE|FOLDER|LIST.lst...
// Writes the batch script instead of converting (the form follows the extension).
#include "cli/CmdConvert.h"

namespace {

const CliCommandRegistrar registrar({
    QStringLiteral("script"),
    QStringLiteral("--out FILE FILE|FOLDER|LIST.lst..."),
    QStringLiteral("writes the batch script instead of converting: FILE.sh, FILE.bat, or FILE.jobs\n"
                   "(one self-contained command per line, for GNU parallel or xargs -P)"),
    conversionOptions(true),
    0,   // or a jobs file
    -1,
    [](const CliGlobalOptions &global, const QCommandLineParser &parser) {
        return runConversionCommand(global, parser, true);
    },
    true,
});

}   // namespace
