#include "ui/main/DesktopPlatform.h"

#include "core/app/AppText.h"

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

}   // namespace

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

bool TDesktopPlatform::Notify(const QString &title, const QString &body)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // app name, replaces id, icon, summary, body, actions, hints, timeout (-1: the server's)
    m << QString::fromLatin1(ProductName) << uint(0) << QStringLiteral(TAVRIN_APP_ID) << title << body << QStringList()
      << QVariantMap() << qint32(-1);
    // Sent without waiting: a missing service only produces an error reply nobody reads.
    return bus.send(m);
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
