#pragma once
// The run behind "convert" and "script": the same options, and the script command writes the
// batch script instead of converting.
#include "cli/CliCommand.h"

int runConversionCommand(const CliGlobalOptions &global, const QCommandLineParser &parser, bool script);
// The options of convert, or of script (with --out, without --json).
QList<QCommandLineOption> conversionOptions(bool script);
