/*
 * Finds the FFmpeg version by running the executable with -version and reading the first output
 * line, and asks the MediaInfo library for its own version. FFmpeg answers are cached under
 * ExecutableCacheKey behind a mutex, because FFmpegVersion runs on the workers that
 * AskFFmpegVersion starts while other threads read the cache. AskFFmpegVersion answers at once for
 * a missing file or a cached answer; otherwise it hands FFmpegVersion to RunInBackground.
 * KnownFFmpegVersion only reads the cache.
 */
#include "core/reports/ToolVersions.h"

#include "core/app/Background.h"
#include "core/encoder/EncoderListCache.h"
#include "core/media/MediaInfoDll.h"
#include "core/process/ChildProcess.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <optional>

namespace {

constexpr int VersionTimeoutMs = 10000;

// Asked from any thread: AskFFmpegVersion's workers write it.
QMutex cacheLock;

QHash<QString, QString> &versionCache()
{
    // A function-local static, built on first use and shared by all threads; it is only touched
    // with cacheLock held.
    static QHash<QString, QString> cache;
    return cache;
}

std::optional<QString> cachedVersion(const QString &key)
{
    QMutexLocker lock(&cacheLock);
    const auto cached = versionCache().constFind(key);
    // Returns a copy, so the text outlives the lock. A cached empty text still counts as a hit.
    return cached == versionCache().constEnd() ? std::nullopt : std::optional<QString>(*cached);
}

void keepVersion(const QString &key, const QString &version)
{
    QMutexLocker lock(&cacheLock);
    versionCache().insert(key, version);
}

}   // namespace

QString FFmpegVersionFromOutput(const QByteArray &output)
{
    // With no newline, indexOf gives -1 and left(-1) returns the whole output, so single-line
    // output works too.
    const QString first = QString::fromLocal8Bit(output.left(output.indexOf('\n'))).trimmed();
    if (!first.startsWith(QLatin1String("ffmpeg version ")))
        return {};
    const qsizetype copyright = first.indexOf(QLatin1String(" Copyright"));
    return copyright > 0 ? first.left(copyright) : first;
}

void AskFFmpegVersion(const QString &ffmpegExe, QObject *context, const std::function<void(const QString &)> &done)
{
    const QFileInfo fi(ffmpegExe);
    if (ffmpegExe.isEmpty() || !fi.isFile()) {
        done({});
        return;
    }
    if (const std::optional<QString> cached = cachedVersion(ExecutableCacheKey(fi))) {
        done(*cached);
        return;
    }
    // Asked on a worker (the child is waited for there); the answer is kept there as well.
    RunInBackground(
        context, [exe = fi.absoluteFilePath()] { return FFmpegVersion(exe); }, done);
}

QString FFmpegVersion(const QString &ffmpegExe)
{
    const QFileInfo fi(ffmpegExe);
    if (ffmpegExe.isEmpty() || !fi.isFile())
        return {};
    const QString key = ExecutableCacheKey(fi);
    if (const std::optional<QString> cached = cachedVersion(key))
        return *cached;
    QString version;
    try {
        TChildProcess child;
        child.SetTimeLimit(VersionTimeoutMs);
        child.Start(fi.absoluteFilePath(), {QStringLiteral("-version")});
        child.CloseInput();
        child.WaitForFinished();
        // A timed-out run returns empty without caching, so a later ask tries again. Output with
        // no version line caches the empty text and is not retried.
        if (child.TimedOut())
            return {};
        // The lines are joined back with newlines so that FFmpegVersionFromOutput can take the
        // first one.
        version = FFmpegVersionFromOutput(child.Output().Lines().join(QLatin1Char('\n')).toLocal8Bit());
    } catch (const TConsoleStartError &) {
        return {};
    }
    keepVersion(key, version);
    return version;
}

QString KnownFFmpegVersion(const QString &ffmpegExe)
{
    const QFileInfo fi(ffmpegExe);
    // Only looks in the cache; never starts the program.
    return ffmpegExe.isEmpty() || !fi.isFile() ? QString() : cachedVersion(ExecutableCacheKey(fi)).value_or(QString());
}

QString MediaInfoLibraryVersion(const QString &libraryPath)
{
    // Both the load and the entry-point check must pass before GlobalOption is called.
    if (!LoadMediaInfoLibrary(libraryPath) || !MediaInfoEntryPointsComplete())
        return {};
    return TMediaInfoObject::GlobalOption(QStringLiteral("Info_Version")).trimmed();
}
