/*
 * Helpers for naming, checking and cleaning up output files on disk. NumberedFileName feeds
 * MakeUniqueFileName, which tries the plain name and then numbered variants against a "taken"
 * test; the default test is OutputNameTaken. The other functions wrap Qt and std::filesystem calls
 * for deletion, file identity, path building, folders, sizes and timestamps.
 */
#include "core/conversion/OutputFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

bool OutputNameTaken(const QString &name)
{
    const QFileInfo info(name);
    // exists() follows links, so a dangling link reads as missing; isSymLink catches that case.
    return info.exists() || info.isSymLink();
}

bool IsEmptyLeftover(const QString &name)
{
    const QFileInfo info(name);
    // A link is never treated as a leftover, even one pointing to an empty file, so it is never
    // replaced.
    return !info.isSymLink() && info.isFile() && info.size() == 0;
}

QString NumberedFileName(const QString &name, int number, const QString &separator, int width)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder, so the number goes at the end: "a.d/file"
    // gives "a.d/file_001", and "clip.mp4" with 7 gives "clip_007.mp4".
    if (dot <= slash)
        dot = name.size();
    return name.left(dot) + separator + QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')) + name.mid(dot);
}

namespace {

QString uniqueName(const QString &name, const QString &separator, int width,
                   const std::function<bool(const QString &)> &taken)
{
    if (!taken(name))
        return name;
    for (int i = 1; i <= MaxUniqueNumber; ++i) {
        const QString candidate = NumberedFileName(name, i, separator, width);
        if (!taken(candidate))
            return candidate;
    }
    // Returns empty once all MaxUniqueNumber numbers are taken, so a caller must check for it.
    return QString();
}

}   // namespace

QString MakeUniqueFileName(const QString &name, const QString &separator, int width)
{
    return uniqueName(name, separator, width, OutputNameTaken);
}

QString MakeUniqueFileName(const QString &name, const std::function<bool(const QString &)> &taken)
{
    return uniqueName(name, QStringLiteral("_"), 3, taken);
}

bool DeleteFileForced(const QString &name)
{
    if (QFile::remove(name))
        return true;
    // Grants owner and user read/write; the result of the second remove decides the outcome.
    QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    return QFile::remove(name);
}

bool IsSameFile(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    std::error_code ec;
    const bool same = std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                                  std::filesystem::path(QFile::encodeName(b).toStdString()), ec);
    // An error, such as a name that does not exist, counts as "not the same file".
    return !ec && same;
}

QString NormalizeInputName(const QString &name)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(name));
}

QString OutputFileNameFor(const QString &input, const QString &outDir, const QString &ext)
{
    QString name = input;
    if (!outDir.isEmpty())
        name = QDir(outDir).filePath(QFileInfo(input).fileName());
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only a dot after the last slash starts an extension: "/v/clip.avi" with ext "mp4" gives
    // "/v/clip.mp4".
    if (dot > slash)
        name.truncate(dot);
    return name + QLatin1Char('.') + ext;
}

bool EnsureDirectory(const QString &dir)
{
    if (!QFileInfo(dir).isDir())
        QDir().mkpath(dir);
    return QFileInfo(dir).isDir();
}

qint64 OutputFileSize(const QString &name)
{
    const QFileInfo info(name);
    return info.exists() ? info.size() : 0;
}

bool CopyModificationTime(const QString &source, const QString &target)
{
    const QDateTime time = QFileInfo(source).lastModified();
    // An unreadable source gives an invalid time, so this returns false before target is touched.
    if (!time.isValid())
        return false;
    QFile file(target);
    // Append: opened for writing without touching the content.
    return file.open(QIODevice::Append) && file.setFileTime(time, QFileDevice::FileModificationTime);
}
