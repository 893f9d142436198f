#include "core/media/ConversionAnalysis.h"

#include "core/media/FFmpegProbe.h"

#include <QDateTime>
#include <QFileInfo>

bool MediaInfoSuffices(const TVideoFileInfo &info)
{
    return info.NumberOfVideoStreams > 0 && info.VideoStreams[0].Bitrate > 0 && info.VideoStreams[0].FPS > 0;
}

TVideoFileInfo &AnalyseForConversion(TVideoFileInfo &rec, const QString &fileName, const QString &ffmpeg,
                                     const QString &libraryPath, bool needStreamNumbers)
{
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

TStoredAnalysis StoreAnalysis(const TVideoFileInfo &info, const QString &fileName, bool withFFmpegReport)
{
    const QFileInfo fi(fileName);
    return TStoredAnalysis{info, fi.size(), fi.lastModified().toMSecsSinceEpoch(), withFFmpegReport};
}

bool StoredAnalysisFits(const TStoredAnalysis &stored, const QString &fileName, bool needStreamNumbers)
{
    const QFileInfo fi(fileName);
    if (!fi.isFile() || fi.size() != stored.Size || fi.lastModified().toMSecsSinceEpoch() != stored.ModifiedMs)
        return false;
    if (stored.Info.ProbeTimedOut)   // asked again: the stall may have passed
        return false;
    return stored.WithFFmpegReport || (MediaInfoSuffices(stored.Info) && !needStreamNumbers);
}
