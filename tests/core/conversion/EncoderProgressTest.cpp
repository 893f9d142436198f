/*
 * Tests how FFmpeg progress lines become numbers and texts. ParseProgressLine and TakeEncoderLine
 * read the frame count and speed into a TEncoderProgress. ProgressPercent, PassPercent and
 * FilePercentDone turn those values into percentages. ProgressStatusLine, ProgressTexts and
 * TProgressTextsKept build the status line, the caption and the window title. EncoderLineView
 * takes a TRunState whose progress and output were both fed the line, together with the change Add
 * reported, and decides whether the display changes, where the bar goes and whether the output is
 * shown.
 */
#include "core/conversion/EncoderProgress.h"

#include "core/app/AppText.h"
#include "core/lang/AppStrings.h"

#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The state is for file 2 of 3 while converting; a total of zero also marks the first video stream
// as absent, which is how the tests reach the case with no known total.
TRunState StateWithTotal(quint32 total)
{
    TRunState state;
    ClearVideoFileInfo(state.CurrentFileInfo);
    state.CurrentFileInfo.VideoStreams[0].Exists = total > 0;
    state.CurrentFileInfo.VideoStreams[0].Frames = total;
    state.Converting = true;
    state.RunFileNo = 2;
    state.RunFileCount = 3;
    return state;
}

// 150 of the 600 frames that StateWithTotal(600) gives, which is 25%.
const QString ProgressLine150 =
    QStringLiteral("frame=  150 fps= 25 q=2.0 size=     120kB time=00:00:06.00 bitrate= 163.8kbits/s speed=1.0x");

// The run's part: each line goes into the progress and the output; what the last one changed.
TOutputChange Feed(TRunState &state, const QStringList &lines)
{
    // Progress and output take each line in the same order the run uses; only the change from the
    // last line is returned, because a view is built for the line just read.
    TOutputChange change = TOutputChange::None;
    for (const QString &line : lines) {
        TakeEncoderLine(state.Progress, line);
        change = state.EncoderOutput.Add(line);
    }
    return change;
}

}   // namespace

TEST(EncoderProgress, ParsesFrameAndSpeedAcrossEncoderVersions)
{
    struct Case {
        const char *line;
        qint32 frame;
        const char *speed;
    };
    // The speed is kept as text and counts only when another field follows it ("frame=  7 fps=1"
    // gives no speed). "FRAME=" is still read, while "FPS=" is not. A frame that is not a number
    // stays 0, but the speed is still taken.
    const Case cases[] = {
        {"frame=  150 fps= 25 q=2.0 size=     120kB time=00:00:06.00 bitrate= 163.8kbits/s", 150, "25"},
        {"frame=   30 fps=0.0 q=2.0 Lsize=      74kB time=00:00:02.03 bitrate= 299.2kbits/s speed=71.6x", 30, "0.0"},
        {"frame=12 fps=3.5 q=31.0 size=2KiB time=00:00:00.80 bitrate=20.5kbits/s speed=0.2x", 12, "3.5"},
        {"FRAME=  7 fps=1 q=1", 7, "1"},
        {"frame=  7 fps=1", 7, ""},        // no field after the speed
        {"frame=abc fps=2 q=1", 0, "2"},   // frame text not a number
        {"frame=  9 FPS=2 q=1", 0, ""},    // "fps=" is matched in exact case
        {"size=1kB time=00:00:01.00", 0, ""},
    };
    for (const Case &c : cases) {
        TEncoderProgress p;
        // The expected return value is derived from each case: true exactly when a non-zero frame
        // or a non-empty speed is expected.
        EXPECT_EQ(ParseProgressLine(QString::fromUtf8(c.line), p), c.frame != 0 || *c.speed) << c.line;
        EXPECT_EQ(p.Frame, c.frame) << c.line;
        EXPECT_EQ(p.Speed, QString::fromUtf8(c.speed)) << c.line;
    }
}

TEST(EncoderProgress, EachLineUpdatesWhatItHoldsAndOtherLinesLeaveIt)
{
    TEncoderProgress p;
    // All steps share one TEncoderProgress: a warning leaves the values alone, banner text glued
    // in front still yields the update, and a frame that is not a number keeps 20 while the speed
    // moves on to 7.
    const struct {
        const char *line;
        qint32 frame;
        const char *speed;
    } steps[] = {
        {"frame= 10 fps=5 q=1", 10, "5"},
        {"[h264 @ 0x1] error while decoding", 10, "5"},   // a warning between updates changes nothing
        {"  built on x (http://ffmpeg.org)frame= 20 fps=6 q=1", 20, "6"},
        {"frame=abc fps=7 q=1", 20, "7"},
    };
    for (const auto &step : steps) {
        TakeEncoderLine(p, QString::fromUtf8(step.line));
        EXPECT_EQ(p.Frame, step.frame) << step.line;
        EXPECT_EQ(p.Speed, QString::fromUtf8(step.speed)) << step.line;
    }
    EXPECT_FALSE(p.Blocked);
    EXPECT_FALSE(p.HeadersSeen || p.OverheadSeen);
    // The "Multiple frames in a packet" line sets Blocked, and the progress line after it does not
    // clear it.
    TakeEncoderLine(p, QStringLiteral("Multiple frames in a packet from stream 1"));
    TakeEncoderLine(p, QStringLiteral("frame= 30 fps=6 q=1"));
    EXPECT_TRUE(p.Blocked);   // for the rest of the pass
    // A summary line that carries both global headers and muxing overhead sets both flags.
    TakeEncoderLine(p, QStringLiteral("video:46kB audio:16kB global headers:0kB muxing overhead: 2%"));
    EXPECT_TRUE(p.HeadersSeen && p.OverheadSeen);
}

TEST(EncoderProgress, PercentRoundsHalfToEvenAndClamps)
{
    // Halves round to even: 1/8 = 12.5 gives 12 and 3/8 = 37.5 gives 38. Results are clamped to
    // 0..100, and a zero total gives 0 instead of dividing by zero.
    EXPECT_EQ(ProgressPercent(150, 600), 25);
    EXPECT_EQ(ProgressPercent(1, 8), 12);   // 12.5 -> 12
    EXPECT_EQ(ProgressPercent(3, 8), 38);   // 37.5 -> 38
    EXPECT_EQ(ProgressPercent(700, 600), 100);
    EXPECT_EQ(ProgressPercent(-5, 600), 0);
    EXPECT_EQ(ProgressPercent(150, 0), 0);
}

TEST(EncoderProgress, StatusLineForOnePassTwoPassAndAudioOnly)
{
    TRunState state = StateWithTotal(600);
    TEncoderProgress p;
    p.Frame = 150;
    p.Speed = QStringLiteral("25");
    // One pass: the file number, the speed, the frame against an approximate total shown as
    // "~600", and the percent, joined by the "::::" separator.
    EXPECT_EQ(ProgressStatusLine(state, p, 600, 25),
              QStringLiteral(
                  "Converting file: 2 / 3  ::::  Speed: 25 frames/sec  ::::  Frame: 150 / ~600  ::::  Complete: 25 %"));
    // Two passes add "(pass N)" after the file count.
    state.TwoPass = true;
    state.PassNo = 1;
    EXPECT_EQ(ProgressStatusLine(state, p, 600, 25),
              QStringLiteral("Converting file: 2 / 3 (pass 1)  ::::  Speed: 25 frames/sec  ::::  Frame: 150 / ~600  "
                             "::::  Complete: 25 %"));
    // With audio-only output the speed, frame and percent parts are left out, leaving only the
    // file count.
    state.AudioOnlyOutput = true;
    state.RunFileNo = 1;
    state.RunFileCount = 2;
    EXPECT_EQ(ProgressStatusLine(state, p, 600, 25), QStringLiteral("Converting file: 1 / 2"));
}

TEST(EncoderProgress, ViewOfAProgressLine)
{
    TRunState state = StateWithTotal(600);
    // The library-version line is banner noise, so the output keeps only the progress line, and
    // the change returned is the Appended from that last line.
    const TOutputChange change =
        Feed(state, {QStringLiteral("  libavutil      57. 28.100 / 57. 28.100"), ProgressLine150});
    const TProgressView view = EncoderLineView(state, false, change);
    EXPECT_TRUE(view.Changed);
    EXPECT_EQ(view.Percent, 25);
    EXPECT_EQ(view.BarPosition, 25);
    const TProgressTexts texts = ProgressTexts(state, view.Percent);
    EXPECT_EQ(texts.AppTitle, QStringLiteral("25% ") + QLatin1String(ProductCaption));
    EXPECT_EQ(texts.Caption, QStringLiteral("Progress: 25%"));
    EXPECT_EQ(state.EncoderOutput.Lines(), QStringList{ProgressLine150});   // the banner filtered out
    EXPECT_TRUE(view.ShowOutput);
    EXPECT_EQ(view.OutputChange, TOutputChange::Appended);
    EXPECT_EQ(view.ChangedLine, ProgressLine150);
    EXPECT_EQ(view.Generation, state.EncoderOutput.Generation());
}

TEST(EncoderProgress, ZeroTotalLeavesBarAndTitle)
{
    // With no known total, a BarPosition of -1 leaves the bar as it is, the title stays empty, and
    // the status shows "~0" and 0 %.
    TRunState state = StateWithTotal(0);
    const TProgressView view = EncoderLineView(state, false, Feed(state, {ProgressLine150}));
    EXPECT_EQ(view.BarPosition, -1);
    const TProgressTexts texts = ProgressTexts(state, view.Percent);
    EXPECT_TRUE(texts.AppTitle.isEmpty());
    EXPECT_TRUE(texts.Status.endsWith(QStringLiteral("Frame: 150 / ~0  ::::  Complete: 0 %")))
        << texts.Status.toStdString();
}

// Kept texts are made again whenever anything they show changes, and only then.
TEST(EncoderProgress, KeptTextsFollowEveryChangeTheyShow)
{
    TRunState state = StateWithTotal(600);
    Feed(state, {ProgressLine150});
    TProgressTextsKept kept;
    // The address of Status is kept so the next check can prove that a call with nothing changed
    // returns the same stored texts rather than a new copy.
    const QString *first = &kept.For(state, 25).Status;
    // A noise line changes nothing the texts show, so the kept texts must not be rebuilt.
    Feed(state, {QStringLiteral("[h263 @ 0x5600] warning: concealing 99 DC, 99 AC, 99 MV errors in P frame")});
    EXPECT_EQ(&kept.For(state, 25).Status, first);
    EXPECT_EQ(kept.For(state, 25).Status, ProgressTexts(state, 25).Status);

    // Each change touches one value the texts show. The changes build on each other, so PassNo = 2
    // comes after two-pass was turned on by the change before it. After each one, the kept texts
    // must differ from before and match a freshly built ProgressTexts.
    const std::vector<std::function<void(TRunState &, qint32 &)>> changes = {
        [](TRunState &s, qint32 &) { s.RunFileNo = 3; },
        [](TRunState &s, qint32 &) { s.RunFileCount = 4; },
        [](TRunState &s, qint32 &) {
            s.TwoPass = true;
            s.PassNo = 1;
        },
        [](TRunState &s, qint32 &) { s.PassNo = 2; },
        [](TRunState &s, qint32 &) { s.Progress.Frame = 151; },
        [](TRunState &s, qint32 &) { s.Progress.Speed = QStringLiteral("26"); },
        [](TRunState &s, qint32 &) { s.CurrentFileInfo.VideoStreams[0].Frames = 700; },
        [](TRunState &, qint32 &percent) { percent = 26; },
        [](TRunState &s, qint32 &) { s.AudioOnlyOutput = true; },
    };
    qint32 percent = 25;
    for (size_t i = 0; i < changes.size(); ++i) {
        const TProgressTexts before = kept.For(state, percent);
        changes[i](state, percent);
        const TProgressTexts fresh = ProgressTexts(state, percent);
        const TProgressTexts &now = kept.For(state, percent);
        EXPECT_NE(now.Status + now.Caption, before.Status + before.Caption) << "change " << i;
        EXPECT_EQ(now.Status, fresh.Status) << "change " << i;
        EXPECT_EQ(now.Caption, fresh.Caption) << "change " << i;
    }
}

TEST(EncoderProgress, HiddenOutputShowsWaitTextUntilDoneOrSummary)
{
    TRunState state = StateWithTotal(600);
    // With the output hidden, the view still changes but the output stays hidden while the file is
    // in progress.
    TProgressView view =
        EncoderLineView(state, true, Feed(state, {QStringLiteral("  libavutil      57. 28.100"), ProgressLine150}));
    EXPECT_TRUE(view.Changed);
    EXPECT_FALSE(view.ShowOutput);

    // Reaching the total (600 of 600, so 100%) shows the output even though it is hidden.
    view = EncoderLineView(state, true, Feed(state, {QStringLiteral("frame=  600 fps= 25 q=2.0 size=1kB")}));
    EXPECT_EQ(view.Percent, 100);
    EXPECT_TRUE(view.ShowOutput);

    state = StateWithTotal(0);
    // With no total there is no 100%, so the summary line with headers and overhead is what shows
    // the output.
    view = EncoderLineView(
        state, true, Feed(state, {QStringLiteral("video:46kB audio:16kB global headers:0kB muxing overhead: 2%")}));
    EXPECT_TRUE(view.ShowOutput);

    // With the output hidden, the "multiple frames" line freezes the display for the pass.
    state = StateWithTotal(600);
    // The Blocked flag stops view changes only while the output is hidden.
    Feed(state, {QStringLiteral("Multiple frames in a packet from stream 0"), ProgressLine150});
    EXPECT_FALSE(EncoderLineView(state, true, TOutputChange::None).Changed);
    EXPECT_TRUE(EncoderLineView(state, false, TOutputChange::None).Changed);   // shown: never holds it
    // After ClearEncoderOutput, the next progress line changes the view again.
    state.ClearEncoderOutput();
    EXPECT_TRUE(EncoderLineView(state, true, Feed(state, {ProgressLine150})).Changed);
}

// A 60-second clip of 15 fps (900 frames) converted to 25 fps: the encoder counts output
// frames, so only the output time tells how far it is.
TEST(EncoderProgress, PercentComesFromTheTimeWhateverTheOutputFrameRate)
{
    // Percent follows time against duration: 45.76 s of 60 s gives 76.27%, shown as 76. With no
    // duration or "time=N/A", the frame count against 900 is used instead: 1144 is clamped to 100
    // and 450 gives 50. A negative time with frame 0 gives 0.
    TVideoFileInfo info;
    ClearVideoFileInfo(info);
    info.VideoStreams[0].Frames = 900;
    const struct {
        const char *line;
        double duration;   // ms; 0 unknown
        qint32 percent;
    } cases[] = {
        {"frame= 1144 fps= 50 q=2.0 size=  900kB time=00:00:45.76 bitrate= 161.1kbits/s speed=2x", 60000, 76},
        {"frame= 1500 fps= 50 q=2.0 Lsize= 1200kB time=00:01:00.00 bitrate= 163.8kbits/s speed=2x", 60000, 100},
        {"frame= 1144 fps= 50 q=2.0 size=  900kB time=00:00:45.76 bitrate= 161.1kbits/s speed=2x", 0, 100},
        {"frame=  450 fps= 50 q=2.0 size=  300kB time=N/A bitrate=N/A speed=N/A", 60000, 50},
        {"frame=    0 fps=0.0 q=0.0 size=    0kB time=-577014:32:22.77 bitrate=-0.0kbits/s", 60000, 0},
        {"frame=  450 fps= 50 q=2.0 size=  300kB time=00:00:30.00", 60000, 50},   // last field
    };
    for (const auto &c : cases) {
        TEncoderProgress p;
        ASSERT_TRUE(ParseProgressLine(QString::fromUtf8(c.line), p)) << c.line;
        info.Duration = c.duration;
        EXPECT_EQ(PassPercent(p, info), c.percent) << c.line;
    }
}

TEST(EncoderProgress, TwoPassesShareTheFile)
{
    // With two passes the first pass fills the first half of the file's share and the second pass
    // the other half: 40% of pass 1 gives 20, and 40% of pass 2 gives 50 + 20 = 70.
    EXPECT_EQ(FilePercentDone(1, false, 40), 40);
    EXPECT_EQ(FilePercentDone(1, true, 40), 20);
    EXPECT_EQ(FilePercentDone(2, true, 40), 70);
    EXPECT_EQ(FilePercentDone(2, true, 100), 100);
}
