/*
 * Chooses between a MediaInfo-only reading and the full FFmpeg probe, and decides whether an
 * analysis kept with a file-list row can still be used. Both apply the same sufficiency test to
 * the first video stream.
 */
#include "core/media/ConversionAnalysis.h"

#include "core/media/FFmpegProbe.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

bool firstVideoSuffices(const TFileSummary &info, const TVideoStreamInfo &first)
{
    return info.NumberOfVideoStreams > 0 && first.Bitrate > 0 && first.FPS > 0;
}

}   // namespace

bool MediaInfoSuffices(const TVideoFileInfo &info)
{
    return firstVideoSuffices(info, info.VideoStreams[0]);
}

bool MediaInfoSuffices(const TCompactFileInfo &info)
{
    // value(0) gives a default stream when the list is empty; its zero bitrate fails the test.
    return firstVideoSuffices(info, info.VideoStreams.value(0));
}

TVideoFileInfo &AnalyseForConversion(TVideoFileInfo &rec, const QString &fileName, const QString &ffmpeg,
                                     const QString &libraryPath, bool needStreamNumbers)
{
    // MediaInfo alone is tried only when no stream numbers are needed, a library path is given and
    // the file exists; otherwise, or when its answer falls short, the full probe starts over on
    // rec.
    if (!needStreamNumbers && !libraryPath.isEmpty() && QFileInfo(fileName).isFile()) {
        ClearVideoFileInfo(rec);
        rec.FileName = fileName;
        rec.FileSize = MediaFileSize(fileName);
        ReadMediaInfo(fileName, libraryPath, rec);
        if (MediaInfoSuffices(rec))
            return rec;
    }
    return ProbeVideoFile(rec, fileName, ffmpeg, libraryPath);
}

TStoredAnalysis StoreAnalysis(const TVideoFileInfo &info, const QString &fileName, bool withFFmpegReport, bool withText)
{
    const QFileInfo fi(fileName);
    return TStoredAnalysis{CompactFileInfo(info),
                           fi.size(),
                           fi.lastModified().toMSecsSinceEpoch(),
                           withFFmpegReport,
                           withText ? info.MediaInfoFull : QString(),
                           withText};
}

bool StoredAnalysisFits(const TStoredAnalysis &stored, const QString &fileName, bool needStreamNumbers)
{
    const QFileInfo fi(fileName);
    if (!fi.isFile() || fi.size() != stored.Size || fi.lastModified().toMSecsSinceEpoch() != stored.ModifiedMs)
        return false;
    if (stored.Compact.ProbeTimedOut)   // asked again: the stall may have passed
        return false;
    // An analysis with FFmpeg's report serves any command; a MediaInfo-only one serves one only
    // when it suffices and no stream numbers are needed.
    return stored.WithFFmpegReport || (MediaInfoSuffices(stored.Compact) && !needStreamNumbers);
}
