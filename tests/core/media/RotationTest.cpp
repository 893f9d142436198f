// The turn a file asks for: read from FFmpeg's report and from MediaInfo, and the sizes as shown.
#include "core/media/Rotation.h"

#include "core/media/CompactFileInfo.h"
#include "core/media/FFmpegProbe.h"
#include "core/media/MediaTestUtil.h"
#include "core/media/Thumbnail.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The stored size is 320x240 with a 4:3 aspect ratio. Stream #0:0 is the first video stream.
const QString videoLine = QStringLiteral(
    "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 320x240 [SAR 1:1 DAR "
    "4:3], 50 kb/s, 10 fps, 10 tbr, 10240 tbn (default)");
const QString audioLine =
    QStringLiteral("  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp, 69 kb/s");

}   // namespace

TEST(Rotation, QuarterTurns)
{
    // QuarterTurn snaps any angle to the nearest quarter and folds it into 0–270. For example −450
    // becomes 270, 89.96 becomes 90, 44 becomes 0 and 46 becomes 90. NaN and infinity give 0.
    const struct {
        double degrees;
        int turn;
    } cases[] = {
        {0, 0},
        {90, 90},
        {-90, 270},
        {180, 180},
        {-180, 180},
        {270, 270},
        {360, 0},
        {450, 90},
        {-450, 270},
        {89.96, 90},
        {44, 0},
        {46, 90},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuarterTurn(c.degrees), c.turn) << c.degrees;
    // AddTurns folds the sum the same way: 270 + 180 = 450, which is 90.
    EXPECT_EQ(AddTurns(270, 180), 90);
    EXPECT_EQ(AddTurns(90, 270), 0);
}

TEST(Rotation, FFmpegReportNotesUnderTheirStream)
{
    const struct {
        const char *name;
        QStringList lines;
        int first, second;   // the first and second video stream's turn
    } cases[] = {
        {"none", {videoLine, audioLine}, 0, 0},
        // The matrix counts counter-clockwise, the player turns the other way.
        {"matrix -90",
         {videoLine, "    Side data:", "      displaymatrix: rotation of -90.00 degrees", audioLine},
         90,
         0},
        {"matrix 90", {videoLine, "    Side data:", "      displaymatrix: rotation of 90.00 degrees"}, 270, 0},
        {"matrix -180", {videoLine, "      displaymatrix: rotation of -180.00 degrees"}, 180, 0},
        {"older tag", {videoLine, "    Metadata:", "      rotate          : 90", audioLine}, 90, 0},
        {"matrix over tag",
         {videoLine, "      rotate          : 90", "      displaymatrix: rotation of 90.00 degrees"},
         270,
         0},
        // A note under the audio stream or before any stream turns no picture.
        {"under audio", {videoLine, audioLine, "      displaymatrix: rotation of -90.00 degrees"}, 0, 0},
        {"container", {"  Metadata:", "    rotate          : 90", videoLine}, 0, 0},
        {"second stream",
         {videoLine, audioLine, QString(videoLine).replace("#0:0", "#0:2"),
          "      displaymatrix: rotation of -90.00 degrees"},
         0,
         90},
    };
    for (const auto &c : cases) {
        TVideoFileInfo info;
        ParseFFmpegReport(c.lines, info);
        EXPECT_EQ(info.VideoStreams[0].Rotation, c.first) << c.name;
        EXPECT_EQ(info.VideoStreams[1].Rotation, c.second) << c.name;
        // Parsing a turn never swaps the stored width and height.
        EXPECT_EQ(info.VideoStreams[0].Width, 320) << c.name;   // kept as stored
    }
}

TEST(Rotation, UprightSizesAndAspect)
{
    TVideoStreamInfo v;
    v.Width = 320;
    v.Height = 240;
    v.DAR = 4.0 / 3;
    v.DARStr = QStringLiteral("4:3");
    const struct {
        int own, extra;
        int width, height;
        const char *dar;
    } cases[] = {
        {0, 0, 320, 240, "4:3"},  {90, 0, 240, 320, "3:4"},  {270, 0, 240, 320, "3:4"},  {180, 0, 320, 240, "4:3"},
        {0, 90, 240, 320, "3:4"}, {90, 90, 320, 240, "4:3"}, {90, 180, 240, 320, "3:4"}, {270, 90, 320, 240, "4:3"},
    };
    for (const auto &c : cases) {
        v.Rotation = quint16(c.own);
        const TVideoStreamInfo up = UprightStream(v, c.extra);
        EXPECT_EQ(up.Width, c.width) << c.own << "+" << c.extra;
        EXPECT_EQ(up.Height, c.height) << c.own << "+" << c.extra;
        EXPECT_EQ(up.DARStr, QString::fromLatin1(c.dar)) << c.own << "+" << c.extra;
        // The numeric DAR is recomputed from the upright size, for example 240 / 320 = 0.75.
        EXPECT_NEAR(up.DAR, double(c.width) / c.height, 1e-9) << c.own << "+" << c.extra;
        // The returned copy keeps the stream's own turn, not the sum.
        EXPECT_EQ(up.Rotation, c.own);
    }
    // Turns map to FFmpeg filters: 90 is clockwise transpose, −90 counter-clockwise and 180 two
    // flips. A full turn of 360 needs no filter.
    EXPECT_EQ(TurnFilter(90), QStringLiteral("transpose=clock"));
    EXPECT_EQ(TurnFilter(-90), QStringLiteral("transpose=cclock"));
    EXPECT_EQ(TurnFilter(180), QStringLiteral("hflip,vflip"));
    EXPECT_EQ(TurnFilter(360), QString());
}

namespace {

// Where the red band of an upright picture is once turned clockwise by degrees.
QString sideAfter(int degrees)
{
    static const char *const sides[] = {"top", "right", "bottom", "left"};
    // QuarterTurn / 90 indexes the sides, so 0 is top, 90 right, 180 bottom and 270 left.
    return QString::fromLatin1(sides[QuarterTurn(degrees) / 90]);
}

}   // namespace

// Clips with FFmpeg's rotation note: the turn read, by FFmpeg's report alone and with the real
// MediaInfo library, is the one FFmpeg shows the picture with.
TEST(Rotation, ReadFromGeneratedClips)
{
    mediatest::ensureApp();
    const QString ffmpeg = testsupport::realFFmpeg();
    const QString library = testsupport::realMediaInfoLibrary();
    // Both the real FFmpeg and the real MediaInfo library are needed, otherwise the test is
    // skipped.
    if (ffmpeg.isEmpty() || library.isEmpty())
        GTEST_SKIP() << "needs FFmpeg and MediaInfo";
    QTemporaryDir dir;
    for (const int tag : {0, 90, 270}) {
        const QString clip = dir.filePath(QStringLiteral("turned %1.mp4").arg(tag));
        QString log;
        ASSERT_TRUE(testsupport::makeRedTopClip(clip, tag, &log)) << log.toStdString();
        // shown is where the red band appears when FFmpeg displays the clip. Every turn read below
        // is checked against it.
        const QString shown = testsupport::redSide(clip);
        ASSERT_FALSE(shown.isEmpty());
        // A tagged clip still shown with the band on top means this FFmpeg wrote no turn, so the
        // comparison would not test anything.
        if (tag != 0 && shown == QLatin1String("top"))
            GTEST_SKIP() << "this FFmpeg writes no turn for the rotate note";

        TVideoFileInfo byFFmpeg;
        ProbeVideoFile(byFFmpeg, clip, ffmpeg, QString());
        TVideoFileInfo byMediaInfo;
        ReadMediaInfo(clip, library, byMediaInfo, false);
        for (const TVideoFileInfo *info : {&byFFmpeg, &byMediaInfo}) {
            const TVideoStreamInfo &v = info->VideoStreams[0];
            const char *path = info == &byFFmpeg ? "FFmpeg" : "MediaInfo";
            EXPECT_EQ(sideAfter(v.Rotation), shown) << path << ", rotate=" << tag;
            // Both readers keep the stored 320x240 size whatever the turn is.
            EXPECT_EQ(v.Width, 320) << path;
            EXPECT_EQ(v.Height, 240) << path;
            // A row keeps it.
            EXPECT_EQ(CompactFileInfo(*info).VideoStreams.value(0).Rotation, v.Rotation) << path;
        }
        // Only the untagged clip may read as unturned through FFmpeg.
        EXPECT_EQ(tag == 0, byFFmpeg.VideoStreams[0].Rotation == 0);
    }
}

// The clip's picture in the list is the one a player shows: turned as the file says.
TEST(Rotation, ThumbnailIsUpright)
{
    mediatest::ensureApp();
    if (testsupport::realFFmpeg().isEmpty())
        GTEST_SKIP() << "needs FFmpeg";
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("portrait.mp4")), png = dir.filePath(QStringLiteral("pic.png"));
    ASSERT_TRUE(testsupport::makeRedTopClip(clip, 90));
    QString error;
    // The thumbnail is 120 pixels wide, taken at the 1000 position passed here.
    ASSERT_TRUE(MakeThumbnail(testsupport::realFFmpeg(), clip, 1000, 120, png, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::redSide(png), testsupport::redSide(clip));
    const QString shown = testsupport::redSide(clip);
    const bool sideways = shown == QLatin1String("left") || shown == QLatin1String("right");
    EXPECT_EQ(testsupport::probeEntries(png, QStringLiteral("stream=width,height")),
              sideways ? QStringLiteral("width=120\nheight=160") : QStringLiteral("width=120\nheight=90"));
}
