// The MediaInfo answer reader, fed from a table instead of the library. Each input line is
// "kind,number,Parameter=answer"; a question the table does not hold gets an empty answer.
#include "core/media/MediaInfoReader.h"

#include "fuzz/FuzzInput.h"

#include <QHash>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QHash<QString, QString> table;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            table.insert(line.left(eq), line.mid(eq + 1));
    }
    const TMediaInfoGet get = [&table](int kind, int number, const QString &parameter) {
        return table.value(QStringLiteral("%1,%2,%3").arg(kind).arg(number).arg(parameter));
    };
    TVideoFileInfo info;
    ReadMediaInfoAnswers(get, info);
    info.Duration = 8000;   // the second pass sees a duration FFmpeg found first
    ReadMediaInfoAnswers(get, info);
    return 0;
}
