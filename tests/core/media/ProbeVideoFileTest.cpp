/*
 * Tests ProbeVideoFile, which runs a fake FFmpeg executable and can also consult a fake MediaInfo
 * library. SetUp sets FAKE_FFMPEG_SCRIPT to a per-test script path and writes a 1,000,000-byte
 * media file. Each test writes the script with report() and then calls probe(); TearDown unsets
 * the variable. probe() seeds Format with "stale", so a test can tell whether the probe overwrote
 * or cleared earlier contents. The cases cover merging FFmpeg and MediaInfo values, taking the
 * duration from MediaInfo, the cap on stored stream entries, missing inputs and a stalled FFmpeg.
 */
#include "core/media/FFmpegProbe.h"
#include "core/media/MediaTestUtil.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <unistd.h>

using mediatest::FakeMediaInfo;

namespace {

// The fake FFmpeg prints a report the test writes, with FFmpeg's CR LF line ends.
class ProbeVideoFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mediatest::ensureApp();
        // The script path reaches the fake only through the environment, so it must be set before
        // any probe runs.
        script = fake.dir() + QStringLiteral("/ffmpeg.script");
        qputenv("FAKE_FFMPEG_SCRIPT", script.toUtf8());
        media = fake.dir() + QStringLiteral("/clip.3gp");
        // FileSize and the stream-size figures the tests check are derived from this
        // 1,000,000-byte size.
        ASSERT_TRUE(testsupport::writeFile(media, QByteArray(1000000, 'x')));
    }
    void TearDown() override { qunsetenv("FAKE_FFMPEG_SCRIPT"); }

    // The tail ends the script and defaults to "exit 1"; the timeout test passes its own command
    // instead.
    void report(const QStringList &lines, const QString &tail = QStringLiteral("exit 1"))
    {
        QString text;
        // Each report line becomes an "err" command. It is followed by the escape text backslash-r
        // backslash-n and then a real newline, which ends the script line.
        for (const QString &line : lines)
            text += QStringLiteral("err ") + line + QStringLiteral("\\r\\n\n");
        // An ASSERT in a void helper returns only from the helper, so the test itself keeps
        // running after a failed write.
        ASSERT_TRUE(testsupport::writeFile(script, (text + tail + QLatin1Char('\n')).toUtf8()));
    }
    TVideoFileInfo probe(const QString &library = FakeMediaInfo::library())
    {
        TVideoFileInfo info;
        info.Format = QStringLiteral("stale");
        ProbeVideoFile(info, media, testsupport::fakeFFmpegPath(), library);
        return info;
    }

    FakeMediaInfo fake;
    QString script;
    QString media;
};

// One video stream (176x144, 15 fps, 98 kb/s) and one mono AAC audio stream. The "[aac @ …]" line
// between them and the closing error line must not be read as streams.
const QStringList kReport = {
    QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.3gp':"),
    QStringLiteral("  Duration: 00:00:10.01, start: 0.000000, bitrate: 123 kb/s"),
    QStringLiteral("    Stream #0:0[0x1](und): Video: h263 (s263 / 0x33363273), yuv420p(tv, progressive), 176x144 [SAR "
                   "12:11 DAR 4:3], 98 kb/s, 15 fps, 15 tbr, 15360 tbn (default)"),
    QStringLiteral("[aac @ 0x5581] Guessed Channel Layout for Input Stream #0.1 : mono"),
    QStringLiteral(
        "    Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 8000 Hz, mono, fltp, 12 kb/s (default)"),
    QStringLiteral("At least one output file must be specified"),
};

// Children of this process still alive.
int childProcesses()
{
    int n = 0;
    const QString self = QString::number(getpid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QByteArray stat = testsupport::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        // The command name inside the parentheses may contain spaces or brackets, so fields are
        // taken after the last ')'. Field 0 is then the state and field 1 the parent pid.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        // A zombie child ("Z") is not counted. A stat that reads empty yields a single field and
        // is skipped.
        if (fields.size() > 1 && fields.at(1) == self.toUtf8() && fields.at(0) != "Z")
            ++n;
    }
    return n;
}

}   // namespace

TEST_F(ProbeVideoFileTest, FFmpegThenMediaInfoThenVideoSizeFromFileSize)
{
    // MediaInfo kinds 0, 1 and 2 are the general, video and audio tables; each has one stream.
    report(kReport);
    fake.set(0, 0, QStringLiteral("StreamCount"), QStringLiteral("1"))
        .set(0, 0, QStringLiteral("Format"), QStringLiteral("MPEG-4"))
        .set(1, 0, QStringLiteral("StreamCount"), QStringLiteral("1"))
        .set(1, 0, QStringLiteral("Format"), QStringLiteral("H.263"))
        .set(2, 0, QStringLiteral("StreamCount"), QStringLiteral("1"))
        .set(2, 0, QStringLiteral("StreamSize"), QStringLiteral("100000"))
        .set(2, 0, QStringLiteral("Channel(s)"), QStringLiteral("2"));
    const TVideoFileInfo info = probe();

    EXPECT_EQ(info.FileName, media);
    EXPECT_EQ(info.FileSize, 1000000);
    EXPECT_EQ(info.Format, QStringLiteral("MPEG-4"));
    EXPECT_EQ(info.DurationStr, QStringLiteral("00:00:10.01"));
    EXPECT_EQ(info.Seconds, 10u);
    EXPECT_EQ(info.NumberOfVideoStreams, 1);
    EXPECT_EQ(info.NumberOfAudioStreams, 1);
    // Data streams count the video and audio streams, 1 + 1.
    EXPECT_EQ(info.NumberOfDataStreams, 2);
    EXPECT_TRUE(info.StreamsStr[1].StreamExists);
    EXPECT_FALSE(info.StreamsStr[2].StreamExists);

    const TVideoStreamInfo &v = info.VideoStreams[0];
    EXPECT_TRUE(v.Exists);
    EXPECT_EQ(v.Codec, QStringLiteral("H.263"));   // MediaInfo's text wins
    EXPECT_EQ(v.PixelFormat, QStringLiteral("yuv420p(tv, progressive)"));
    EXPECT_EQ(v.Bitrate, 98);   // MediaInfo had none
    EXPECT_EQ(v.FPS, 15);
    // Frames are 15 fps × 10 s = 150.
    EXPECT_EQ(v.Frames, 150u);
    // Video size is the file size minus MediaInfo's audio StreamSize: 1,000,000 − 100,000 =
    // 900,000.
    EXPECT_EQ(v.StreamSize, 900000);
    // 900,000 / 1024 = 878.906…, shown with two decimals as 878.91 KB, which is 90 % of the file.
    EXPECT_EQ(v.StreamSizeStr, QStringLiteral("878.91 KB"));
    EXPECT_EQ(v.StreamSizeInPercent, 90);

    const TAudioStreamInfo &a = info.AudioStreams[0];
    EXPECT_EQ(a.CodecFF, QStringLiteral("aac"));
    EXPECT_EQ(a.StreamIndex, 1);
    EXPECT_EQ(a.Channels, 1);   // FFmpeg's mono, set first
    EXPECT_EQ(a.Bitrate, 12);
}

TEST_F(ProbeVideoFileTest, MissingDurationComesFromMediaInfo)
{
    // With the duration "N/A" and no video stream, the only length MediaInfo can give is the audio
    // stream's 2500 ms.
    report({QStringLiteral("  Duration: N/A, start: 0.000000, bitrate: N/A"),
            QStringLiteral("    Stream #0:0: Audio: amr_nb (samr / 0x726D6173), 8000 Hz, mono, flt, 12 kb/s")});
    fake.set(2, 0, QStringLiteral("StreamCount"), QStringLiteral("1"))
        .set(2, 0, QStringLiteral("Duration"), QStringLiteral("2500"));
    const TVideoFileInfo info = probe();
    EXPECT_EQ(info.Duration, 2500);
    EXPECT_EQ(info.DurationStr, QStringLiteral("00:00:02.500"));

    // Without the library the FFmpeg side stands alone.
    const TVideoFileInfo alone = probe(QString());
    EXPECT_EQ(alone.Duration, 0);
    EXPECT_EQ(alone.DurationStr, QStringLiteral("N/A"));
    EXPECT_EQ(alone.Format, QString());
    EXPECT_EQ(alone.AudioStreams[0].CodecFF, QStringLiteral("amr_nb"));
}

TEST_F(ProbeVideoFileTest, MoreStreamLinesThanKept)
{
    QStringList lines{QStringLiteral("  Duration: 00:00:01.00, start: 0.000000, bitrate: 50 kb/s")};
    // Seventy stream lines are written, but only indices 0–62 get a StreamsStr entry and the audio
    // count stops at 63.
    for (int i = 0; i < 70; ++i)
        lines << QStringLiteral("    Stream #0:%1: Audio: aac, 8000 Hz, mono, fltp, 8 kb/s").arg(i);
    report(lines);
    const TVideoFileInfo info = probe(QString());
    EXPECT_TRUE(info.StreamsStr[62].StreamExists);
    EXPECT_FALSE(info.StreamsStr[63].StreamExists);
    EXPECT_EQ(info.NumberOfAudioStreams, 63);
    EXPECT_EQ(info.AudioStreams[47].StreamIndex, 47);
    EXPECT_FALSE(info.AudioStreams[47].CodecFF.isEmpty());
}

TEST_F(ProbeVideoFileTest, MissingInputOrFFmpegLeavesOnlyNameAndSize)
{
    report(kReport);
    TVideoFileInfo info;
    info.Format = QStringLiteral("stale");
    // A nonexistent FFmpeg path still fills in the name and size and clears the seeded Format.
    ProbeVideoFile(info, media, fake.dir() + QStringLiteral("/no-ffmpeg"), FakeMediaInfo::library());
    EXPECT_EQ(info.FileName, media);
    EXPECT_EQ(info.FileSize, 1000000);
    EXPECT_EQ(info.Format, QString());
    EXPECT_EQ(info.NumberOfVideoStreams, 0);

    const QString missing = fake.dir() + QStringLiteral("/missing.3gp");
    // The record is reused from the call above. For a missing media file the size drops to 0, and
    // MediaInfo is never called.
    ProbeVideoFile(info, missing, testsupport::fakeFFmpegPath(), FakeMediaInfo::library());
    EXPECT_EQ(info.FileName, missing);
    EXPECT_EQ(info.FileSize, 0);
    EXPECT_TRUE(info.DurationStr.isEmpty());
    EXPECT_TRUE(fake.calls().isEmpty());
}

TEST_F(ProbeVideoFileTest, AStalledFFmpegIsKilledAfterTheTimeLimit)
{
    // The script ends with "ignoreq" instead of exiting, so the fake keeps running until the
    // probe's time limit stops it.
    report({QStringLiteral("  Duration: 00:00:10.01, start: 0.000000, bitrate: 123 kb/s")}, QStringLiteral("ignoreq"));
    QElapsedTimer timer;
    timer.start();
    const TVideoFileInfo info = probe(QString());
    // The lower bound allows a second of slack and the upper bound ten seconds.
    EXPECT_GE(timer.elapsed(), ProbeTimeoutMs - 1000);
    EXPECT_LT(timer.elapsed(), ProbeTimeoutMs + 10000);
    EXPECT_EQ(info.DurationStr, QStringLiteral("00:00:10.01"));   // what was read is kept
    // No live child is left once the probe returns.
    EXPECT_EQ(childProcesses(), 0);
}
