#include "core/app/HiddenFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
bool nameLeadsTo(const QByteArray &name, int fd)
{
    struct stat byName {};
    struct stat byFd {};
    return ::lstat(name.constData(), &byName) == 0 && ::fstat(fd, &byFd) == 0 && byName.st_dev == byFd.st_dev
           && byName.st_ino == byFd.st_ino;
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

QString hashOf(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(20));
}

// A record's name tells its folder, so a sweep reads only the records of the folder it sweeps.
QString recordPrefix(const QString &canonicalFolder)
{
    return hashOf(nativeName(canonicalFolder)) + QLatin1Char('-');
}

// Writes the record of hidden, locked; its descriptor, or -1 when the records folder cannot
// take it (the file is then made all the same, but never taken for a leftover).
int writeRecord(const QString &canonicalFolder, const QString &hidden, QString *record)
{
    const QString folder = HiddenFileRecordFolder();
    QDir().mkpath(folder);
    const QByteArray path = nativeName(hidden);
    *record = folder + QLatin1Char('/') + recordPrefix(canonicalFolder) + hashOf(path);
    const int fd = ::open(nativeName(*record).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        record->clear();
        return -1;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (::write(fd, path.constData(), size_t(path.size())) != path.size()) {
        ::unlink(nativeName(*record).constData());
        ::close(fd);
        record->clear();
        return -1;
    }
    return fd;
}

QString inputRefusal()
{
    return QStringLiteral("Would replace an input file");
}

}   // namespace

bool THiddenFile::Create(const QString &finalName, QString *why, const QStringList &kept)
{
    Release();
    auto failed = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (const QString refused = NotRegularFileReason(finalName); !refused.isEmpty())
        return failed(refused);
    m_kept.clear();
    for (const QString &name : kept) {
        TFileId id;
        if (FileIdentity(name, &id))
            m_kept << id;
    }
    TFileId id;
    if (FileIdentity(finalName, &id) && m_kept.contains(id))
        return failed(inputRefusal());

    const QFileInfo info(finalName);
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    struct stat st {};
    if (folder.isEmpty() || ::stat(nativeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        const int error = ::stat(nativeName(info.path()).constData(), &st) != 0 ? errno : ENOTDIR;
        return failed(systemText(error));
    }
    const qsizetype max = nameMax(folder);
    if (nativeName(info.fileName()).size() > max)
        return failed(systemText(ENAMETOOLONG));

    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const QString fileName = hiddenName(info.fileName(), randomTag(), max);
        const QString temp = QDir(info.path()).filePath(fileName);
        // The record first: a program killed at any moment after this leaves nothing unnamed.
        m_recordFd = writeRecord(folder, folder + QLatin1Char('/') + fileName, &m_record);
        // As a new file: the umask decides its mode, as for any program's new file.
        const int fd = ::open(nativeName(temp).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = errno;
            dropRecord();
            continue;
        }
        ::flock(fd, LOCK_EX | LOCK_NB);
        m_final = finalName;
        m_temp = temp;
        m_fd = fd;
        return true;
    }
    return failed(systemText(error));
}

int THiddenFile::CommitAs(const QString &name, bool replace, QString *why)
{
    const QString target = name.isEmpty() ? m_final : name;
    if (m_temp.isEmpty())
        return ENOENT;
    auto failed = [why](int error, const QString &reason) {
        if (why)
            *why = reason.isEmpty() ? systemText(error) : reason;
        return error;
    };
    // The name may have been replaced while the file was written.
    TFileId id;
    if (FileIdentity(target, &id) && m_kept.contains(id))
        return failed(EEXIST, inputRefusal());
    int error = 0;
    if (replace) {
        // A device or FIFO stays what it is.
        if (const QString refused = NotRegularFileReason(target); !refused.isEmpty())
            return failed(EEXIST, refused);
        struct stat old {};
        if (::stat(nativeName(target).constData(), &old) == 0) {
            // Allowed only for a group we belong to (or as root); elsewhere the group stays ours.
            // The mode comes after: a change of group clears the set-id bits.
            (void)!::fchown(m_fd, uid_t(-1), old.st_gid);
            ::fchmod(m_fd, old.st_mode & 07777);
        }
        if (::rename(nativeName(m_temp).constData(), nativeName(target).constData()) != 0)
            error = errno;
    } else {
        error = renameNoReplace(nativeName(m_temp), nativeName(target));
    }
    if (error != 0)
        return failed(error, QString());
    m_final = target;
    m_temp.clear();
    ::close(std::exchange(m_fd, -1));
    dropRecord();
    return 0;
}

void THiddenFile::Release()
{
    if (!m_temp.isEmpty())
        ::unlink(nativeName(std::exchange(m_temp, QString())).constData());
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    dropRecord();
}

void THiddenFile::dropRecord()
{
    if (!m_record.isEmpty())
        ::unlink(nativeName(std::exchange(m_record, QString())).constData());
    if (m_recordFd >= 0)
        ::close(std::exchange(m_recordFd, -1));
}

bool IsHiddenFileName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..*\\.[A-Za-z0-9]{6}\\.part(\\.[^./]*)?$"));
    return pattern.match(fileName).hasMatch();
}

QString HiddenFileRecordFolder()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(base) + QStringLiteral("/tavrin/unfinished");
}

QStringList RemoveLeftoverHiddenFiles(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    const QDir records(HiddenFileRecordFolder());
    const QStringList names = records.entryList({recordPrefix(canonical) + QLatin1Char('*')}, QDir::Files);
    QStringList removed;
    for (const QString &recordName : names) {
        const QByteArray record = nativeName(records.filePath(recordName));
        const int recordFd = ::open(record.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (recordFd < 0)
            continue;
        // A record still locked belongs to a program that is writing the file.
        if (::flock(recordFd, LOCK_EX | LOCK_NB) != 0) {
            ::close(recordFd);
            continue;
        }
        QByteArray path(4096 * 4, '\0');
        const ssize_t got = ::read(recordFd, path.data(), size_t(path.size()));
        path.truncate(qMax<ssize_t>(got, 0));
        const QString hidden = QFile::decodeName(path);
        const QFileInfo info(hidden);
        struct stat st {};
        bool keep = false;
        if (info.path() == canonical && IsHiddenFileName(info.fileName()) && ::lstat(path.constData(), &st) == 0
            && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
            const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
                keep = true;   // held after all: looked at again next time
            else if (fd >= 0 && nameLeadsTo(path, fd) && ::unlink(path.constData()) == 0)
                removed << QDir(folder).filePath(info.fileName());
            if (fd >= 0)
                ::close(fd);
        }
        // A record naming nothing of ours any more (or written half) goes.
        if (!keep)
            ::unlink(record.constData());
        ::close(recordFd);
    }
    removed.sort();
    return removed;
}
