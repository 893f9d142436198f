#include "core/app/ToolStoreMemory.h"

#include "core/app/AppLayout.h"
#include "core/app/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

constexpr int MaxEntries = 32;   // program folders and tools remembered; the oldest go first

QString stamp(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return QStringLiteral("-");
    return QString::number(fi.lastModified().toMSecsSinceEpoch()) + u'.'
           + QString::number(fi.metadataChangeTime().toMSecsSinceEpoch());
}

// The program folder itself: the same folder, not one put in its place. Its time stamps
// move whenever the program writes its settings beside itself.
QString folderIdentity(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("-");
    return QString::number(quint64(st.st_dev)) + u':' + QString::number(quint64(st.st_ino));
#else
    const QFileInfo fi(path);
    return fi.exists() ? QString::number(fi.birthTime().toMSecsSinceEpoch()) : QStringLiteral("-");
#endif
}

// What the answer depends on, as far as a look at three folders can tell: a store put beside
// the program or into the store's top changes the time stamps of the parent or of the store.
QString identity(const QString &baseDir, const QString &parent)
{
    return folderIdentity(baseDir) + u' ' + stamp(parent.isEmpty() ? QStringLiteral("/") : parent) + u' '
           + stamp(parent + QStringLiteral("/_common"));
}

}   // namespace

QString ToolStoreMemoryFile()
{
    return UserCacheDir() + QStringLiteral("/toolstore.txt");
}

QString RememberedToolByVersionFile(const QString &baseDir, const QString &storeParent, const QString &tool,
                                    const std::function<QString()> &search)
{
    const QString key = QFileInfo(baseDir).absoluteFilePath() + u'|' + tool + u'\t';
    const QString now = identity(baseDir, storeParent);
    QStringList lines = SplitTextLines(ReadTextFile(ToolStoreMemoryFile()));
    for (const QString &line : std::as_const(lines)) {
        if (!line.startsWith(key))
            continue;
        const QStringList fields = line.mid(key.size()).split(u'\t');
        if (fields.size() == 2 && fields[0] == now && (fields[1].isEmpty() || QFileInfo(fields[1]).isFile()))
            return fields[1];
    }
    const QString found = search();
    if (key.count(u'\t') != 1 || key.contains(u'\n') || key.contains(u'\r') || found.contains(u'\t')
        || found.contains(u'\n') || found.contains(u'\r'))
        return found;   // would not come back as one line
    lines.removeIf([&key](const QString &line) { return line.startsWith(key); });
    lines << key + now + u'\t' + found;
    while (lines.size() > MaxEntries)
        lines.removeFirst();
    // A cache: a failed write only means the search runs again next time.
    QDir().mkpath(UserCacheDir());
    WriteTextFileAtomic(ToolStoreMemoryFile(), lines.join(u'\n') + u'\n');
    return found;
}
