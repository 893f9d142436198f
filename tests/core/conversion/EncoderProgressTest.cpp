#include "conversion/EncoderProgress.h"
#include "lang/AppStrings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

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

const QString ProgressLine150 =
    QStringLiteral("frame=  150 fps= 25 q=2.0 size=     120kB time=00:00:06.00 bitrate= 163.8kbits/s speed=1.0x");

} // namespace

TEST(EncoderProgress, ParsesFrameAndSpeedAcrossEncoderVersions)
{
    struct Case {
        const char *line;
        qint32 frame;
        const char *speed;
    };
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
        const TEncoderProgress p = ParseEncoderProgress({QString::fromUtf8(c.line)});
        EXPECT_FALSE(p.Blocked);
        EXPECT_EQ(p.Frame, c.frame) << c.line;
        EXPECT_EQ(p.Speed, QString::fromUtf8(c.speed)) << c.line;
    }
}

TEST(EncoderProgress, EarliestParsableEntryWinsAndMultipleFramesBlocks)
{
    const QStringList lines = {QStringLiteral("frame= 10 fps=5 q=1"), QStringLiteral("other"),
                               QStringLiteral("frame= 20 fps=6 q=1")};
    const TEncoderProgress p = ParseEncoderProgress(lines);
    EXPECT_EQ(p.Frame, 10);
    EXPECT_EQ(p.Speed, QStringLiteral("5"));

    const QStringList blocked = {QStringLiteral("Multiple frames in a packet from stream 1"),
                                 QStringLiteral("frame= 20 fps=6 q=1")};
    EXPECT_TRUE(ParseEncoderProgress(blocked).Blocked);
}

TEST(EncoderProgress, PercentRoundsHalfToEvenAndClamps)
{
    EXPECT_EQ(ProgressPercent(150, 600), 25);
    EXPECT_EQ(ProgressPercent(1, 8), 12);     // 12.5 -> 12
    EXPECT_EQ(ProgressPercent(3, 8), 38);     // 37.5 -> 38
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
    EXPECT_EQ(ProgressStatusLine(state, p, 600, 25),
              QStringLiteral("Converting file: 2 / 3  ::::  Speed: 25 frames/sec  ::::  Frame: 150 / ~600  ::::  Complete: 25 %"));
    state.TwoPass = true;
    state.PassNo = 1;
    EXPECT_EQ(ProgressStatusLine(state, p, 600, 25),
              QStringLiteral("Converting file: 2 / 3 (pass 1)  ::::  Speed: 25 frames/sec  ::::  Frame: 150 / ~600  ::::  Complete: 25 %"));
    state.AudioOnlyOutput = true;
    state.RunFileNo = 1;
    state.RunFileCount = 2;
    EXPECT_EQ(ProgressStatusLine(state, p, 600, 25), QStringLiteral("Converting file: 1 / 2"));
}

TEST(EncoderProgress, ViewOfAProgressLine)
{
    TRunState state = StateWithTotal(600);
    state.EncoderOutput = {QStringLiteral("  libavutil      57. 28.100 / 57. 28.100"), ProgressLine150};
    const TProgressView view = EncoderLineView(state, false);
    EXPECT_TRUE(view.Changed);
    EXPECT_EQ(view.Percent, 25);
    EXPECT_EQ(view.BarPosition, 25);
    EXPECT_EQ(view.AppTitle, QStringLiteral("25% Tavrin 1.9  [64-bit]"));
    EXPECT_EQ(view.Caption, QStringLiteral("Progress: 25%"));
    EXPECT_EQ(state.EncoderOutput, QStringList{ProgressLine150});   // filtered in place
    EXPECT_EQ(view.OutputText, ProgressLine150);
}

TEST(EncoderProgress, ZeroTotalLeavesBarAndTitle)
{
    TRunState state = StateWithTotal(0);
    state.EncoderOutput = {ProgressLine150};
    const TProgressView view = EncoderLineView(state, false);
    EXPECT_EQ(view.BarPosition, -1);
    EXPECT_TRUE(view.AppTitle.isEmpty());
    EXPECT_TRUE(view.Status.endsWith(QStringLiteral("Frame: 150 / ~0  ::::  Complete: 0 %"))) << view.Status.toStdString();
}

TEST(EncoderProgress, HiddenOutputShowsWaitTextUntilDoneOrSummary)
{
    TRunState state = StateWithTotal(600);
    state.EncoderOutput = {QStringLiteral("  libavutil      57. 28.100"), ProgressLine150};
    TProgressView view = EncoderLineView(state, true);
    EXPECT_EQ(view.OutputText, QStringLiteral("Please wait..."));
    EXPECT_EQ(state.EncoderOutput.size(), 2);   // not filtered while hidden

    state.EncoderOutput.last() = QStringLiteral("frame=  600 fps= 25 q=2.0 size=1kB");
    view = EncoderLineView(state, true);
    EXPECT_EQ(view.Percent, 100);
    EXPECT_EQ(view.OutputText, JoinOutputLines(state.EncoderOutput));

    state = StateWithTotal(0);
    state.EncoderOutput = {QStringLiteral("video:46kB audio:16kB global headers:0kB muxing overhead: 2%")};
    EXPECT_EQ(EncoderLineView(state, true).OutputText, state.EncoderOutput.first());

    // Hidden output is not filtered, so the "multiple frames" entry freezes the display.
    state = StateWithTotal(600);
    state.EncoderOutput = {QStringLiteral("Multiple frames in a packet from stream 0"), ProgressLine150};
    EXPECT_FALSE(EncoderLineView(state, true).Changed);
    EXPECT_TRUE(EncoderLineView(state, false).Changed);   // shown: the filter removed it
}
