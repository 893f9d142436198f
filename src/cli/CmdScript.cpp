// tavrin-cli script --out FILE.bat|FILE.sh [convert options] FILE...
// Writes the batch script instead of converting (the dialect follows the extension).
#include "CmdConvert.h"

namespace {

const CliCommandRegistrar registrar(
    QStringLiteral("script"),
    QStringLiteral("script --out FILE.bat|FILE.sh [convert options] FILE...\n"
                   "                           writes the batch script instead of converting"),
    [](const CliGlobalOptions &global, const QStringList &args) {
        return runConversionCommand(global, args, true);
    });

} // namespace
