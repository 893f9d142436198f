/*
 * Claims a row's final output name by creating it exclusively and holding an flock on the
 * descriptor, or by taking over an empty, unlocked regular file already under that name;
 * ClaimUnique walks numbered candidates through Claim. Replace only records the name, creating and
 * locking nothing. TempName makes a hidden sibling file once per claim, and the encoder writes
 * there. Commit renames it over the final name and drops the lock, while Release deletes it and
 * removes the claimed file only if it is still the same empty file.
 */
#include "core/conversion/OutputReservation.h"

#include "core/app/RegularFile.h"
#include "core/conversion/OutputFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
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

// The open file still is what the name leads to (nobody renamed or replaced it meanwhile).
bool nameLeadsTo(const QString &name, int fd)
{
    // lstat reads the name itself without following a final symlink, so a symlink or a replaced
    // file at the name gives another device and inode pair and the result is false.
    struct stat byName {}, byFd {};
    return ::lstat(nativeName(name).constData(), &byName) == 0 && ::fstat(fd, &byFd) == 0
        && byName.st_dev == byFd.st_dev && byName.st_ino == byFd.st_ino;
}

// Opens and locks an empty regular file nobody else holds; -1 otherwise.
int takeOverLeftover(const QString &name)
{
    // A device is not even opened: opening some has effects of its own.
    struct stat byName {};
    // lstat comes before open, so a symlink, FIFO or device at the name is refused without being
    // opened.
    if (::lstat(nativeName(name).constData(), &byName) != 0 || !S_ISREG(byName.st_mode))
        return -1;
    // O_NOFOLLOW refuses a symlink put there after the lstat; O_NONBLOCK keeps open from waiting
    // on a FIFO that appeared meanwhile.
    const int fd = ::open(nativeName(name).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st {};
    // The lock does not wait, so a file another holder has locked fails at once; size 0 and the
    // identity check take only an empty leftover still under the name.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
        && st.st_size == 0 && nameLeadsTo(name, fd))
        return fd;
    ::close(fd);
    return -1;
}

} // namespace

bool TOutputReservation::Claim(const QString &name)
{
    // Any earlier claim goes first: its temp file is deleted and its empty final file removed.
    Release();
    // O_EXCL fails with EEXIST when anything is at the name, so two claimers never both create it.
    int fd = ::open(nativeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
    }
    // Only an existing name leads to the takeover; other open errors, such as a missing folder or
    // no permission, end the claim.
    if (fd < 0 && errno == EEXIST)
        fd = takeOverLeftover(name);
    if (fd < 0)
        return false;
    m_final = name;
    m_lockFd = fd;
    return true;
}

bool TOutputReservation::ClaimUnique(const QString &name)
{
    for (int i = 1; i <= MaxUniqueNumber; ++i) {
        // A candidate is tried when free or empty; a false Claim moves on to the next number.
        const QString candidate = NumberedFileName(name, i);
        // Only the free names are tried; an occupied one is passed over without opening it.
        if ((!OutputNameTaken(candidate) || QFileInfo(candidate).size() == 0) && Claim(candidate))
            return true;
    }
    return false;
}

bool TOutputReservation::Replace(const QString &name, QString *why)
{
    Release();
    // Under Replace, m_final only names the file Commit renames over; no lock is held.
    if (const QString refused = NotRegularFileReason(name); !refused.isEmpty()) {
        if (why)
            *why = refused;
        return false;
    }
    m_final = name;
    return true;
}

QString TOutputReservation::TempName()
{
    // The temp name is made once: later calls return it again, and with no final name the empty
    // m_temp comes back.
    if (!m_temp.isEmpty() || m_final.isEmpty())
        return m_temp;
    const QFileInfo info(m_final);
    // A final name "/out/clip.mp4" gives "/out/.clip.XXXXXX.part.mp4", so the encoder still sees
    // the final extension.
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QTemporaryFile file(info.dir().filePath(QLatin1Char('.') + info.completeBaseName() + QStringLiteral(".XXXXXX.part") + suffix));
    // The file must outlive this object: the encoder writes it later, and Commit or Release
    // disposes of it.
    file.setAutoRemove(false);
    if (file.open())
        m_temp = file.fileName();
    return m_temp;
}

qint64 TOutputReservation::WrittenSize() const
{
    return m_temp.isEmpty() ? 0 : OutputFileSize(m_temp);
}

bool TOutputReservation::Commit(QString *why)
{
    if (m_temp.isEmpty() || m_final.isEmpty())
        return false;
    // The name may have been replaced while the encoder ran; a device or FIFO stays what it is.
    QString refused = NotRegularFileReason(m_final);
    if (refused.isEmpty() && ::rename(nativeName(m_temp).constData(), nativeName(m_final).constData()) != 0)
        refused = QString::fromLocal8Bit(std::strerror(errno));
    // On failure m_temp and m_lockFd stay, so Release, also run by the destructor, still deletes
    // the temp file and the empty claim.
    if (!refused.isEmpty()) {
        if (why)
            *why = refused;
        return false;
    }
    m_temp.clear();
    if (m_lockFd >= 0)
        ::close(std::exchange(m_lockFd, -1));
    m_final.clear();
    return true;
}

void TOutputReservation::Release()
{
    if (!m_temp.isEmpty())
        DeleteFileForced(std::exchange(m_temp, QString()));
    if (m_lockFd >= 0) {
        struct stat st {};
        // Removal needs the name to still lead to the locked file and the file to be empty, so
        // anything else put there stays.
        if (nameLeadsTo(m_final, m_lockFd) && ::fstat(m_lockFd, &st) == 0 && st.st_size == 0)
            QFile::remove(m_final);
        ::close(std::exchange(m_lockFd, -1));
    }
    m_final.clear();
}

bool FileIdentity(const QString &name, TFileId *id)
{
    struct stat st {};
    // stat follows links, unlike the lstat checks above, so a linked name gives its target's
    // identity.
    if (::stat(nativeName(name).constData(), &st) != 0)
        return false;
    *id = {quint64(st.st_dev), quint64(st.st_ino)};
    return true;
}
