#include "core/conversion/ContainerCheck.h"

#include <QFile>
#include <QList>
#include <QtEndian>
#include <algorithm>

namespace {

// Headers read at most: far more than any real file has at its top level.
constexpr int MaxChunks = 100000;

struct TChunk {
    QByteArray Id;
    quint64 Size = 0;   // the whole chunk, header included
    QByteArray Form;    // the 4 bytes after the header (RIFF and LIST forms)
};

bool readAt(QFile &file, qint64 pos, char *buffer, qint64 length)
{
    return file.seek(pos) && file.read(buffer, length) == length;
}

bool mp4Complete(QFile &file)
{
    const quint64 size = quint64(file.size());
    quint64 pos = 0;
    bool index = false;
    for (int n = 0; pos < size; ++n) {
        char h[16];
        if (n == MaxChunks || size - pos < 8 || !readAt(file, qint64(pos), h, 8))
            return false;
        quint64 box = qFromBigEndian<quint32>(h);
        if (box == 1) {   // a 64-bit size follows the type
            if (size - pos < 16 || !readAt(file, qint64(pos + 8), h + 8, 8))
                return false;
            box = qFromBigEndian<quint64>(h + 8);
        } else if (box == 0) {   // the last box, reaching the end of the file
            box = size - pos;
        }
        if (box < 8 || box > size - pos)
            return false;
        index = index || QByteArrayView(h + 4, 4) == "moov";
        pos += box;
    }
    return index;
}

// The RIFF chunks from pos to end; false when one reaches past it.
bool riffChunks(QFile &file, quint64 pos, quint64 end, QList<TChunk> &chunks)
{
    while (pos < end) {
        char h[12];
        if (chunks.size() == MaxChunks || end - pos < 8 || !readAt(file, qint64(pos), h, 8))
            return false;
        TChunk c;
        c.Id = QByteArray(h, 4);
        const quint32 data = qFromLittleEndian<quint32>(h + 4);
        c.Size = 8 + quint64(data) + (data & 1);
        // The last chunk may leave its pad byte out.
        if (c.Size > end - pos && c.Size - 1 != end - pos)
            return false;
        if (data >= 4 && readAt(file, qint64(pos + 8), h + 8, 4))
            c.Form = QByteArray(h + 8, 4);
        chunks << c;
        pos += std::min(c.Size, end - pos);
    }
    return true;
}

bool aviComplete(QFile &file)
{
    const quint64 size = quint64(file.size());
    QList<TChunk> top;
    if (!riffChunks(file, 0, size, top) || top.isEmpty() || top[0].Id != "RIFF" || top[0].Form != "AVI ")
        return false;
    QList<TChunk> inner;
    if (!riffChunks(file, 12, std::min(top[0].Size, size), inner))
        return false;
    bool header = false, data = false;
    for (const TChunk &c : std::as_const(inner)) {
        header = header || (c.Id == "LIST" && c.Form == "hdrl");
        data = data || (c.Id == "LIST" && c.Form == "movi");
    }
    return header && data;
}

}   // namespace

bool ContainerComplete(const QString &fileName, TOutputFormat format)
{
    if (format != ofMP4 && format != ofAVI)
        return true;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return format == ofMP4 ? mp4Complete(file) : aviComplete(file);
}
