#include "core/platform/Platform.h"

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

}   // namespace

IPlatform &Platform()
{
    return installed ? *installed : systemPlatform();
}
void SetPlatform(IPlatform *p)
{
    installed = p;
}

bool TSystemPlatform::OpenUrl(const QUrl &url)
{
    return startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

bool TSystemPlatform::OpenFile(const QString &path, const QString &workDir)
{
    return startDetached(QStringLiteral("xdg-open"), {path}, workDir);
}

bool TSystemPlatform::ShowInFileManager(const QString &)
{
    // Selecting an item needs the desktop's file manager over D-Bus; the desktop program's
    // platform does that. Here the caller falls back to opening the folder.
    return false;
}

QString TSystemPlatform::DesktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

bool TSystemPlatform::Notify(const QString &, const QString &)
{
    return false;
}

bool TSystemPlatform::PowerOff()
{
    // Success only when systemctl says so: a refused request must not look like a shutdown.
    if (QStandardPaths::findExecutable(QStringLiteral("systemctl")).isEmpty())
        return false;
    QProcess p;
    p.start(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool ExploreFile(const QString &dir, const QString &fullFileName)
{
    if (QFileInfo(fullFileName).isFile() && Platform().ShowInFileManager(fullFileName))
        return true;
    return Platform().OpenUrl(QUrl::fromLocalFile(dir));
}
