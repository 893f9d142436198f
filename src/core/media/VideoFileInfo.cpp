#include "core/media/VideoFileInfo.h"

#include <QFile>
#include <QFileInfo>

void ClearVideoFileInfo(TVideoFileInfo &info)
{
    info = TVideoFileInfo();
}

qint64 MediaFileSize(const QString &fileName)
{
    // Only regular files have a media size: a folder would make the library scan its content.
    const QFileInfo fi(fileName);
    if (fileName.isEmpty() || !fi.isFile())
        return 0;
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        return file.size();
    return fi.size();
}
