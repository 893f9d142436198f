#pragma once
// Bounds-checked reads of little- and big-endian numbers from file headers.
#include <QByteArray>
#include <QFile>
#include <QtEndian>

// Reads exactly len bytes at offset; false on a short read or a bad offset.
inline bool ReadExactly(QFile &file, qint64 offset, qint64 len, QByteArray &out)
{
    // Checked against the size first: a header's count times entry size can ask for
    // hundreds of megabytes that a short file never holds.
    const qint64 size = file.size();
    if (offset < 0 || len < 0 || offset > size || len > size - offset || !file.seek(offset))
        return false;
    out = file.read(len);
    return out.size() == len;
}

// A number at offset of bytes; 0 when it does not fit.
template <typename T>
inline T ReadNumber(const QByteArray &bytes, qsizetype offset, bool bigEndian = false)
{
    if (offset < 0 || offset + qsizetype(sizeof(T)) > bytes.size())
        return 0;
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData()) + offset;
    return bigEndian ? qFromBigEndian<T>(p) : qFromLittleEndian<T>(p);
}

inline quint16 LittleU16(const QByteArray &b, qsizetype at)
{
    return ReadNumber<quint16>(b, at);
}
inline quint32 LittleU32(const QByteArray &b, qsizetype at)
{
    return ReadNumber<quint32>(b, at);
}
