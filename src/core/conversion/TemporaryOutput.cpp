#include "core/conversion/TemporaryOutput.h"

#include "core/app/RegularFile.h"
#include "core/conversion/OutputFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativeName(const QString &name)
{
    return QFile::encodeName(name);
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The open file still is what the name leads to (nobody renamed or replaced it meanwhile).
bool nameLeadsTo(const QString &name, int fd)
{
    struct stat byName {};
    struct stat byFd {};
    return ::lstat(nativeName(name).constData(), &byName) == 0 && ::fstat(fd, &byFd) == 0
           && byName.st_dev == byFd.st_dev && byName.st_ino == byFd.st_ino;
}

qsizetype nameMax(const QString &folder)
{
    const long max = ::pathconf(nativeName(folder).constData(), _PC_NAME_MAX);
    return max > 0 ? qsizetype(max) : 255;
}

QString randomTag()
{
    static const char chars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(chars[QRandomGenerator::global()->bounded(int(sizeof chars) - 1)]);
    return tag;
}

// ".STEM.TAG.part.EXT", the stem shortened where the whole would not fit the file system.
QString hiddenName(const QString &finalFileName, const QString &tag, qsizetype max)
{
    const QFileInfo info(finalFileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString stem = info.completeBaseName();
    auto whole = [&] { return QLatin1Char('.') + stem + QLatin1Char('.') + tag + QLatin1String(".part") + suffix; };
    while (!stem.isEmpty() && nativeName(whole()).size() > max)
        stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1);
    return whole();
}

// rename() that never replaces: errno's value on failure (EEXIST when the name is taken).
int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // A file system without it: a hard link is as exclusive.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno == EEXIST || (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP))
        return errno;
    // Neither (FAT): look, then move.
    struct stat st {};
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

}   // namespace

bool TTemporaryOutput::Create(const QString &finalName, QString *why, const QString &unnumbered)
{
    Release();
    const QFileInfo info(finalName);
    const qsizetype max = nameMax(info.path());
    if (nativeName(info.fileName()).size() > max) {
        if (why)
            *why = systemText(ENAMETOOLONG);
        return false;
    }
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const QString temp = QDir(info.path()).filePath(hiddenName(info.fileName(), randomTag(), max));
        // As a new file: the umask decides its mode, as for any program's new file.
        const int fd = ::open(nativeName(temp).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = errno;
            continue;
        }
        ::flock(fd, LOCK_EX | LOCK_NB);
        m_final = finalName;
        m_unnumbered = unnumbered.isEmpty() ? finalName : unnumbered;
        m_temp = temp;
        m_lockFd = fd;
        return true;
    }
    if (why)
        *why = systemText(error);
    return false;
}

qint64 TTemporaryOutput::WrittenSize() const
{
    return m_temp.isEmpty() ? 0 : OutputFileSize(m_temp);
}

bool TTemporaryOutput::Commit(bool replace, QString *why)
{
    if (m_temp.isEmpty())
        return false;
    int error = 0;
    QString refused;
    if (replace) {
        // The name may have been replaced while the encoder ran; a device or FIFO stays what it is.
        refused = NotRegularFileReason(m_final);
        struct stat old {};
        if (refused.isEmpty() && ::stat(nativeName(m_final).constData(), &old) == 0) {
            // Allowed only for a group we belong to (or as root); elsewhere the group stays ours.
            // The mode comes after: a change of group clears the set-id bits.
            (void)!::fchown(m_lockFd, uid_t(-1), old.st_gid);
            ::fchmod(m_lockFd, old.st_mode & 07777);
        }
        if (refused.isEmpty() && ::rename(nativeName(m_temp).constData(), nativeName(m_final).constData()) != 0)
            error = errno;
    } else {
        const QString wanted = m_final;
        error = renameNoReplace(nativeName(m_temp), nativeName(wanted));
        if (error == EEXIST && IsEmptyLeftover(wanted))
            error = ::rename(nativeName(m_temp).constData(), nativeName(wanted).constData()) == 0 ? 0 : errno;
        for (int i = 1; error == EEXIST && i <= MaxUniqueNumber; ++i) {
            m_final = NumberedFileName(m_unnumbered, i);
            if (m_final == wanted)
                continue;
            error = renameNoReplace(nativeName(m_temp), nativeName(m_final));
        }
        if (error != 0)
            m_final = wanted;
    }
    if (refused.isEmpty() && error != 0)
        refused = systemText(error);
    if (!refused.isEmpty()) {
        if (why)
            *why = refused;
        return false;
    }
    m_temp.clear();
    ::close(std::exchange(m_lockFd, -1));
    return true;
}

void TTemporaryOutput::Release()
{
    if (!m_temp.isEmpty())
        DeleteFileForced(std::exchange(m_temp, QString()));
    if (m_lockFd >= 0)
        ::close(std::exchange(m_lockFd, -1));
}

bool IsTemporaryOutputName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..*\\.[A-Za-z0-9]{6}\\.part(\\.[^./]*)?$"));
    return pattern.match(fileName).hasMatch();
}

QStringList RemoveLeftoverOutputs(const QString &folder)
{
    QStringList removed;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral(".*.part*")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &fileName : names) {
        if (!IsTemporaryOutputName(fileName))
            continue;
        const QString name = dir.filePath(fileName);
        struct stat st {};
        if (::lstat(nativeName(name).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const int fd = ::open(nativeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A running encoder's file is locked by the program that started it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && nameLeadsTo(name, fd) && ::unlink(nativeName(name).constData()) == 0)
            removed << name;
        ::close(fd);
    }
    return removed;
}

bool FileIdentity(const QString &name, TFileId *id)
{
    struct stat st {};
    if (::stat(nativeName(name).constData(), &st) != 0)
        return false;
    *id = {quint64(st.st_dev), quint64(st.st_ino)};
    return true;
}

QStringList RemoveLeftoversOf(const QList<TPlannedOutput> &outputs)
{
    QSet<QString> folders;
    for (const TPlannedOutput &out : outputs)
        folders.insert(QFileInfo(out.Unnumbered).path());
    QStringList removed;
    for (const QString &folder : std::as_const(folders))
        removed << RemoveLeftoverOutputs(folder);
    removed.sort();
    return removed;
}
