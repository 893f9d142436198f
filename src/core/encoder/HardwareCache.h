#pragma once
// The hardware encoder states kept on disk (hardware.json in the user's cache folder), so the
// test encodes run once per FFmpeg and device, not at every start. Each key holds the states of
// one FFmpeg executable on one device set-up.
#include "core/encoder/HardwareState.h"

#include <optional>

QString HardwareCacheFile();

// The states stored under key; nothing when the key is not there or the file is unreadable.
std::optional<THardwareStates> CachedHardwareStates(const QString &key);
// Stores the states under key, replacing what it held; failures are ignored (checked again).
void StoreHardwareStates(const QString &key, const THardwareStates &states);
