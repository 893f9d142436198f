#pragma once
// Which hardware encoders this machine can run: the FFmpeg in use must list the encoder, the
// device it needs must be there, and a one-second test encode must succeed. The answer is kept
// per FFmpeg executable (path, size, time stamp) and per device set-up, in memory and in the
// user's cache folder, and worked out again when either changes.
//
// root: the folder standing for "/" when looking for devices; empty for this machine.
#include "core/encoder/HardwareState.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

struct THardwareEncoder;
class TEncoderNames;

// What the devices look like: the render node and its kernel driver, the NVIDIA driver's
// version; a change makes the encoders be tested again.
QString HardwareDeviceSignature(const QString &root = QString());
// Whether the device the encoder needs is there: usable (so far), or its problem.
THardwareState HardwareDeviceState(const THardwareEncoder &encoder, const QString &root = QString());
// The test encode's arguments: one second of a generated picture through the encoder's pieces,
// thrown away.
QStringList HardwareTestArguments(const THardwareEncoder &encoder);

// Worked out afresh, waiting for the test encodes; nothing kept.
THardwareStates TestHardwareEncoders(const QString &ffmpegExe, const TEncoderNames &names,
                                     const QString &root = QString());

// Kept states, or worked out and kept when there are none. Waits for the test encodes: never
// on the desktop program's main thread.
THardwareStates CheckHardwareEncoders(const QString &ffmpegExe, const QString &root = QString());
// The kept states without waiting; nothing when the check has not answered yet.
std::optional<THardwareStates> KnownHardwareEncoders(const QString &ffmpegExe, const QString &root = QString());
// Checks on a worker thread; done runs in the context's thread once known (never after the
// context is gone).
void AskHardwareEncoders(const QString &ffmpegExe, QObject *context,
                         const std::function<void(const THardwareStates &)> &done);
