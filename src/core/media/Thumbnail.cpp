#include "core/media/Thumbnail.h"

#include "core/lang/AppStrings.h"
#include "core/media/FFmpegFileArgument.h"
#include "core/media/FFmpegProbe.h"
#include "core/process/ChildProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>

qint64 ThumbnailSeekMs(qint64 durationMs)
{
    return durationMs < ThumbnailShortClipMs ? 0 : durationMs / 10;
}

QStringList ThumbnailArguments(const QString &file, qint64 seekMs, int width, const QString &pngFile)
{
    QStringList args = {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-y")};
    // Before the input: FFmpeg seeks to the key frame before, then decodes up to the time.
    if (seekMs > 0)
        args << QStringLiteral("-ss") << QString::number(seekMs / 1000.0, 'f', 3);
    args << QStringLiteral("-i") << FFmpegFileArgument(file) << QStringLiteral("-map") << QStringLiteral("0:v:0")
         << QStringLiteral("-frames:v") << QStringLiteral("1");
    if (width > 0)
        args << QStringLiteral("-vf") << QStringLiteral("scale=%1:-2").arg(width);
    // One picture under the name as given: without -update a "%d" in it is a numbering pattern.
    args << QStringLiteral("-f") << QStringLiteral("image2") << QStringLiteral("-update") << QStringLiteral("1")
         << QStringLiteral("-c:v") << QStringLiteral("png") << FFmpegFileArgument(pngFile);
    return args;
}

bool MakeThumbnail(const QString &ffmpeg, const QString &file, qint64 durationMs, int width, const QString &pngFile,
                   QString *error)
{
    // The list's own words for a file that cannot give a picture.
    if (!QFileInfo(file).isFile()) {
        *error = QFileInfo::exists(file) ? AppStrings().Main.Status_NotAVideo : AppStrings().Main.Status_Missing;
        return false;
    }
    // Without FFmpeg the probe below would call every file "Not a video".
    if (!QFileInfo(ffmpeg).isExecutable()) {
        // The message's first line; the table writes its line breaks as "\n".
        *error = AppStrings().Main.FFmpegNotExists_Linux.section(QStringLiteral("\\n"), 0, 0);
        return false;
    }
    if (durationMs <= 0) {
        TVideoFileInfo info;
        ProbeVideoFile(info, file, ffmpeg, QString());
        if (info.NumberOfVideoStreams == 0) {
            *error = AppStrings().Main.Status_NotAVideo;
            return false;
        }
        durationMs = qint64(info.Duration);
    }
    // FFmpeg creates a hidden file beside the destination (its mode following the umask), which
    // then takes the destination's place at once: nobody sees half a picture, and a failed run
    // leaves the old one.
    const QFileInfo target(pngFile);
    const QString part = QStringLiteral("%1/.%2.%3.png")
                             .arg(target.absolutePath(), target.fileName())
                             .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    // A seek past the last frame (a duration the file overstates) still gets the first one.
    for (const qint64 seekMs : {ThumbnailSeekMs(durationMs), qint64(0)}) {
        TChildProcess child;
        child.SetLowPriority(true);
        child.SetTimeLimit(ThumbnailTimeLimitMs);
        try {
            child.Start(ffmpeg, ThumbnailArguments(file, seekMs, width, part));
        } catch (const TConsoleStartError &e) {
            *error = e.Message();
            return false;
        }
        const quint32 code = child.WaitForFinished();
        QFile made(part);
        if (code == 0 && made.open(QIODevice::ReadOnly) && made.read(4) == "\x89PNG") {
            made.close();
            if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(pngFile).constData()) == 0)
                return true;
            *error = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        *error = child.TimedOut() ? QStringLiteral("FFmpeg took too long") : child.Output().LastWords();
        if (error->isEmpty())
            *error = QStringLiteral("FFmpeg gave no picture");
        if (seekMs == 0 || child.TimedOut())
            break;
    }
    QFile::remove(part);
    return false;
}
