#pragma once
// The desktop program's platform: the desktop services open files, folders and web
// addresses; the file manager, notifications and power off are asked over D-Bus, the rest is the system's own.
#include "core/platform/Platform.h"

class TDesktopPlatform : public TSystemPlatform
{
public:
    bool OpenUrl(const QUrl &url) override;
    bool OpenFile(const QString &path, const QString &workDir) override;
    // org.freedesktop.FileManager1.ShowItems on the session bus.
    bool ShowInFileManager(const QString &path) override;
    // org.freedesktop.Notifications.Notify on the session bus; the answer is not waited for.
    bool Notify(const QString &title, const QString &body) override;
    // org.freedesktop.login1.Manager.PowerOff on the system bus; when that is refused or
    // missing, `systemctl poweroff`.
    bool PowerOff() override;
};
