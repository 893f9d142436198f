#pragma once
// The desktop program's platform: the desktop services open files, folders and web
// addresses; the rest is the system's own.
#include "platform/Platform.h"

class TDesktopPlatform : public TSystemPlatform
{
public:
    bool OpenUrl(const QUrl &url) override;
    bool OpenFile(const QString &path, const QString &workDir) override;
};
