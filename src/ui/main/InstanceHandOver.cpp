#include "ui/main/InstanceHandOver.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A hand-over is a 32-bit length, the names as a QDataStream, and one byte back.
constexpr char Taken = '1';
// Thousands of long names fit; a peer announcing more is not one of ours.
constexpr quint32 LargestMessage = 1u << 20;
// Later starts come one at a time; a few at once are read, the rest wait in the queue.
constexpr int MostConnections = 4;
// A connection that has not said its names by then says nothing useful.
constexpr int ReadTimeoutMs = 10000;
// The pace of a second start waiting for a first that does not answer.
constexpr int WaitStepMs = 1000;

bool peerIsThisUser(const QLocalSocket &socket)
{
#ifdef Q_OS_LINUX
    ucred cred{};
    socklen_t length = sizeof(cred);
    const int fd = int(socket.socketDescriptor());
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && cred.uid == ::geteuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(int(socket.socketDescriptor()), &uid, &gid) == 0 && uid == ::geteuid();
#else
    Q_UNUSED(socket);
    return true;   // the pipe is made for this user alone (UserAccessOption)
#endif
}

}   // namespace

QByteArray HandOverMessage(const QStringList &names)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out << names;
    QByteArray framed;
    QDataStream size(&framed, QIODevice::WriteOnly);
    size << quint32(body.size());
    return framed + body;
}

bool IsPrivateFolder(const QString &dir)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    return !dir.isEmpty() && ::lstat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
#else
    return QFileInfo(dir).isDir();
#endif
}

QString InstanceRuntimeDir()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(runtime))
        return runtime;
    const QString own = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return IsPrivateFolder(own) ? own : QString();
}

QString InstanceServerName()
{
    const QString runtime = InstanceRuntimeDir();
    if (runtime.isEmpty())
        return {};
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    return QDir(runtime).filePath(QStringLiteral("tavrin-%1-%2").arg(user, display));
}

QStringList AbsoluteNames(const QStringList &args)
{
    QStringList names;
    for (const QString &arg : args) {
        if (!arg.isEmpty())
            names << QFileInfo(arg).absoluteFilePath();
    }
    return names;
}

TInstanceHandOver::TInstanceHandOver(const QString &serverName, QObject *parent) : QObject(parent), m_name(serverName)
{}

TInstanceHandOver::~TInstanceHandOver() = default;

bool TInstanceHandOver::HandOver(const QStringList &names, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs) || !peerIsThisUser(socket))
        return false;
    socket.write(HandOverMessage(names));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.read(1) == QByteArray(1, Taken);
}

bool TInstanceHandOver::TakeLeadOrHandOver(const QStringList &names, const std::function<void()> &waiting)
{
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(m_name + QStringLiteral(".lock"));
        m_lock->setStaleLockTime(0);   // only a program that has ended leaves a stale lock
    }
    bool told = false;
    const auto tell = [&] {
        if (!told && waiting)
            waiting();
        told = true;
    };
    for (bool first = true;; first = false) {
        // Later rounds wait here: for the first to listen, to take the names, or to end.
        if (m_lock->tryLock(first ? 0 : WaitStepMs)) {
            Listen();   // failing, this program still works, only without taking later starts' files
            return true;
        }
        // No lock can be made at all: a window of its own, leaving the socket alone.
        if (m_lock->error() != QLockFile::LockFailedError)
            return true;
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (!socket.waitForConnected(WaitStepMs) || !peerIsThisUser(socket)) {
            tell();
            continue;
        }
        socket.write(HandOverMessage(names));
        // Sent once and answered when the first reads it: a busy or stopped program takes the
        // names when it runs again, and never twice.
        while (socket.state() == QLocalSocket::ConnectedState && socket.bytesAvailable() < 1) {
            const bool moved = socket.bytesToWrite() > 0 ? socket.waitForBytesWritten(WaitStepMs)
                                                         : socket.waitForReadyRead(WaitStepMs);
            if (!moved && socket.state() == QLocalSocket::ConnectedState)
                tell();
        }
        if (socket.read(1) == QByteArray(1, Taken))
            return false;
    }
}

bool TInstanceHandOver::Listen()
{
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        m_server->setMaxPendingConnections(MostConnections);
        connect(m_server, &QLocalServer::newConnection, this, &TInstanceHandOver::takeConnections);
    }
    if (m_server->isListening() || m_server->listen(m_name))
        return true;
    // Nobody answered on the name (the caller's HandOver failed): what is left is a crashed
    // program's socket.
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalServer::removeServer(m_name);
    return m_server->listen(m_name);
}

void TInstanceHandOver::takeConnections()
{
    while (m_open < MostConnections) {
        QLocalSocket *socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        if (!peerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_open;
        socket->setReadBufferSize(qint64(sizeof(quint32)) + LargestMessage);
        connect(socket, &QObject::destroyed, this, [this] {
            --m_open;
            takeConnections();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrame(socket); });
        QTimer::singleShot(ReadTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        readFrame(socket);
    }
}

void TInstanceHandOver::readFrame(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < qint64(sizeof(quint32)))
        return;
    quint32 size = 0;
    QDataStream header(socket->peek(sizeof(quint32)));
    header >> size;
    if (size > LargestMessage) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (socket->bytesAvailable() < qint64(sizeof(quint32) + size))
        return;
    socket->skip(sizeof(quint32));
    QStringList names;
    QDataStream in(socket->read(size));
    in >> names;
    if (in.status() != QDataStream::Ok) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->write(QByteArray(1, Taken));
    socket->disconnectFromServer();
    emit namesReceived(names);
}
