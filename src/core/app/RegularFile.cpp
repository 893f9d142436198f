/*
 * Classifies a path with stat, links followed, without opening it, giving either a reason text for
 * a path that is not a regular file or the file's device and inode.
 */
#include "core/app/RegularFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

QString NotRegularFileReason(const QString &name)
{
    struct stat st {};
    // A failed stat, as for a missing name, and a regular file both give an empty string, so an
    // empty result does not show that the file exists.
    if (name.isEmpty() || ::stat(QFile::encodeName(name).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    if (S_ISDIR(st.st_mode))
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    const char *kind = S_ISFIFO(st.st_mode)                         ? "a FIFO"
                       : S_ISSOCK(st.st_mode)                       ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                    : "a special file";
    return QStringLiteral("Not a regular file (%1)").arg(QLatin1String(kind));
}

bool FileIdentity(const QString &name, TFileId *id)
{
    struct stat st {};
    if (::stat(QFile::encodeName(name).constData(), &st) != 0)
        return false;
    *id = {quint64(st.st_dev), quint64(st.st_ino)};
    return true;
}
