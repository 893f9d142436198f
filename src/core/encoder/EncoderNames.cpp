#include "core/encoder/EncoderNames.h"

#include "core/encoder/EncoderListCache.h"
#include "core/encoder/HardwareEncoders.h"
#include "core/process/ChildProcess.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace {

// Built-in stand-ins for catalogue encoders that need an optional library.
QString nearestBuiltIn(const QString &encoder)
{
    if (encoder == QLatin1String("libfdk_aac"))
        return QStringLiteral("aac");
    if (encoder == QLatin1String("libxvid"))
        return QStringLiteral("mpeg4");   // the same MPEG-4 part 2 format
    return QString();
}

constexpr int ListingTimeoutMs = 15000;

}   // namespace

TEncoderNames TEncoderNames::FromListing(const QString &text)
{
    TEncoderNames names;
    // Lines before the dashed separator are header and legend; every line after it is read as a
    // table row.
    bool inList = false;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (!inList) {
            inList = line.startsWith(QLatin1String("------"));
            continue;
        }
        // " V....D libx264   description": flags, name, description.
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Only rows whose first word has six flag characters count, so blank or stray lines are
        // skipped.
        if (parts.size() >= 2 && parts[0].size() == 6)
            names.m_names.insert(parts[1]);
    }
    // An empty table reads as unknown, so every name resolves to itself instead of being treated
    // as missing.
    names.m_known = !names.m_names.isEmpty();
    return names;
}

TEncoderNames TEncoderNames::FromNames(const QStringList &names)
{
    TEncoderNames result;
    result.m_names = QSet<QString>(names.begin(), names.end());
    result.m_known = !result.m_names.isEmpty();
    return result;
}

QString TEncoderNames::Resolve(const QString &catalogueEncoder) const
{
    if (const THardwareEncoder *hardware = FindHardwareEncoder(catalogueEncoder))
        return Hardware(catalogueEncoder).Usable() ? catalogueEncoder : Resolve(hardware->Software);
    if (Offers(catalogueEncoder))
        return catalogueEncoder;
    const QString other = nearestBuiltIn(catalogueEncoder);
    if (!other.isEmpty() && Offers(other))
        return other;
    return catalogueEncoder;
}

TEncoderNames ListedEncoders(const QString &ffmpegExe)
{
    const QFileInfo fi(ffmpegExe);
    if (ffmpegExe.isEmpty() || !fi.isFile())
        return TEncoderNames();
    const QString key = ExecutableCacheKey(fi);

    // The lock is held only around the hash, not while the disk is read or the program runs.
    static QMutex mutex;
    static QHash<QString, TEncoderNames> cache;
    {
        QMutexLocker lock(&mutex);
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return *it;
    }
    if (const std::optional<QStringList> stored = CachedEncoderNames(key)) {
        const TEncoderNames names = TEncoderNames::FromNames(*stored);
        QMutexLocker lock(&mutex);
        cache.insert(key, names);
        return names;
    }

    // The listing is read within the output budget: a runaway program cannot flood memory.
    TEncoderNames names;
    try {
        TChildProcess child;
        child.SetTimeLimit(ListingTimeoutMs);
        child.Start(fi.absoluteFilePath(), {QStringLiteral("-hide_banner"), QStringLiteral("-encoders")});
        child.CloseInput();
        child.WaitForFinished();
        if (!child.TimedOut())
            names = TEncoderNames::FromListing(child.Output().Lines().join(QLatin1Char('\n')));
    } catch (const TConsoleStartError &) {}
    // Only a known listing goes to disk; an unknown result is still kept in memory, so this
    // process does not run the program again.
    if (names.Known())
        StoreEncoderNames(key, names.Names());
    QMutexLocker lock(&mutex);
    cache.insert(key, names);
    return names;
}
