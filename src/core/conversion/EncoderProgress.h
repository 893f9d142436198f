#pragma once
// Reading the encoder's progress from its output, one line at a time, and turning it into what
// the progress display shows: status line, bar position, captions, output box.
#include "core/conversion/EncoderOutputFilter.h"
#include "core/conversion/EncoderProgressData.h"
#include "core/conversion/RunState.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <tuple>

// Reads a "frame= ... fps= ..." line: the frame when the text before "fps=" is a number, the
// speed when a space follows it, the output time from "time=" when it is a time (not "N/A",
// not negative). False, and progress unchanged, for any other line.
bool ParseProgressLine(const QString &line, TEncoderProgress &progress);

// Takes one completed encoder line into the pass's progress; looks at that line only.
void TakeEncoderLine(TEncoderProgress &progress, const QString &line);

// frame * 100 / total rounded to the nearest integer (ties to even), clamped to 0..100;
// 0 when total is 0.
qint32 ProgressPercent(qint64 frame, quint32 total);

// The frame count of the first video stream, 0 when there is none.
quint32 TotalFrames(const TVideoFileInfo &info);

// The percentage of a pass done: the output time against the input's duration, which holds
// whatever frame rate the output has; the frame against the input's frame count only when
// either is unknown. 0 while nothing tells.
qint32 PassPercent(const TEncoderProgress &progress, const TVideoFileInfo &info);

// The percentage of a file done: two passes share the file's time, each half of it.
qint32 FilePercentDone(qint32 passNo, bool twoPass, qint32 passPercent);

// "Converting file: 2 / 3 (pass 1)  ::::  Speed: 25 frames/sec  ::::  Frame: 150 / ~600  ::::  Complete: 25 %"
QString ProgressStatusLine(const TRunState &state, const TEncoderProgress &progress, quint32 total, qint32 percent);

// Everything one encoder line changes on the display.
struct TProgressView {
    bool Changed = false;   // false: leave status, bar, captions and output box alone
    qint32 Percent = 0;
    qint32 BarPosition = -1;   // -1: leave the bar where it is
    // The output box shows the kept output (else the waiting text). It follows the output
    // by the line's change: ChangedLine appended or put in place of the last entry, or the
    // last entry removed; a new Generation means the output started over.
    bool ShowOutput = false;
    TOutputChange OutputChange = TOutputChange::None;
    QString ChangedLine;
    quint32 Generation = 0;
};

// The display after a completed encoder line, from the state the line left (change: what the
// line did to the state's EncoderOutput).
TProgressView EncoderLineView(const TRunState &state, bool outputHidden, TOutputChange change);

// The texts shown for the state a line left, at percent (the view's): built apart from the
// view, as most lines (warnings) change none of them.
struct TProgressTexts {
    QString Status;
    QString AppTitle;   // empty: unchanged
    QString Caption;    // window caption; empty: unchanged
};
TProgressTexts ProgressTexts(const TRunState &state, qint32 percent);
// Several jobs: the status line and titles follow the batch, not the job that printed last.
// fileNo: the last file taken up; percent: the batch's share done.
TProgressTexts BatchProgressTexts(qint32 fileNo, qint32 fileCount, qint32 percent);

// The last texts made, made again only when something they show has changed: most lines of
// an encoder's output (warnings) move no progress.
class TProgressTextsKept
{
public:
    const TProgressTexts &For(const TRunState &state, qint32 percent);
    void Forget() { m_madeFrom.reset(); }   // e.g. the language changed

private:
    using Inputs = std::tuple<qint32, qint32, bool, bool, qint32, qint32, QString, quint32, qint32>;
    TProgressTexts m_texts;
    std::optional<Inputs> m_madeFrom;
};

// Time left when percent of the work took elapsedMs, assuming the same pace; -1 while nothing
// is done yet.
qint64 EstimateRemainingMs(qint32 percent, qint64 elapsedMs);
// The same for a share of the work done, 0..1.
qint64 EstimateRemainingMs(double done, qint64 elapsedMs);
// A time left as "m:ss" or "h:mm:ss"; "?" when unknown (negative).
QString FormatTimeLeft(qint64 ms);
// The whole seconds that text shows; -1 for "?".
qint64 TimeLeftSeconds(qint64 ms);

// The output lines as one text for a text box.
QString JoinOutputLines(const QStringList &lines);
