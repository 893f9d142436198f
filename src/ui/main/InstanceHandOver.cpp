#include "ui/main/InstanceHandOver.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// A hand-over is a 32-bit length, the names as a QDataStream, and one byte back.
constexpr char Taken = '1';
constexpr quint32 LargestMessage = 64u << 20;

QByteArray message(const QStringList &names)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out << names;
    QByteArray framed;
    QDataStream size(&framed, QIODevice::WriteOnly);
    size << quint32(body.size());
    return framed + body;
}

}   // namespace

QString InstanceServerName()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    const QString name = QStringLiteral("tavrin-%1-%2").arg(user, display);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QFileInfo(runtime).isDir())
        return name;
    return QDir(runtime).filePath(name);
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

bool TInstanceHandOver::HandOver(const QStringList &names, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(message(names));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.read(1) == QByteArray(1, Taken);
}

bool TInstanceHandOver::Listen()
{
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &TInstanceHandOver::takeConnection);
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

void TInstanceHandOver::takeConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < qint64(sizeof(quint32)))
                return;
            quint32 size = 0;
            QDataStream header(socket->peek(sizeof(quint32)));
            header >> size;
            if (size > LargestMessage) {
                socket->abort();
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
                return;
            }
            socket->write(QByteArray(1, Taken));
            socket->disconnectFromServer();
            emit namesReceived(names);
        });
    }
}
