/*
 * Computes a file's CRC-32 with zlib, reading it in fixed blocks after rejecting anything that is
 * not a regular file, and formats the value for reports.
 */
#include "core/reports/FileCrc32.h"

#include "core/app/AppText.h"
#include "core/app/RegularFile.h"
#include "core/lang/AppStrings.h"

#include <QFile>
#include <zlib.h>

bool FileCrc32(const QString &fileName, quint32 &crc, QString &errorText)
{
    constexpr qint64 BlockSize = 51200;
    QFile file(fileName);
    // The file's own error text comes first; the translated cannot-read message is used when the
    // file gives none.
    const auto fail = [&] {
        errorText = file.errorString();
        if (errorText.isEmpty())
            errorText = FormatMessageText(AppStrings().Main.CantRead, fileName);
        return false;
    };
    if (const QString why = NotRegularFileReason(fileName); !why.isEmpty()) {
        errorText = why;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
        return fail();
    // crc32 called with a null buffer returns the initial value, and each block then continues the
    // running checksum.
    uLong value = crc32(0L, Z_NULL, 0);
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(block.data(), BlockSize);
        if (n < 0)
            return fail();
        if (n == 0)
            break;
        value = crc32(value, reinterpret_cast<const Bytef *>(block.constData()), uInt(n));
    }
    crc = quint32(value);
    return true;
}

QString Crc32Text(quint32 crc)
{
    return QLatin1Char('$') + QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}
