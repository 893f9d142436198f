#pragma once
// How far a batch has got and how long it and each of its files still need, at the pace so far.
// Files weigh by their input's duration, so one long clip among short ones does not throw the
// estimate off; a file not analysed yet weighs by its size until its duration is known. Failed
// and skipped files are no work. The run keeps one; every front end reads it.
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

class TBatchTimeLeft
{
public:
    // fileCount files, durations unknown, nothing done.
    explicit TBatchTimeLeft(qsizetype fileCount = 0);

    // fileNo is 1-based; numbers outside the batch are ignored.
    // The input's duration; 0 or less: unknown.
    void SetDuration(int fileNo, qint64 durationMs);
    // The share of the file done, 0..100 (a finished or failed file is 100).
    void SetFilePercent(int fileNo, qint32 percent);
    // The input's size in bytes: the weight of a file whose duration is not known yet.
    void SetSize(int fileNo, qint64 bytes);
    // The file needs no work (skipped, or failed): it no longer counts.
    void SetNoWork(int fileNo);

    // The share of the batch's work done, 0..1. A file whose duration is unknown weighs by its
    // size at the known files' duration per byte, else as much as the known ones on average;
    // while none is known, every file weighs the same.
    double Done() const;
    // The time left at the pace of the elapsedMs since the batch began; -1 while nothing is done.
    qint64 RemainingMs(qint64 elapsedMs) const;

    // The clocks: the batch's runs from Start, a file's from FileStarts.
    void Start();
    void FileStarts(int fileNo);
    bool FileStarted(int fileNo) const;
    // The time left of the batch (SteadyRemainingMs by the batch's clock) and of one file by
    // their clocks; -1 while unknown. The batch never needs less than the file being
    // converted that needs longest, as far as its figure may rise.
    qint64 RemainingMs() const;
    qint64 FileRemainingMs(int fileNo) const;

    // The batch's time left as shown, nowMs after Start: it counts down steadily. The pace is
    // a smoothed throughput (media time per second), and the figure rises only by as much as
    // files took beyond what was foreseen for them; a failed or skipped file lowers it.
    qint64 SteadyRemainingMs(qint64 nowMs) const;
    // FileStarts at a given time after Start (a recorded run).
    void FileStartsAt(int fileNo, qint64 atMs);
    // Throughput samples closer than this are merged; the average forgets with this time.
    static constexpr qint64 PaceStepMs = 250;
    static constexpr qint64 WarmUpMs = 2000;   // no figure before
    static constexpr double PaceMemoryMs = 20000;

private:
    struct File {
        qint64 DurationMs = 0;
        qint64 Size = 0;
        qint32 Percent = 0;
        bool NoWork = false;
        QElapsedTimer Clock;
        qint64 StartedAtMs = -1;             // after the batch's Start
        mutable qint64 ForeseenMs = -1;      // how long it was to take, once a pace was known
        mutable qint64 OverrunCounted = 0;   // time beyond ForeseenMs already allowed
    };
    struct Work {
        double Done = 0;
        double Total = 0;
        QList<double> Weights;    // per file
        bool MediaTime = false;   // the weights are durations, not a count of files
    };
    struct Steady {
        qint64 At = -1;   // the last throughput sample
        bool MediaTime = false;
        QList<qint32> Percents;   // per file, at the last sample
        double Pace = 0;          // work per ms; 0: not known yet
        qint64 Shown = -1;
        qint64 ShownAt = 0;
        double Allowance = 0;   // ms the figure may still rise by
    };
    File *file(int fileNo);
    const File *file(int fileNo) const;
    const Work &work() const;
    QList<File> m_files;
    QElapsedTimer m_clock;
    mutable std::optional<Work> m_work;   // until a file's figures change
    mutable Steady m_steady;
};

// What the progress window shows after "Time left:": "this file 0:41 · all files 3:10", each
// part only when given (an unknown time as "?").
QString TimeLeftText(std::optional<qint64> fileMs, std::optional<qint64> batchMs);

// The last such text, made again only when a second it shows changes: a display asking after
// every encoder line gets the same text most of the time.
class TTimeLeftTextKept
{
public:
    const QString &For(std::optional<qint64> fileMs, std::optional<qint64> batchMs);
    void Forget() { m_madeFrom.reset(); }   // e.g. the language changed

private:
    using Shown = std::pair<std::optional<qint64>, std::optional<qint64>>;
    QString m_text;
    std::optional<Shown> m_madeFrom;
};
