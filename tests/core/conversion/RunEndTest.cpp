// What the progress window and the desktop tell during and after a run: the time left of the
// batch, and the tally of a finished run.
#include "core/conversion/BatchTimeLeft.h"
#include "core/conversion/EncoderProgress.h"
#include "core/conversion/RunTally.h"
#include "core/lang/AppStrings.h"

#include "support/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr qint64 S = 1000;

struct BatchCase {
    const char *what;
    QList<qint64> durations;           // per file, 0: unknown
    QList<std::pair<int, int>> done;   // file number, percent (-1: skipped)
    qint64 elapsed;
    qint64 remaining;
};

}   // namespace

TEST(BatchTimeLeft, WeighsFilesByDurationAndKeepsThePaceSoFar)
{
    const BatchCase cases[] = {
        {"durations known", {10 * S, 20 * S, 30 * S}, {{1, 100}, {2, 50}}, 20 * S, 40 * S},
        {"a skipped file is no work", {10 * S, 1000 * S}, {{2, -1}, {1, 50}}, 5 * S, 5 * S},
        {"an unknown duration weighs the average", {10 * S, 0, 30 * S}, {{1, 100}}, 10 * S, 50 * S},
        {"a failed file is no work", {10 * S, 10 * S, 10 * S}, {{1, -1}, {2, 100}}, 10 * S, 10 * S},
        {"none known: files alike", {0, 0, 0, 0}, {{1, 100}, {2, 50}}, 30 * S, 50 * S},
        {"one long file among short ones", {600 * S, 10 * S, 10 * S}, {{1, 100}, {2, 100}}, 610 * S, 10 * S},
        {"nothing done yet", {10 * S, 10 * S}, {}, 5 * S, -1},
        {"all done", {10 * S, 10 * S}, {{1, 100}, {2, 100}}, 20 * S, 0},
        {"everything skipped", {10 * S}, {{1, -1}}, 1 * S, 0},
        {"file numbers outside the batch", {10 * S, 10 * S}, {{0, 100}, {3, 100}, {1, 50}}, 5 * S, 15 * S},
    };
    for (const BatchCase &c : cases) {
        TBatchTimeLeft batch(c.durations.size());
        for (int i = 0; i < c.durations.size(); ++i)
            batch.SetDuration(i + 1, c.durations[i]);
        for (const auto &[fileNo, percent] : c.done) {
            if (percent < 0)
                batch.SetNoWork(fileNo);
            else
                batch.SetFilePercent(fileNo, percent);
        }
        EXPECT_EQ(batch.RemainingMs(c.elapsed), c.remaining) << c.what;
    }
}

// Not analysed yet, a file weighs by its size at the known files' duration per byte: a large
// unanalysed file is not taken for an average one.
TEST(BatchTimeLeft, UnanalysedFilesWeighBySize)
{
    TBatchTimeLeft batch(3);
    batch.SetDuration(1, 10 * S);
    batch.SetSize(1, 1000);
    batch.SetSize(2, 9000);   // duration unknown: 90 s by its size
    batch.SetSize(3, 0);      // neither known: the known files' average, 10 s
    batch.SetFilePercent(1, 100);
    EXPECT_DOUBLE_EQ(batch.Done(), 10.0 / 110.0);
    batch.SetDuration(2, 20 * S);   // now known: the third weighs the average of 10 s and 20 s
    EXPECT_DOUBLE_EQ(batch.Done(), 10.0 / 45.0);
}

// The batch's time left is never less than that of the longest running file.
TEST(BatchTimeLeft, NeverLessThanTheSlowestRunningFile)
{
    TBatchTimeLeft batch(3);
    for (int fileNo = 1; fileNo <= 3; ++fileNo)
        batch.SetDuration(fileNo, 10 * S);
    batch.FileStartsAt(1, 0);
    batch.FileStartsAt(2, 0);
    batch.SetFilePercent(1, 100);
    batch.SetFilePercent(2, 1);   // slow: its own estimate is long
    batch.SetNoWork(3);
    EXPECT_GE(batch.SteadyRemainingMs(5 * S), EstimateRemainingMs(1, 5 * S));
}

TEST(BatchTimeLeft, TimeLeftTextsFromTheStringTable)
{
    EXPECT_EQ(TimeLeftText(41 * S, 3790 * S), QStringLiteral("this file 0:41 · all files 1:03:10"));
    EXPECT_EQ(TimeLeftText(-1, std::nullopt), QStringLiteral("this file ?"));
    EXPECT_EQ(TimeLeftText(std::nullopt, 59500), QStringLiteral("all files 1:00"));
    // The per-file rule and the batch rule agree on a single file.
    TBatchTimeLeft one(1);
    one.SetFilePercent(1, 25);
    EXPECT_EQ(one.RemainingMs(10 * S), EstimateRemainingMs(25, 10 * S));
    EXPECT_EQ(EstimateRemainingMs(25, 10 * S), 30 * S);
}

// Asked after every line, the estimate is kept between changes: each change still shows.
TEST(BatchTimeLeft, AskedAgainItFollowsEveryChange)
{
    TBatchTimeLeft batch(2);
    batch.SetDuration(1, 10 * S);
    batch.SetDuration(2, 30 * S);
    batch.SetFilePercent(1, 100);
    EXPECT_DOUBLE_EQ(batch.Done(), 0.25);
    batch.SetFilePercent(2, 50);
    EXPECT_DOUBLE_EQ(batch.Done(), 0.625);
    batch.SetDuration(2, 10 * S);
    EXPECT_DOUBLE_EQ(batch.Done(), 0.75);
    batch.SetNoWork(2);
    EXPECT_DOUBLE_EQ(batch.Done(), 1.0);
}

TEST(BatchTimeLeft, KeptTextFollowsTheSecondsItShows)
{
    TTimeLeftTextKept kept;
    const QString *text = &kept.For(41 * S, 3790 * S);
    EXPECT_EQ(*text, QStringLiteral("this file 0:41 · all files 1:03:10"));
    EXPECT_EQ(kept.For(41 * S + 200, 3790 * S - 300), *text);   // the same seconds shown
    EXPECT_EQ(kept.For(40 * S, 3790 * S), QStringLiteral("this file 0:40 · all files 1:03:10"));
    EXPECT_EQ(kept.For(40 * S, std::nullopt), QStringLiteral("this file 0:40"));
    EXPECT_EQ(kept.For(-1, std::nullopt), QStringLiteral("this file ?"));
}

TEST(RunTally, CountsTheResultsAndNamesTheLastOutput)
{
    TRunSummary s;
    s.NormalEnd = true;
    s.RunFileCount = 5;
    auto result = [](const char *out, bool skipped, bool failed, bool aborted) {
        TRowResult r;
        r.OutputFile = QString::fromLatin1(out);
        r.Skipped = skipped;
        r.Failed = failed;
        r.Aborted = aborted;
        return r;
    };
    s.Results = {result("/o/a.avi", false, false, false), result("/o/b.avi", false, true, false),
                 result("/o/c.avi", true, false, false), result("/o/d.avi", false, false, false)};
    TRunTally t = TallyRun(s);
    EXPECT_EQ(t.Converted, 2);
    EXPECT_EQ(t.Skipped, 1);
    EXPECT_EQ(t.Failed, 1);
    EXPECT_EQ(t.NotConverted, 1);   // the fifth file was never taken up
    EXPECT_EQ(t.OutputFile, QStringLiteral("/o/d.avi"));
    EXPECT_EQ(RunTallyText(t), QStringLiteral("Converted: 2, skipped: 1, failed: 1, not converted: 1"));

    // An aborted file is not converted; with nothing written, the skipped file's output is named.
    s.RunFileCount = 2;
    s.Results = {result("/o/c.avi", true, false, false), result("/o/e.avi", false, false, true)};
    t = TallyRun(s);
    EXPECT_EQ(t.Converted, 0);
    EXPECT_EQ(t.NotConverted, 1);
    EXPECT_EQ(t.OutputFile, QStringLiteral("/o/c.avi"));
    EXPECT_EQ(RunTallyText(t), QStringLiteral("Converted: 0, skipped: 1, failed: 0, not converted: 1"));

    // A run that ended before its first file.
    s.Results.clear();
    s.RunFileCount = 3;
    t = TallyRun(s);
    EXPECT_EQ(t.NotConverted, 3);
    EXPECT_TRUE(t.OutputFile.isEmpty());

    // Another language's text, with the numbers in their places.
    TAppStrings &strings = AppStrings();
    strings.LoadFromFile(testsupport::sourceDir() + QStringLiteral("/resources/lang/German.ini"));
    EXPECT_EQ(RunTallyText(TRunTally{9, 0, 1, 0, {}}),
              QStringLiteral("Konvertiert: 9, übersprungen: 0, fehlgeschlagen: 1"));
    strings.SetEN();
}

// A recorded two-job run of 14 files: long and short clips, three failing part-way, the pace
// wavering by a fifth. Sampled twice a second, the time left counts down: it never rises by
// more than the files took beyond what was foreseen for them, which with this pace stays
// within two seconds over the whole run, where the plain estimate jumps.
TEST(BatchTimeLeft, SteadyOnARecordedRunWithFailuresAndShortFiles)
{
    struct Clip {
        qint64 durationMs;
        int failsAtPercent;   // 0: converts
    };
    const Clip clips[] = {{60 * S, 0},  {4 * S, 0}, {30 * S, 40}, {2 * S, 0},  {45 * S, 0}, {3 * S, 0}, {90 * S, 0},
                          {20 * S, 70}, {5 * S, 0}, {60 * S, 0},  {1 * S, 50}, {40 * S, 0}, {2 * S, 0}, {25 * S, 0}};
    const int count = int(std::size(clips));
    TBatchTimeLeft steady(count);
    for (int i = 0; i < count; ++i)
        steady.SetSize(i + 1, clips[i].durationMs * 50);   // not analysed yet: sizes only
    int next = 0;
    struct Job {
        int index = -1;
        double mediaDone = 0;
    };
    Job jobs[2];
    const qint64 stepMs = 500;
    qint64 last = -1, lastAt = 0, worstRise = 0, plainWorstRise = 0, plainLast = -1;
    int rises = 0;
    for (qint64 now = 0; now < 3600 * S; now += stepMs) {
        // The pace wavers by a fifth, as an encoder's does from scene to scene.
        const double pace = 4.0 + 0.8 * std::sin(double(now) / 1500.0);
        bool running = false;
        for (Job &job : jobs) {
            if (job.index < 0 && next < count) {
                job = {next++, 0};
                steady.FileStartsAt(job.index + 1, now);
                steady.SetDuration(job.index + 1, clips[job.index].durationMs);
            }
            if (job.index < 0)
                continue;
            running = true;
            const Clip &c = clips[job.index];
            job.mediaDone += pace * double(stepMs);
            const int percent = int(std::min<double>(100, 100.0 * job.mediaDone / double(c.durationMs)));
            if (c.failsAtPercent > 0 && percent >= c.failsAtPercent) {
                steady.SetNoWork(job.index + 1);
                job.index = -1;
            } else if (percent >= 100) {
                steady.SetFilePercent(job.index + 1, 100);
                job.index = -1;
            } else {
                steady.SetFilePercent(job.index + 1, percent);
            }
        }
        if (!running)
            break;
        const qint64 shown = steady.SteadyRemainingMs(now);
        if (shown >= 0 && last >= 0) {
            const qint64 rise = shown - (last - (now - lastAt));
            worstRise = std::max(worstRise, rise);
            rises += rise > 0;
        }
        if (shown >= 0) {
            last = shown;
            lastAt = now;
        }
        const qint64 plain = steady.RemainingMs(now);
        if (plain >= 0 && plainLast >= 0)
            plainWorstRise = std::max(plainWorstRise, plain - (plainLast - stepMs));
        plainLast = plain;
    }
    EXPECT_EQ(next, count);
    EXPECT_EQ(last, 0);
    EXPECT_LE(worstRise, 2 * S) << rises << " rises";
    EXPECT_GT(plainWorstRise, worstRise);   // the sequence does make a plain estimate jump
}
