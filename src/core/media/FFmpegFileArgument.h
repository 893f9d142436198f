#pragma once
#include <QString>

// A file name as FFmpeg must get it to read it as a local file, whatever it holds
// (a leading "-", "pipe:", "http:"...): "file:" + name.
inline QString FFmpegFileArgument(const QString &fileName)
{
    return QStringLiteral("file:") + fileName;
}
