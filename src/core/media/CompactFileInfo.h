#pragma once
// The analysis as a row of the file list keeps it: the file's summary and only the stream
// records and FFmpeg stream lines the file has, without the library's text report. A long
// list holds one per row, so it costs what the file holds, not every slot of TVideoFileInfo.
#include "core/media/VideoFileInfo.h"

#include <QList>

struct TCompactFileInfo : TFileSummary {
    QList<TSTreamInfoStr> StreamsStr;       // the entries up to the last one in use
    QList<TVideoStreamInfo> VideoStreams;   // likewise
    QList<TAudioStreamInfo> AudioStreams;   // likewise
};

// Keeps every entry of info up to the last one that differs from an empty entry; the text
// report is left out.
TCompactFileInfo CompactFileInfo(const TVideoFileInfo &info);
// The record again, equal to the one compacted apart from MediaInfoFull, which is mediaInfoText.
TVideoFileInfo FullFileInfo(const TCompactFileInfo &compact, const QString &mediaInfoText = {});
