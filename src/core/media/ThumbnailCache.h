#pragma once
// Thumbnails kept on disk, so a second start shows them at once: one PNG per clip, named by a
// hash of the clip's path, size and modification time (a changed clip gets a new picture), in
// $XDG_CACHE_HOME/tavrin/thumbs. Past the size limit the pictures used longest ago go first.
// Safe to use from several threads: every step is a file operation on its own name.
#include <QString>
#include <atomic>

// The size the cache keeps itself under.
constexpr qint64 ThumbnailCacheLimitBytes = 200LL * 1024 * 1024;
// The width of the pictures kept; the grid scales them to its rows.
constexpr int ThumbnailCacheWidth = 160;

class TThumbnailCache
{
public:
    // dir empty: $XDG_CACHE_HOME/tavrin/thumbs (~/.cache/tavrin/thumbs).
    explicit TThumbnailCache(const QString &dir = QString(), qint64 limitBytes = ThumbnailCacheLimitBytes);

    QString Dir() const { return m_dir; }
    // The cached picture of clip, empty when there is none yet (or clip cannot be read).
    // A hit counts as a use for the eviction order.
    QString Find(const QString &clip) const;
    // The cached picture of clip, made with FFmpeg first when missing (see MakeThumbnail);
    // empty with *error when no picture could be made. Now and then a new picture makes the
    // cache evict.
    QString Get(const QString &ffmpeg, const QString &clip, qint64 durationMs, QString *error);
    // Removes the pictures used longest ago until the cache holds at most its limit.
    void Evict() const;

private:
    QString pathFor(const QString &clip) const;

    QString m_dir;
    qint64 m_limit;
    std::atomic<int> m_stored{0};
};
