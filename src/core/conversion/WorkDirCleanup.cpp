/*
 * Deletes the known two-pass log files from the log directory, or from the run directory when none
 * is given, then tries to remove the log directory.
 */
#include "core/conversion/WorkDirCleanup.h"

#include "core/conversion/OutputFiles.h"

#include <QDir>
#include <QFileInfo>

const QStringList &PassLogFileNames()
{
    static const QStringList names = {
        QStringLiteral("ffmpeg2pass-0.log"),
        QStringLiteral("x264_2pass.log.temp"),
        QStringLiteral("x264_2pass.log.mbtree.temp"),
        QStringLiteral("x264_2pass.log"),
        QStringLiteral("x264_2pass.log.mbtree"),
        QStringLiteral("ffmpeg2pass-0.log.mbtree"),
        QStringLiteral("xvidff.iG2Kb7"),
    };
    return names;
}

void ClearLogs(const QString &logDir, const QString &runDir)
{
    // A given logDir takes precedence; runDir is used only when logDir is empty.
    const QString dir = logDir.isEmpty() ? runDir : logDir;
    // An empty directory name would make the names relative to wherever we happen to be.
    if (dir.isEmpty())
        return;
    for (const QString &name : PassLogFileNames()) {
        const QString path = QDir(dir).filePath(name);
        // Only regular files are deleted, so a directory bearing one of these names stays.
        if (QFileInfo(path).isFile())
            DeleteFileForced(path);
    }
    // runDir is never removed; rmdir leaves logDir in place when anything else remains in it.
    if (!logDir.isEmpty() && QFileInfo(logDir).isDir())
        QDir().rmdir(logDir);
}
