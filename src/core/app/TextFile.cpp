/*
 * Converts whole text files between bytes and QString and inspects their line breaks. ReadTextFile
 * refuses anything but a regular file, then DecodeTextBytes picks a decoder from a byte-order
 * mark. Without a mark it tries strict UTF-8 and falls back to the table-driven Windows-1252
 * decode. WriteTextFileAtomic encodes the text as UTF-8 and hands it to WriteBytesAtomic, which
 * fills a THiddenFile beside the target, syncs it and only then calls Commit.
 */
#include "core/app/TextFile.h"

#include "core/app/HiddenFile.h"
#include "core/app/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes map to
// the C1 controls as Windows itself does.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        // Bytes 0x80..0x9F are looked up at index b - 0x80 (0x80 gives 0, 0x9F gives 31); every
        // other byte becomes its own code point, as in Latin-1.
        const auto b = quint8(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder(bytes);
}

}   // namespace

QString DecodeTextBytes(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));

    // Without a mark, one invalid sequence anywhere sets hasError and the whole file is decoded
    // again as Windows-1252, so a file is never read as part one encoding and part the other.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

QString ReadTextFile(const QString &path, bool *ok)
{
    QFile file(path);
    // The regular-file check runs before open, so a folder or device is refused, and *ok is then
    // false just as for a failed open.
    const bool opened = NotRegularFileReason(path).isEmpty() && file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    if (!opened)
        return {};
    return DecodeTextBytes(file.readAll());
}

bool WriteBytesAtomic(const QString &path, const QByteArray &bytes, QString *why, const QStringList &kept)
{
    // What a killed program of ours left beside it goes first (its settings, lists, caches).
    RemoveLeftoverHiddenFiles(QFileInfo(path).path());
    THiddenFile file;
    if (!file.Create(path, why, kept))
        return false;
    // write may take only part of the buffer, so the loop resumes at done, and EINTR retries the
    // same call.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(file.Handle(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A zero return would loop forever, so it is reported as ENOSPC; errno is read only when
        // the call returned -1.
        if (n <= 0) {
            if (why)
                *why = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            return false;
        }
        done += n;
    }
    // On the disk before it takes the name: a crash right after leaves the old file or the new.
    if (::fsync(file.Handle()) != 0 && errno != EINVAL) {
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return file.Commit(why);
}

bool WriteTextFileAtomic(const QString &path, const QString &text, QString *why, const QStringList &kept)
{
    return WriteBytesAtomic(path, text.toUtf8(), why, kept);
}

QStringList SplitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // Example: "a\r\nb\rc" gives "a", "b", "c"; at a CR followed by LF, i skips the LF so the pair
    // ends only one line.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // A final break leaves start == n, so nothing is added; "a\n\n" still gives "a" and one empty
    // line.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString DetectLineBreak(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n')
            return QStringLiteral("\n");
        if (text.at(i) == u'\r')
            return (i + 1 < text.size() && text.at(i + 1) == u'\n') ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}
