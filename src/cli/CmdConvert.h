#pragma once
// The run behind "convert" and "script": the same options, and the script command writes the
// batch script instead of converting.
#include "CliCommand.h"

int runConversionCommand(const CliGlobalOptions &global, const QStringList &args, bool script);
