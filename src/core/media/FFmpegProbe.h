#pragma once
// The full analysis of one input file: FFmpeg's report on the input, then MediaInfo over it.
#include "core/media/VideoFileInfo.h"

#include <QStringList>

// FFmpeg is killed when it has not finished its report within this time.
constexpr int ProbeTimeoutMs = 30000;
// What the user is told when that happened (Main.AnalysisTimedOut).
QString ProbeTimedOutText();

// Fills rec afresh (its previous content is discarded in every case); rec.ProbeTimedOut tells
// that FFmpeg was cut off, and what it printed until then is all the report holds. The MediaInfo pass
// uses libraryPath; the three-argument form uses AppParams.MediaInfoDll.
TVideoFileInfo &ProbeVideoFile(TVideoFileInfo &rec, const QString &fileName, const QString &ffmpeg,
                               const QString &libraryPath);
TVideoFileInfo &ProbeVideoFile(TVideoFileInfo &rec, const QString &fileName, const QString &ffmpeg);

// FFmpeg's "hh:mm:ss.xx" in seconds; 0 without a ":".
double ParseFFmpegTime(const QString &text);
// Appends the trimmed text before each separator (empty parts included), then the trimmed
// remainder when it is not empty. keepBrackets: a separator inside round brackets does not
// split (FFmpeg prints "yuv420p(tv, bt709, progressive)" as one part).
void SplitTrimmed(const QString &text, QChar separator, QStringList &out, bool keepBrackets = false);

// The header and stream passes over FFmpeg's report lines, without running anything.
void ParseFFmpegReport(const QStringList &lines, TVideoFileInfo &info);
