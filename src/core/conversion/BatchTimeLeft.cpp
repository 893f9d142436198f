#include "core/conversion/BatchTimeLeft.h"

#include "core/app/AppText.h"
#include "core/conversion/EncoderProgress.h"
#include "core/lang/AppStrings.h"

TBatchTimeLeft::TBatchTimeLeft(qsizetype fileCount) : m_files(std::max<qsizetype>(0, fileCount)) {}

TBatchTimeLeft::File *TBatchTimeLeft::file(int fileNo)
{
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
    if (f && f->DurationMs != duration) {
        f->DurationMs = duration;
        m_done.reset();
    }
}

void TBatchTimeLeft::SetFilePercent(int fileNo, qint32 percent)
{
    File *f = file(fileNo);
    const qint32 share = qBound(0, percent, 100);
    if (f && f->Percent != share) {
        f->Percent = share;
        m_done.reset();
    }
}

void TBatchTimeLeft::SetSize(int fileNo, qint64 bytes)
{
    File *f = file(fileNo);
    if (f && f->Size != bytes) {
        f->Size = std::max<qint64>(0, bytes);
        m_done.reset();
    }
}

void TBatchTimeLeft::SetNoWork(int fileNo)
{
    if (File *f = file(fileNo)) {
        f->NoWork = true;
        m_done.reset();
    }
}

double TBatchTimeLeft::Done() const
{
    // Asked after every encoder line; the files' figures change far less often.
    if (m_done)
        return *m_done;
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
    const double average = knownCount > 0 ? known / knownCount : 1.0;
    const double perByte = knownSize > 0 ? knownWithSize / knownSize : 0;
    double total = 0, done = 0;
    for (const File &f : m_files) {
        if (f.NoWork)
            continue;
        double weight = average;
        if (knownCount > 0 && f.DurationMs > 0)
            weight = double(f.DurationMs);
        else if (perByte > 0 && f.Size > 0)
            weight = double(f.Size) * perByte;
        total += weight;
        done += weight * f.Percent / 100.0;
    }
    m_done = total > 0 ? done / total : 1.0;
    return *m_done;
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
    if (File *f = file(fileNo))
        f->Clock.start();
}

bool TBatchTimeLeft::FileStarted(int fileNo) const
{
    const File *f = file(fileNo);
    return f && f->Clock.isValid();
}

qint64 TBatchTimeLeft::RemainingMs() const
{
    if (!m_clock.isValid())
        return -1;
    qint64 left = RemainingMs(m_clock.elapsed());
    // At any pace, the batch lasts as long as its slowest file still running.
    for (int fileNo = 1; fileNo <= m_files.size(); ++fileNo) {
        const File &f = m_files[fileNo - 1];
        if (!f.NoWork && f.Percent < 100 && f.Clock.isValid())
            left = std::max(left, FileRemainingMs(fileNo));
    }
    return left;
}

qint64 TBatchTimeLeft::FileRemainingMs(int fileNo) const
{
    return FileStarted(fileNo) ? EstimateRemainingMs(file(fileNo)->Percent, file(fileNo)->Clock.elapsed()) : -1;
}

QString TimeLeftText(std::optional<qint64> fileMs, std::optional<qint64> batchMs)
{
    const TProgressModuleStrings &s = AppStrings().Progress;
    QStringList parts;
    if (fileMs)
        parts << FormatMessageText(s.TimeLeft_File, FormatTimeLeft(*fileMs));
    if (batchMs)
        parts << FormatMessageText(s.TimeLeft_Batch, FormatTimeLeft(*batchMs));
    return parts.join(QStringLiteral(" · "));
}

const QString &TTimeLeftTextKept::For(std::optional<qint64> fileMs, std::optional<qint64> batchMs)
{
    const auto seconds = [](std::optional<qint64> ms) {
        return ms ? std::optional(TimeLeftSeconds(*ms)) : std::nullopt;
    };
    Shown shown(seconds(fileMs), seconds(batchMs));
    if (m_madeFrom != shown) {
        m_text = TimeLeftText(fileMs, batchMs);
        m_madeFrom = std::move(shown);
    }
    return m_text;
}
