#include "main/DesktopPlatform.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>

namespace {

// A call that waits for its answer (a short while: a missing service must not freeze the
// window); true when the service answered without an error.
bool callAndWait(const QDBusConnection &bus, QDBusMessage message, int timeoutMs)
{
    if (!bus.isConnected())
        return false;
    return bus.call(message, QDBus::Block, timeoutMs).type() == QDBusMessage::ReplyMessage;
}

} // namespace

bool TDesktopPlatform::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool TDesktopPlatform::OpenFile(const QString &path, const QString &)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool TDesktopPlatform::ShowInFileManager(const QString &path)
{
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    m << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    return callAndWait(QDBusConnection::sessionBus(), m, 2000);
}

bool TDesktopPlatform::PowerOff()
{
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    m << true;   // interactive: the system may ask for authorisation
    if (callAndWait(QDBusConnection::systemBus(), m, 30000))
        return true;
    return TSystemPlatform::PowerOff();
}
