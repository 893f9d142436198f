#pragma once
// The analysis a conversion needs, with as little work as the file allows: MediaInfo alone
// when it tells what the command needs, FFmpeg's report on the input as well otherwise.
#include "core/media/VideoFileInfo.h"

// MediaInfo's answer is enough for a command: a first video stream with bitrate and frame
// rate. The Quick and Full intake use the same rule.
bool MediaInfoSuffices(const TVideoFileInfo &info);

// Fills rec afresh. needStreamNumbers: the command names streams by FFmpeg's numbering (an
// audio track chosen by index), which only FFmpeg's report gives.
TVideoFileInfo &AnalyseForConversion(TVideoFileInfo &rec, const QString &fileName, const QString &ffmpeg,
                                     const QString &libraryPath, bool needStreamNumbers);

// An analysis kept with the file list's row, and the file's size and time stamp it was made at.
struct TStoredAnalysis {
    TVideoFileInfo Info;
    qint64 Size = -1;
    qint64 ModifiedMs = 0;
    bool WithFFmpegReport = false;   // FFmpeg's report went into it, not MediaInfo alone
};
TStoredAnalysis StoreAnalysis(const TVideoFileInfo &info, const QString &fileName, bool withFFmpegReport);
// The stored analysis still describes the file (same size and time stamp) and holds what the
// command needs.
bool StoredAnalysisFits(const TStoredAnalysis &stored, const QString &fileName, bool needStreamNumbers);
