/*
 * Gives the FourCC tags for the tag choice, read from the data file when it exists, else the
 * built-in list.
 */
#include "core/encoder/FourccList.h"

#include "core/app/TextFile.h"

#include <QFileInfo>
#include <QRegularExpression>

QStringList BuiltInFourccTags()
{
    return {"DIV3", "DIV4", "DIV5", "DIVX", "DX50", "DivX", "FMP4", "M4S2", "MPG4", "X264", "XVID"};
}

QStringList LoadFourccTags(const QString &fourccTagsFile)
{
    // A missing path or a folder gives the built-in tags; an existing file with no usable lines
    // gives an empty list instead.
    if (!QFileInfo(fourccTagsFile).isFile())
        return BuiltInFourccTags();
    QStringList tags;
    const QStringList lines = SplitTextLines(ReadTextFile(fourccTagsFile));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // A tab separates the description as a blank does.
        const qsizetype blank = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        if (blank < 0)
            continue;
        const QString tag = line.left(blank).trimmed();
        // A line counts as a comment only when its first word starts with "//".
        if (tag.startsWith(QLatin1String("//")))
            continue;
        tags << tag;
    }
    return tags;
}
