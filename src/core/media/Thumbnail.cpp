#include "core/media/Thumbnail.h"

#include "core/app/HiddenFile.h"
#include "core/app/WriteFailure.h"
#include "core/lang/AppStrings.h"
#include "core/media/FFmpegFileArgument.h"
#include "core/media/FFmpegProbe.h"
#include "core/process/ChildProcess.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>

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

namespace {

// durationMs unknown (0 or less): FFmpeg is asked for it, and seekAt gets it.
bool makePicture(const QString &ffmpeg, const QString &file, qint64 durationMs,
                 const std::function<qint64(qint64)> &seekAt, int width, const QString &pngFile, QString *error)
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
    // The picture is written as every file of ours is (see HiddenFile): never over the clip
    // or anything but a regular file, whole or not at all; a failure says why at once.
    const auto cannotWrite = [&](const QString &why) {
        *error = CannotWriteText(pngFile, why);
        return false;
    };
    THiddenFile part;
    if (QString why; !part.Create(pngFile, &why, {file}))
        return cannotWrite(why);
    if (durationMs <= 0) {
        TVideoFileInfo info;
        ProbeVideoFile(info, file, ffmpeg, QString());
        if (info.NumberOfVideoStreams == 0) {
            *error = AppStrings().Main.Status_NotAVideo;
            return false;
        }
        durationMs = qint64(info.Duration);
    }
    // A seek past the last frame (a duration the file overstates) still gets the first one.
    for (const qint64 seekMs : {seekAt(durationMs), qint64(0)}) {
        TChildProcess child;
        child.SetLowPriority(true);
        child.SetTimeLimit(ThumbnailTimeLimitMs);
        try {
            child.Start(ffmpeg, ThumbnailArguments(file, seekMs, width, part.TempName()));
        } catch (const TConsoleStartError &e) {
            *error = e.Message();
            return false;
        }
        const quint32 code = child.WaitForFinished();
        if (QString why; code == 0 && IsWholePng(part.TempName()))
            return part.Commit(&why) || cannotWrite(why);
        *error = child.TimedOut() ? QStringLiteral("FFmpeg took too long") : child.Output().LastWords();
        if (error->isEmpty())
            *error = QStringLiteral("FFmpeg gave no picture");
        if (seekMs == 0 || child.TimedOut())
            break;
    }
    return false;
}

}   // namespace

bool MakeThumbnail(const QString &ffmpeg, const QString &file, qint64 durationMs, int width, const QString &pngFile,
                   QString *error)
{
    return makePicture(ffmpeg, file, durationMs, ThumbnailSeekMs, width, pngFile, error);
}

bool MakeFramePicture(const QString &ffmpeg, const QString &file, qint64 seekMs, int width, const QString &pngFile,
                      QString *error)
{
    // The duration only serves to choose the time, which is chosen already.
    return makePicture(
        ffmpeg, file, std::max<qint64>(1, seekMs), [seekMs](qint64) { return seekMs; }, width, pngFile, error);
}

bool IsWholePng(const QString &file)
{
    // The signature first, the end chunk last: a file cut short lacks the end.
    static const QByteArray start("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray end("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    QFile png(file);
    if (!png.open(QIODevice::ReadOnly) || png.size() < start.size() + end.size() || png.read(8) != start)
        return false;
    return png.seek(png.size() - end.size()) && png.read(end.size()) == end;
}
