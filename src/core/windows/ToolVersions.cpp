/*
 * Gets the FFmpeg version by starting the program through QProcess without blocking, and asks the
 * MediaInfo library for its own version. Answers go into a cache keyed by path, size and
 * modification time. The cache has no lock, so AskFFmpegVersion must be called from a single
 * thread. The process, its timer and the result handlers hang off the context object; whichever
 * handler answers also deletes the process.
 */
#include "core/windows/ToolVersions.h"

#include "core/media/MediaInfoDll.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTimer>

namespace {

constexpr int VersionTimeoutMs = 10000;

QString cacheKey(const QFileInfo &fi)
{
    // The key changes when the file is replaced or its time stamp changes, so a new build at the
    // same path is asked again.
    return fi.absoluteFilePath() + QLatin1Char('|') + QString::number(fi.size()) + QLatin1Char('|')
         + QString::number(fi.lastModified().toMSecsSinceEpoch());
}

// Asked from the GUI thread only.
QHash<QString, QString> &versionCache()
{
    static QHash<QString, QString> cache;
    return cache;
}

} // namespace

QString FFmpegVersionFromOutput(const QByteArray &output)
{
    const QString first = QString::fromLocal8Bit(output.left(output.indexOf('\n'))).trimmed();
    if (!first.startsWith(QLatin1String("ffmpeg version ")))
        return {};
    const qsizetype copyright = first.indexOf(QLatin1String(" Copyright"));
    return copyright > 0 ? first.left(copyright) : first;
}

void AskFFmpegVersion(const QString &ffmpegExe, QObject *context,
                      const std::function<void(const QString &)> &done)
{
    const QFileInfo fi(ffmpegExe);
    if (ffmpegExe.isEmpty() || !fi.isFile()) {
        done({});
        return;
    }
    const QString key = cacheKey(fi);
    const auto cached = versionCache().constFind(key);
    if (cached != versionCache().constEnd()) {
        done(*cached);
        return;
    }
    // Owned by the context: a context that goes away takes the child and the answer with it.
    auto *p = new QProcess(context);
    // Merged channels let readAll see whatever the program writes on either output stream.
    p->setProcessChannelMode(QProcess::MergedChannels);
    // The timer is a child of the process and is deleted with it. On timeout the process is
    // killed, which still ends in finished.
    auto *limit = new QTimer(p);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, p, &QProcess::kill);
    // Only a normal exit is cached. A killed or crashed run still passes whatever it read to done,
    // and the program is asked again next time.
    QObject::connect(p, &QProcess::finished, context, [p, key, done] {
        const QString version = FFmpegVersionFromOutput(p->readAll());
        if (p->exitStatus() == QProcess::NormalExit)
            versionCache().insert(key, version);
        p->deleteLater();
        done(version);
    });
    // This handler answers only a failed start, with an empty text.
    QObject::connect(p, &QProcess::errorOccurred, context, [p, done](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;   // the finished signal follows the others
        p->deleteLater();
        done({});
    });
    p->start(fi.absoluteFilePath(), {QStringLiteral("-version")});
    // The input is closed so the program never waits on it.
    p->closeWriteChannel();
    // The time limit starts counting only once the process has been started.
    limit->start(VersionTimeoutMs);
}

QString MediaInfoLibraryVersion(const QString &libraryPath)
{
    if (!LoadMediaInfoLibrary(libraryPath) || !MediaInfoEntryPointsComplete())
        return {};
    return TMediaInfoObject::GlobalOption(QStringLiteral("Info_Version")).trimmed();
}
