#include "core/media/ThumbnailCache.h"

#include "core/media/Thumbnail.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
constexpr int EvictEvery = 64;
}

TThumbnailCache::TThumbnailCache(const QString &dir, qint64 limitBytes)
    : m_dir(dir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                                + QStringLiteral("/tavrin/thumbs")
                          : dir),
      m_limit(limitBytes)
{}

QString TThumbnailCache::pathFor(const QString &clip) const
{
    const QFileInfo fi(clip);
    if (!fi.isFile())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QFile::encodeName(fi.absoluteFilePath()));
    hash.addData(QByteArray::number(fi.size()) + ' ' + QByteArray::number(fi.lastModified().toMSecsSinceEpoch()));
    return m_dir + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".png");
}

QString TThumbnailCache::Find(const QString &clip) const
{
    const QString path = pathFor(clip);
    QFile picture(path);
    if (path.isEmpty() || !picture.exists())
        return {};
    // A picture cut short (a full disk, an old version's crash) is made again.
    if (!IsWholePng(path)) {
        picture.remove();
        return {};
    }
    // The modification time stands for the last use: eviction removes the oldest.
    if (picture.open(QIODevice::ReadWrite))
        picture.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return path;
}

QString TThumbnailCache::Get(const QString &ffmpeg, const QString &clip, qint64 durationMs, QString *error)
{
    if (const QString found = Find(clip); !found.isEmpty())
        return found;
    const QString path = pathFor(clip);
    QDir().mkpath(m_dir);   // when it fails, FFmpeg says why it cannot write there
    // An empty path (no regular file) gets its reason from MakeThumbnail.
    if (!MakeThumbnail(ffmpeg, clip, durationMs, ThumbnailCacheWidth, path, error))
        return {};
    // Listing the folder after every picture would cost more than the pictures.
    if (m_stored++ % EvictEvery == 0)
        Evict();
    return path;
}

void TThumbnailCache::Evict() const
{
    QFileInfoList pictures =
        QDir(m_dir).entryInfoList({QStringLiteral("*.png")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Time);
    qint64 total = 0;
    for (const QFileInfo &p : pictures)
        total += p.size();
    // Newest first: drop from the end.
    while (total > m_limit && !pictures.isEmpty()) {
        const QFileInfo oldest = pictures.takeLast();
        if (QFile::remove(oldest.absoluteFilePath()))
            total -= oldest.size();
    }
}
