#pragma once
// The analysis a conversion needs, with as little work as the file allows: MediaInfo alone
// when it tells what the command needs, FFmpeg's report on the input as well otherwise.
#include "core/media/CompactFileInfo.h"

// MediaInfo's answer is enough for a command: a first video stream with bitrate and frame
// rate. The Quick and Full intake use the same rule.
bool MediaInfoSuffices(const TVideoFileInfo &info);
bool MediaInfoSuffices(const TCompactFileInfo &info);

// Fills rec afresh. needStreamNumbers: the command names streams by FFmpeg's numbering (an
// audio track chosen by index), which only FFmpeg's report gives.
TVideoFileInfo &AnalyseForConversion(TVideoFileInfo &rec, const QString &fileName, const QString &ffmpeg,
                                     const QString &libraryPath, bool needStreamNumbers);

// An analysis kept with the file list's row, and the file's size and time stamp it was made at.
struct TStoredAnalysis {
    TCompactFileInfo Compact;
    qint64 Size = -1;
    qint64 ModifiedMs = 0;
    bool WithFFmpegReport = false;   // FFmpeg's report went into it, not MediaInfo alone
    // The library's text report, kept only by the selected file's analysis (a row's would
    // cost more than the rest of it).
    QString MediaInfoText;
    bool WithMediaInfoText = false;   // MediaInfoText was asked of the library
    // The analysis as the command builder and the windows read it.
    TVideoFileInfo Info() const { return FullFileInfo(Compact, MediaInfoText); }
};
// withText: info's MediaInfoFull is kept too.
TStoredAnalysis StoreAnalysis(const TVideoFileInfo &info, const QString &fileName, bool withFFmpegReport,
                              bool withText = false);
// The stored analysis still describes the file (same size and time stamp) and holds what the
// command needs.
bool StoredAnalysisFits(const TStoredAnalysis &stored, const QString &fileName, bool needStreamNumbers);
