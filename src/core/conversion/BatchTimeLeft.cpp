/*
 * Keeps each file's duration, size, percent done and no-work flag, and turns them into the batch's
 * share done and its time left. Every setter that changes a figure drops the cached Work, so
 * work() rebuilds the weights only when next asked, and Done and RemainingMs read them.
 * SteadyRemainingMs keeps a smoothed pace and the shown figure in m_steady, and uses file start
 * times taken relative to the batch clock from Start. TimeLeftText formats the file and batch
 * parts, and TTimeLeftTextKept remakes that text only when a shown second changes.
 */
#include "core/conversion/BatchTimeLeft.h"

#include "core/app/AppText.h"
#include "core/conversion/EncoderProgress.h"
#include "core/lang/AppStrings.h"

#include <cmath>

// A negative count gives an empty batch.
TBatchTimeLeft::TBatchTimeLeft(qsizetype fileCount) : m_files(std::max<qsizetype>(0, fileCount)) {}

TBatchTimeLeft::File *TBatchTimeLeft::file(int fileNo)
{
    // 1-based: with two files, fileNo 3 or 0 gives nullptr, which every caller treats as a file to
    // ignore.
    return fileNo >= 1 && fileNo <= m_files.size() ? &m_files[fileNo - 1] : nullptr;
}

const TBatchTimeLeft::File *TBatchTimeLeft::file(int fileNo) const
{
    return const_cast<TBatchTimeLeft *>(this)->file(fileNo);
}

void TBatchTimeLeft::SetDuration(int fileNo, qint64 durationMs)
{
    File *f = file(fileNo);
    const qint64 duration = std::max<qint64>(0, durationMs);
    // Only a real change drops the cache, so repeated identical reports keep it.
    if (f && f->DurationMs != duration) {
        f->DurationMs = duration;
        m_work.reset();
    }
}

void TBatchTimeLeft::SetFilePercent(int fileNo, qint32 percent)
{
    File *f = file(fileNo);
    const qint32 share = qBound(0, percent, 100);
    if (f && f->Percent != share) {
        f->Percent = share;
        m_work.reset();
    }
}

void TBatchTimeLeft::SetSize(int fileNo, qint64 bytes)
{
    File *f = file(fileNo);
    if (f && f->Size != bytes) {
        f->Size = std::max<qint64>(0, bytes);
        m_work.reset();
    }
}

void TBatchTimeLeft::SetNoWork(int fileNo)
{
    if (File *f = file(fileNo)) {
        f->NoWork = true;
        // Marked again or not, the cache goes: the file's weight becomes 0.
        m_work.reset();
    }
}

const TBatchTimeLeft::Work &TBatchTimeLeft::work() const
{
    // Asked after every encoder line; the files' figures change far less often.
    if (m_work)
        return *m_work;
    // First pass: the known durations, and among them those with a size, to get a duration per
    // byte.
    double known = 0, knownWithSize = 0, knownSize = 0;
    int knownCount = 0;
    for (const File &f : m_files) {
        if (f.NoWork || f.DurationMs <= 0)
            continue;
        known += double(f.DurationMs);
        ++knownCount;
        if (f.Size > 0) {
            knownWithSize += double(f.DurationMs);
            knownSize += double(f.Size);
        }
    }
    // With no duration known, every file weighs 1.0, so the weights count files rather than media
    // time.
    const double average = knownCount > 0 ? known / knownCount : 1.0;
    const double perByte = knownSize > 0 ? knownWithSize / knownSize : 0;
    Work w;
    w.MediaTime = knownCount > 0;
    for (const File &f : m_files) {
        // Example: A lasts 60000 ms over 3000 bytes and B is unknown with 2000 bytes. perByte is
        // 20, so B weighs 40000 and Total is 100000. At A 50% and B 0%, Done is 30000 and Done()
        // is 0.3.
        double weight = average;
        if (knownCount > 0 && f.DurationMs > 0)
            weight = double(f.DurationMs);
        else if (perByte > 0 && f.Size > 0)
            weight = double(f.Size) * perByte;
        // Applied after the other branches, so a no-work file weighs 0 whatever its figures.
        if (f.NoWork)
            weight = 0;
        w.Weights << weight;
        w.Total += weight;
        w.Done += weight * f.Percent / 100.0;
    }
    m_work = std::move(w);
    return *m_work;
}

double TBatchTimeLeft::Done() const
{
    const Work &w = work();
    // An empty batch, or one with only no-work files, counts as all done.
    return w.Total > 0 ? w.Done / w.Total : 1.0;
}

qint64 TBatchTimeLeft::RemainingMs(qint64 elapsedMs) const
{
    return EstimateRemainingMs(Done(), elapsedMs);
}

void TBatchTimeLeft::Start()
{
    m_clock.start();
}

void TBatchTimeLeft::FileStarts(int fileNo)
{
    if (File *f = file(fileNo)) {
        f->Clock.start();
        // Before Start, the file is taken to start at 0.
        f->StartedAtMs = m_clock.isValid() ? m_clock.elapsed() : 0;
    }
}

void TBatchTimeLeft::FileStartsAt(int fileNo, qint64 atMs)
{
    if (File *f = file(fileNo))
        f->StartedAtMs = atMs;
}

bool TBatchTimeLeft::FileStarted(int fileNo) const
{
    const File *f = file(fileNo);
    // A start from FileStartsAt counts as well, though it sets no clock.
    return f && (f->Clock.isValid() || f->StartedAtMs >= 0);
}

qint64 TBatchTimeLeft::RemainingMs() const
{
    return m_clock.isValid() ? SteadyRemainingMs(m_clock.elapsed()) : -1;
}

qint64 TBatchTimeLeft::FileRemainingMs(int fileNo) const
{
    const File *f = file(fileNo);
    return f && f->Clock.isValid() ? EstimateRemainingMs(f->Percent, f->Clock.elapsed()) : -1;
}

qint64 TBatchTimeLeft::SteadyRemainingMs(qint64 nowMs) const
{
    const Work &w = work();
    Steady &s = m_steady;
    // The pace: media time done per ms, an average that forgets slowly. Each sample counts what
    // the files moved, at their weights now: a duration learnt or a file that failed moves no
    // work. Until a duration is known, files weigh alike, not in media time: a new measure.
    if (s.At < 0 || s.MediaTime != w.MediaTime) {
        // Starts over on the first call or when the weights switch between file counts and
        // durations, since the paces are not comparable then.
        s.At = nowMs;
        s.MediaTime = w.MediaTime;
        s.Pace = 0;
        s.Percents = QList<qint32>(m_files.size());
        for (int i = 0; i < m_files.size(); ++i)
            s.Percents[i] = m_files[i].Percent;
    } else if (nowMs - s.At >= PaceStepMs) {
        double moved = 0;
        for (int i = 0; i < m_files.size(); ++i) {
            if (!m_files[i].NoWork)
                moved += w.Weights[i] * std::max(0, m_files[i].Percent - s.Percents[i]) / 100.0;
            s.Percents[i] = m_files[i].Percent;
        }
        const double sample = moved / double(nowMs - s.At);
        if (s.Pace > 0)
            s.Pace += (1 - std::exp(-double(nowMs - s.At) / PaceMemoryMs)) * (sample - s.Pace);
        s.At = nowMs;
    }
    // The first pace is the average so far, once there is a so far: the first lines of a
    // file say little.
    if (s.Pace <= 0 && w.Done > 0 && nowMs >= WarmUpMs)
        s.Pace = w.Done / double(nowMs);
    // Everything done shows 0, whatever the pace.
    if (w.Done >= w.Total)
        return s.Shown = 0;
    if (s.Pace <= 0)
        return -1;

    // The remaining work at the smoothed pace.
    qint64 raw = qint64(std::llround((w.Total - w.Done) / s.Pace));
    for (int i = 0; i < m_files.size(); ++i) {
        const File &f = m_files[i];
        if (f.NoWork || f.StartedAtMs < 0)
            continue;
        const qint64 ran = std::max<qint64>(0, nowMs - f.StartedAtMs);
        if (f.Percent < 100) {
            // At any pace, the batch lasts as long as its slowest running file.
            raw = std::max(raw, EstimateRemainingMs(f.Percent, ran));
            // Set once, at the first pace known: the time run so far plus the file's remaining
            // weight at that pace.
            if (f.ForeseenMs < 0)
                f.ForeseenMs = ran + qint64(w.Weights[i] * (100 - f.Percent) / 100 / s.Pace);
        }
        // Time a file takes beyond what was foreseen for it may raise the figure.
        if (f.ForeseenMs >= 0 && f.Percent < 100) {
            const qint64 overrun = std::max<qint64>(0, ran - f.ForeseenMs);
            // Only the overrun added since the last call goes into the allowance, so no time
            // counts twice.
            s.Allowance += double(overrun - f.OverrunCounted);
            f.OverrunCounted = overrun;
        }
    }
    if (s.Shown < 0) {
        s.Shown = raw;
    } else {
        // The last figure counted down. Shown 60000 at 10000, asked at 12000, gives 58000.
        const qint64 counted = std::max<qint64>(0, s.Shown - (nowMs - s.ShownAt));
        const qint64 rise = std::min<qint64>(std::max<qint64>(0, raw - counted), qint64(s.Allowance));
        s.Allowance -= double(rise);
        // A lower raw figure shows at once. A higher one rises by at most the allowance: raw
        // 61000, counted 58000 and allowance 1000 show 59000.
        s.Shown = raw <= counted ? raw : counted + rise;
    }
    s.ShownAt = nowMs;
    return s.Shown;
}

QString TimeLeftText(std::optional<qint64> fileMs, std::optional<qint64> batchMs)
{
    const TProgressModuleStrings &s = AppStrings().Progress;
    QStringList parts;
    if (fileMs)
        parts << FormatMessageText(s.TimeLeft_File, FormatTimeLeft(*fileMs));
    if (batchMs)
        parts << FormatMessageText(s.TimeLeft_Batch, FormatTimeLeft(*batchMs));
    // With neither time given, the result is an empty string.
    return parts.join(QStringLiteral(" · "));
}

const QString &TTimeLeftTextKept::For(std::optional<qint64> fileMs, std::optional<qint64> batchMs)
{
    const auto seconds = [](std::optional<qint64> ms) {
        return ms ? std::optional(TimeLeftSeconds(*ms)) : std::nullopt;
    };
    // Keyed on whole seconds, so calls within the same second return the kept text.
    Shown shown(seconds(fileMs), seconds(batchMs));
    if (m_madeFrom != shown) {
        m_text = TimeLeftText(fileMs, batchMs);
        m_madeFrom = std::move(shown);
    }
    return m_text;
}
