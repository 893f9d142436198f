/*
 * Keeps the hardware states in one JSON object on disk, keyed by FFmpeg and device set-up. readAll
 * loads the whole object, CachedHardwareStates reads one key's entry, and StoreHardwareStates
 * rewrites the file with one key replaced. Each entry maps an encoder name to a pair of problem
 * number and detail text.
 */
#include "core/encoder/HardwareCache.h"

#include "core/app/TextFile.h"
#include "core/encoder/EncoderListCache.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int MaxKeys = 16;   // FFmpeg and device set-ups remembered; past that all start afresh
// Sixteen set-ups take a few kilobytes: a larger file is not ours and is never read.
constexpr qint64 MaxFileBytes = 1024 * 1024;

QJsonObject readAll()
{
    const QString file = HardwareCacheFile();
    // A missing file has size 0 and reads as no text; text that is not a JSON object gives an
    // empty object, so every key is then absent.
    if (QFileInfo(file).size() > MaxFileBytes)
        return {};
    return QJsonDocument::fromJson(ReadTextFile(file).toUtf8()).object();
}

}   // namespace

QString HardwareCacheFile()
{
    return TavrinCacheFolder() + QStringLiteral("/hardware.json");
}

std::optional<THardwareStates> CachedHardwareStates(const QString &key)
{
    const QJsonValue entry = readAll().value(key);
    if (!entry.isObject())
        return std::nullopt;
    THardwareStates states;
    const QJsonObject object = entry.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonArray pair = it->toArray();
        // toInt(-1) makes a missing or non-numeric problem fall outside the range, so the whole
        // entry is rejected.
        const int problem = pair.at(0).toInt(-1);
        // NotChecked is rejected too: a stored state must be the result of a check.
        if (problem < int(THardwareProblem::None) || problem > int(THardwareProblem::TestFailed)
            || problem == int(THardwareProblem::NotChecked))
            return std::nullopt;   // written by something else: check again
        states.insert(it.key(), {THardwareProblem(problem), pair.at(1).toString()});
    }
    return states;
}

void StoreHardwareStates(const QString &key, const THardwareStates &states)
{
    QJsonObject all = readAll();
    // At 16 keys a new key clears all the others instead of evicting one; a key already present is
    // updated in place. Sixteen stored set-ups plus a new one leave only the new one.
    if (all.size() >= MaxKeys && !all.contains(key))
        all = QJsonObject();
    QJsonObject entry;
    for (auto it = states.begin(); it != states.end(); ++it)
        entry.insert(it.key(), QJsonArray{int(it->Problem), it->Detail});
    all.insert(key, entry);
    const QString file = HardwareCacheFile();
    // Makes the cache folder on the first store.
    QDir().mkpath(QFileInfo(file).path());
    // Compact JSON keeps the file small, well below the size that readAll refuses.
    WriteTextFileAtomic(file, QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
}
