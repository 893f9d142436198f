#include "main/DesktopPlatform.h"

#include <QDesktopServices>

bool TDesktopPlatform::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool TDesktopPlatform::OpenFile(const QString &path, const QString &)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
