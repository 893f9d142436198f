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
    // The freedesktop file-manager interface; its argument is a list of file URLs. The call
    // waits for the answer, so a desktop without such a file manager reports failure.
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-send")).isEmpty())
        return false;
    const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    QProcess p;
    p.start(QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--reply-timeout=2000"),
             QStringLiteral("--dest=org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
             QStringLiteral("org.freedesktop.FileManager1.ShowItems"), QStringLiteral("array:string:") + uri,
             QStringLiteral("string:")});
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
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
