#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

IPlatform *installed = nullptr;

TSystemPlatform &systemPlatform()
{
    static TSystemPlatform p;
    return p;
}

bool startDetached(const QString &program, const QStringList &args, const QString &workDir = {})
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return false;
    return QProcess::startDetached(program, args, workDir);
}

} // namespace

IPlatform &Platform() { return installed ? *installed : systemPlatform(); }
void SetPlatform(IPlatform *p) { installed = p; }

bool TSystemPlatform::OpenUrl(const QUrl &url)
{
    return startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

bool TSystemPlatform::OpenFile(const QString &path, const QString &workDir)
{
    return startDetached(QStringLiteral("xdg-open"), {path}, workDir);
}

bool TSystemPlatform::ShowInFileManager(const QString &path)
{
    // The freedesktop file-manager interface; its argument is a list of file URLs.
    const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    return startDetached(QStringLiteral("dbus-send"),
                         {QStringLiteral("--session"), QStringLiteral("--dest=org.freedesktop.FileManager1"),
                          QStringLiteral("--type=method_call"), QStringLiteral("/org/freedesktop/FileManager1"),
                          QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
                          QStringLiteral("array:string:") + uri, QStringLiteral("string:")});
}

QString TSystemPlatform::DesktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

bool TSystemPlatform::PowerOff()
{
    if (startDetached(QStringLiteral("dbus-send"),
                      {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                       QStringLiteral("--dest=org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager.PowerOff"), QStringLiteral("boolean:true")}))
        return true;
    return startDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
}

bool ExploreFile(const QString &dir, const QString &fullFileName)
{
    if (QFileInfo(fullFileName).isFile() && Platform().ShowInFileManager(fullFileName))
        return true;
    return Platform().OpenUrl(QUrl::fromLocalFile(dir));
}
