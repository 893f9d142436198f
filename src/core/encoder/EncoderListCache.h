#pragma once
// The encoder listings of FFmpeg executables kept on disk, so that each executable is asked
// once and not at every start: one line per executable, its key (path, size, time stamp), a
// tab, and the encoder names separated by spaces. The file lives in the user's cache folder
// ($XDG_CACHE_HOME/tavrin, else ~/.cache/tavrin).
#include <QString>
#include <QStringList>
#include <optional>

class QFileInfo;

// The user's cache folder for Tavrin: $XDG_CACHE_HOME/tavrin, else ~/.cache/tavrin.
QString TavrinCacheFolder();
QString EncoderListCacheFile();

// What an executable's answers are kept under: its path, size and time stamp, so a replaced
// program is asked again.
QString ExecutableCacheKey(const QFileInfo &executable);

// The names stored for key; nothing when the key is not there or the file cannot be read.
std::optional<QStringList> CachedEncoderNames(const QString &key);
// Stores the names under key, replacing what the key held; failures are ignored.
void StoreEncoderNames(const QString &key, const QStringList &names);
