#pragma once
// Reading the encoder's progress from its output and turning it into what the progress
// display shows: status line, bar position, captions, output box.
#include "conversion/RunState.h"

#include <QString>
#include <QStringList>

struct TEncoderProgress {
    // An entry "Multiple frames in a packet from stream..." was found: the display is left
    // as it is for this line.
    bool Blocked = false;
    qint32 Frame = 0;
    QString Speed;   // frames per second as the encoder printed it; empty when unknown
};

// Scans the lines from last to first; the earliest parsable "frame= ... fps= ..." entry wins.
TEncoderProgress ParseEncoderProgress(const QStringList &lines);

// frame * 100 / total rounded to the nearest integer (ties to even), clamped to 0..100;
// 0 when total is 0.
qint32 ProgressPercent(qint64 frame, quint32 total);

// The frame count of the first video stream, 0 when there is none.
quint32 TotalFrames(const TVideoFileInfo &info);

// "Converting file: 2 / 3 (pass 1)  ::::  Speed: 25 frames/sec  ::::  Frame: 150 / ~600  ::::  Complete: 25 %"
QString ProgressStatusLine(const TRunState &state, const TEncoderProgress &progress,
                           quint32 total, qint32 percent);

// Everything one encoder line changes on the display.
struct TProgressView {
    bool Changed = false;      // false: leave status, bar, captions and output box alone
    QString Status;
    qint32 Percent = 0;
    qint32 BarPosition = -1;   // -1: leave the bar where it is
    QString AppTitle;          // empty: unchanged
    QString Caption;           // window caption; empty: unchanged
    QString OutputText;        // what the output box shows
};

// The display after a completed encoder line. Unless the output is hidden, the state's
// EncoderOutput is filtered first (so the caller's list changes).
TProgressView EncoderLineView(TRunState &state, bool outputHidden);

// Time left when percent of the work took elapsedMs, assuming the same pace; -1 while nothing
// is done yet.
qint64 EstimateRemainingMs(qint32 percent, qint64 elapsedMs);
// A time left as "m:ss" or "h:mm:ss"; "?" when unknown (negative).
QString FormatTimeLeft(qint64 ms);

// The output lines as one text for a text box.
QString JoinOutputLines(const QStringList &lines);
