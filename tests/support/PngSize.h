#pragma once
// The width and height a PNG file states in its header; {0, 0} for anything else.
#include "support/TestSupport.h"

#include <QSize>
#include <QtEndian>

namespace testsupport {

inline QSize pngSize(const QString &file)
{
    const QByteArray png = readFile(file);
    // The signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
    if (png.size() < 24 || !png.startsWith("\x89PNG\r\n\x1a\n") || png.mid(12, 4) != "IHDR")
        return {};
    return {int(qFromBigEndian<quint32>(png.constData() + 16)), int(qFromBigEndian<quint32>(png.constData() + 20))};
}

}   // namespace testsupport
