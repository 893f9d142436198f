#pragma once
// What the FFmpeg in use offers: its listed encoders (EncoderNames.h) with the hardware
// encoders' states known so far (HardwareCheck.h).
#include "core/encoder/EncoderNames.h"

#include <QString>

// The encoders of that executable, asked once per executable (path, size and time stamp) and
// kept on disk for later starts; unknown for an empty path, a program that cannot be run or
// gives no listing. The hardware states are the ones known so far (never waited for).
TEncoderNames EncodersOf(const QString &ffmpegExe);
