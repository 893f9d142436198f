/*
 * Looks up and stores encoder name lists on disk, one text line per executable key. Each lookup
 * reads the whole file again. A store drops any earlier line with the same key, appends the new
 * line, trims the list to the newest entries and rewrites the file atomically.
 */
#include "core/encoder/EncoderListCache.h"

#include "core/app/AppLayout.h"
#include "core/app/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int MaxEntries = 16;   // executables remembered; the oldest go first

QStringList cacheLines()
{
    return SplitTextLines(ReadTextFile(EncoderListCacheFile()));
}

}   // namespace

QString TavrinCacheFolder()
{
    return UserCacheDir();
}

QString EncoderListCacheFile()
{
    return TavrinCacheFolder() + QStringLiteral("/encoders.txt");
}

QString ExecutableCacheKey(const QFileInfo &executable)
{
    return executable.absoluteFilePath() + QLatin1Char('|') + QString::number(executable.size()) + QLatin1Char('|')
           + QString::number(executable.lastModified().toMSecsSinceEpoch());
}

std::optional<QStringList> CachedEncoderNames(const QString &key)
{
    // The tab after the key makes the match exact, so a key cannot match a longer key that merely
    // starts with it.
    const QString prefix = key + QLatin1Char('\t');
    for (const QString &line : cacheLines()) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return std::nullopt;
}

void StoreEncoderNames(const QString &key, const QStringList &names)
{
    if (key.contains(QLatin1Char('\t')) || key.contains(QLatin1Char('\n')) || key.contains(QLatin1Char('\r')))
        return;   // would not come back as one line
    const QString prefix = key + QLatin1Char('\t');
    QStringList lines;
    for (const QString &line : cacheLines()) {
        if (!line.startsWith(prefix))
            lines << line;
    }
    lines << prefix + names.join(QLatin1Char(' '));
    // New lines are appended last, so removing from the front drops the oldest; e.g. 17 lines
    // leave the last 16.
    while (lines.size() > MaxEntries)
        lines.removeFirst();
    const QString file = EncoderListCacheFile();
    QDir().mkpath(QFileInfo(file).path());
    WriteTextFileAtomic(file, lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
