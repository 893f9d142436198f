#pragma once
// What a finished encoder left tells beyond its exit code: an output that lasts clearly less
// than its input (a damaged or cut-off input that FFmpeg gave up on quietly), and the cause of
// a failed write named in FFmpeg's own words.
#include <QString>
#include <QStringList>

// The output (outputMs) lasts clearly less than the input (inputMs): more than 5 % and more
// than one second shorter. False while either is unknown (0 or less).
bool OutputClearlyShorter(double inputMs, double outputMs);

// The arguments ask FFmpeg for a shorter output on purpose (-t, -to, -ss, -frames, -fs,
// -shortest and their per-stream forms), so a short output is no fault.
bool ArgumentsLimitDuration(const QStringList &args);

// The system's reason for a failed write that FFmpeg printed ("No space left on device",
// "Disk quota exceeded", ...), the last one found; empty when there is none.
QString WriteFailureInOutput(const QStringList &lines);
