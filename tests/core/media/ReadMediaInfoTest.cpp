/*
 * Tests ReadMediaInfo against a fake MediaInfo library. The fake is filled with set(kind, index,
 * field, value) and row(…) and records every call it receives, in order, in calls(). read() passes
 * a record by value, so a test can seed earlier values and check which ones survive. Most numbers
 * replace a seeded value only when the library text parses as a usable number. Texts are copied as
 * delivered. Further cases cover stream caps, the exact order of library calls, refusing unusable
 * inputs or libraries, and keeping the first loaded library.
 */
#include "core/media/MediaInfoDll.h"
#include "core/media/MediaTestUtil.h"
#include "core/media/MediaText.h"
#include "core/media/VideoFileInfo.h"

#include "support/RecordingMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using mediatest::FakeMediaInfo;
using mediatest::LocaleScope;

namespace {

class ReadMediaInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        media = fake.dir() + QStringLiteral("/clip.3gp");
        // The file must be non-empty: the empty-file case below shows that ReadMediaInfo never
        // opens an empty file.
        ASSERT_TRUE(testsupport::writeFile(media, QByteArray(1000, 'x')));
    }
    // One general, one video and one audio stream unless a test says otherwise.
    void basicStreams(int video = 1, int audio = 1)
    {
        // Kind 0 is general, 1 video and 2 audio. Stream counts are given as text, as the library
        // returns them.
        fake.set(0, 0, QStringLiteral("StreamCount"), QStringLiteral("1"))
            .set(1, 0, QStringLiteral("StreamCount"), QString::number(video))
            .set(2, 0, QStringLiteral("StreamCount"), QString::number(audio));
    }
    TVideoFileInfo read(TVideoFileInfo info = {})
    {
        // The library path is always the fake's, whichever FakeMediaInfo instance holds the table.
        ReadMediaInfo(media, FakeMediaInfo::library(), info);
        return info;
    }

    FakeMediaInfo fake;
    QString media;
};

}   // namespace

TEST_F(ReadMediaInfoTest, AudioOnlyAmrFile)
{
    fake.set(0, 0, QStringLiteral("StreamCount"), QStringLiteral("1"))
        .set(1, 0, QStringLiteral("StreamCount"), QString())
        .set(2, 0, QStringLiteral("StreamCount"), QStringLiteral("1"))
        .set(0, 0, QStringLiteral("Format"), QStringLiteral("AMR"))
        .set(0, 0, QStringLiteral("OverallBitRate"), QStringLiteral("12800"))
        .set(0, 0, QStringLiteral("Encoded_Library"), QStringLiteral("Phone"))
        .set(2, 0, QStringLiteral("Format"), QStringLiteral("AMR"))
        .set(2, 0, QStringLiteral("CodecID/Info"), QStringLiteral("Adaptive Multi-Rate"))
        .set(2, 0, QStringLiteral("Duration"), QStringLiteral("4520"))
        .set(2, 0, QStringLiteral("Channel(s)_Original"), QStringLiteral("x"))
        .set(2, 0, QStringLiteral("Channel(s)"), QStringLiteral("1"))
        .set(2, 0, QStringLiteral("Channel(s)/String"), QStringLiteral("1 channel"))
        .set(2, 0, QStringLiteral("SamplingRate"), QStringLiteral("8000"))
        .set(2, 0, QStringLiteral("Language/String"), QStringLiteral("Français"))
        .row(QStringLiteral("inform\tGeneral\\nFormat : AMR"));
    const TVideoFileInfo info = read();
    EXPECT_EQ(info.NumberOfVideoStreams, 0);
    EXPECT_EQ(info.NumberOfAudioStreams, 1);
    // Data streams count video and audio streams only, not the general one: 0 + 1.
    EXPECT_EQ(info.NumberOfDataStreams, 1);
    EXPECT_EQ(info.Duration, 4520);
    EXPECT_EQ(info.DurationStr, QStringLiteral("00:00:04.520"));
    // A MediaInfo duration fills Duration and DurationStr but leaves Seconds and Start at 0.
    EXPECT_EQ(info.Seconds, 0u);
    EXPECT_EQ(info.Start, 0u);
    EXPECT_EQ(info.Format, QStringLiteral("AMR"));
    // The overall rate is divided by 1000: 12800 bit/s gives 12.
    EXPECT_EQ(info.OverallBitrate, 12);
    EXPECT_EQ(info.EncodedApplication, QStringLiteral("Phone"));
    // The escaped "\n" in the Inform row arrives as a real newline in the stored full report.
    EXPECT_EQ(info.MediaInfoFull, QStringLiteral("General\nFormat : AMR"));
    const TAudioStreamInfo &a = info.AudioStreams[0];
    EXPECT_EQ(a.Codec, QStringLiteral("AMR (Adaptive Multi-Rate)"));
    EXPECT_EQ(a.DurationMs, 4520);
    EXPECT_EQ(a.Channels, 1);
    EXPECT_EQ(a.ChannelsStr, QStringLiteral("1 channel"));
    EXPECT_EQ(a.SamplingRate, 8000);
    EXPECT_EQ(a.Language, QStringLiteral("Français"));
    // MediaInfo data alone does not mark the audio stream as existing.
    EXPECT_FALSE(a.Exists);
}

TEST_F(ReadMediaInfoTest, AudioCodecText)
{
    const struct {
        const char *hint, *info, *version, *codec;
    } cases[] = {
        {"", "Adaptive Multi-Rate", "", "AMR (Adaptive Multi-Rate)"},
        {"AMR", "Other", "", "AMR"},   // a hint equal to the format adds nothing
        {"20", "Adaptive Multi-Rate", "2", "AMR - 2 (Adaptive Multi-Rate)"},   // numeric hint
        {"", "", "", "AMR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hint);
        // Each case builds a fresh table, so no field is carried over from the previous case.
        FakeMediaInfo table;
        table.set(2, 0, QStringLiteral("StreamCount"), QStringLiteral("1"))
            .set(2, 0, QStringLiteral("Format"), QStringLiteral("AMR"))
            .set(2, 0, QStringLiteral("Format_Version"), QString::fromUtf8(c.version))
            .set(2, 0, QStringLiteral("CodecID/Hint"), QString::fromUtf8(c.hint))
            .set(2, 0, QStringLiteral("CodecID/Info"), QString::fromUtf8(c.info));
        EXPECT_EQ(read().AudioStreams[0].Codec, QString::fromUtf8(c.codec));
    }
}

TEST_F(ReadMediaInfoTest, VideoValues)
{
    // With a German locale the aspect ratio text gets a decimal comma, but "29.970" is still read
    // as 29.97.
    LocaleScope german(QLocale::German, QLocale::Germany);
    basicStreams();
    fake.set(1, 0, QStringLiteral("Format"), QStringLiteral("MPEG Video"))
        .set(1, 0, QStringLiteral("Format_Version"), QStringLiteral("Version 2"))
        .set(1, 0, QStringLiteral("CodecID"), QStringLiteral("mp4v"))
        .set(1, 0, QStringLiteral("BitRate"), QStringLiteral("128000"))
        .set(1, 0, QStringLiteral("Width"), QStringLiteral("176"))
        .set(1, 0, QStringLiteral("Height"), QStringLiteral("144"))
        .set(1, 0, QStringLiteral("DisplayAspectRatio"), QStringLiteral("1.222"))
        .set(1, 0, QStringLiteral("DisplayAspectRatio/String"), QStringLiteral("1.222"))
        .set(1, 0, QStringLiteral("FrameRate"), QStringLiteral("29.970"))
        .set(1, 0, QStringLiteral("FrameCount"), QStringLiteral("300"))
        .set(1, 0, QStringLiteral("ScanType/String"), QStringLiteral("Interlaced"))
        .set(1, 0, QStringLiteral("StreamSize"), QStringLiteral("5000000000"))
        .set(1, 0, QStringLiteral("StreamSize/String"), QStringLiteral("1.23 MiB (85%)"))
        .set(1, 0, QStringLiteral("Encoded_Library/String"), QStringLiteral("Lavc"));
    const TVideoStreamInfo v = read().VideoStreams[0];
    // Format and version are joined with " - ".
    EXPECT_EQ(v.Codec, QStringLiteral("MPEG Video - Version 2"));
    EXPECT_EQ(v.CodecID, QStringLiteral("mp4v"));
    // BitRate 128000 is divided by 1000, giving 128.
    EXPECT_EQ(v.Bitrate, 128);
    EXPECT_EQ(v.Width, 176);
    EXPECT_EQ(v.Height, 144);
    EXPECT_DOUBLE_EQ(v.DAR, 1.222);
    EXPECT_EQ(v.DARStr, QStringLiteral("1,222"));
    EXPECT_DOUBLE_EQ(v.FPS, 29.97);
    EXPECT_EQ(v.Frames, 300u);
    // Bits per pixel = bit rate / (width × height × fps) = 128000 / (176 × 144 × 29.97) ≈ 0.1685.
    EXPECT_NEAR(v.BitsPerPixel, 128000 / (176 * 144 * 29.97), 1e-9);
    EXPECT_EQ(v.ScanType, QStringLiteral("Interlaced"));
    EXPECT_EQ(v.StreamSize, 5000000000LL);
    // "1.23 MiB (85%)" is split into the size text, with MiB shown as MB, and the percentage 85.
    EXPECT_EQ(v.StreamSizeStr, QStringLiteral("1.23 MB"));
    EXPECT_EQ(v.StreamSizeInPercent, 85);
    EXPECT_EQ(v.EncodedLibrary, QStringLiteral("Lavc"));
}

TEST_F(ReadMediaInfoTest, UnusableNumbersKeepEarlierValues)
{
    basicStreams();
    // None of these texts parses as a plain number: an empty rate, "Variable" and "176 pixels".
    fake.set(1, 0, QStringLiteral("BitRate"), QString())
        .set(1, 0, QStringLiteral("FrameRate"), QStringLiteral("Variable"))
        .set(1, 0, QStringLiteral("Width"), QStringLiteral("176 pixels"))
        .set(1, 0, QStringLiteral("StreamSize/String"), QStringLiteral("512 kib"))
        .set(1, 0, QStringLiteral("Bits-(Pixel*Frame)"), QStringLiteral("0.25"))
        .set(2, 0, QStringLiteral("BitRate"), QStringLiteral("x / 64000"));
    TVideoFileInfo before;
    before.VideoStreams[0].Bitrate = 98;
    before.VideoStreams[0].FPS = 15;
    before.VideoStreams[0].Width = 320;
    before.VideoStreams[0].StreamSizeInPercent = 40;
    before.VideoStreams[0].PixelFormat = QStringLiteral("yuv420p");
    before.AudioStreams[0].Bitrate = 12;
    const TVideoFileInfo info = read(before);
    const TVideoStreamInfo &v = info.VideoStreams[0];
    EXPECT_EQ(v.Bitrate, 98);
    EXPECT_EQ(v.FPS, 15);
    EXPECT_EQ(v.Width, 320);
    // "kib" becomes "KB". With no "(…%)" part, the earlier percentage of 40 stays.
    EXPECT_EQ(v.StreamSizeStr, QStringLiteral("512 KB"));
    EXPECT_EQ(v.StreamSizeInPercent, 40);
    EXPECT_DOUBLE_EQ(v.BitsPerPixel, 0.25);   // the library's own figure wins
    EXPECT_EQ(v.PixelFormat, QStringLiteral("yuv420p"));
    EXPECT_EQ(v.Codec, QString());   // texts are copied as delivered
    // A two-part audio rate whose first part is not a number keeps the earlier 12.
    EXPECT_EQ(info.AudioStreams[0].Bitrate, 12);
}

TEST_F(ReadMediaInfoTest, AudioBitrates)
{
    const struct {
        const char *bitrate, *mode;
        int expected;
    } cases[] = {
        {"128000 / 64000", "", 96}, {"x / 64000", "", 7}, {"95000", "cbr", 96}, {"95000", "CBR", 96},
        {"95000", "VBR", 95},       {"", "", 7},          {"-64000", "", 7},    {"63999", "", 63},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bitrate);
        FakeMediaInfo table;
        table.set(2, 0, QStringLiteral("StreamCount"), QStringLiteral("1"))
            .set(2, 0, QStringLiteral("BitRate"), QString::fromUtf8(c.bitrate))
            .set(2, 0, QStringLiteral("BitRate_Mode"), QString::fromUtf8(c.mode));
        TVideoFileInfo before;
        before.AudioStreams[0].Bitrate = 7;
        const TVideoFileInfo info = read(before);
        EXPECT_EQ(info.AudioStreams[0].Bitrate, c.expected);
        // The rate mode text is stored exactly as given.
        EXPECT_EQ(info.AudioStreams[0].BitrateMode, QString::fromUtf8(c.mode));
    }
}

TEST_F(ReadMediaInfoTest, DurationOnlyWhenNoneKnown)
{
    basicStreams(0, 2);
    // "1.5" is not an integer, so stream 0 gets no duration and the record takes stream 1's 3000
    // ms.
    fake.set(2, 0, QStringLiteral("Duration"), QStringLiteral("1.5"))
        .set(2, 1, QStringLiteral("Duration"), QStringLiteral("3000"));
    TVideoFileInfo info = read();
    EXPECT_EQ(info.Duration, 3000);   // the first integer one
    EXPECT_EQ(info.AudioStreams[0].DurationMs, 0);
    EXPECT_EQ(info.AudioStreams[1].DurationMs, 3000);

    TVideoFileInfo known;
    known.Duration = 10010;
    known.DurationStr = QStringLiteral("00:00:10.01");
    // An already known duration and its text are never replaced.
    info = read(known);
    EXPECT_EQ(info.Duration, 10010);
    EXPECT_EQ(info.DurationStr, QStringLiteral("00:00:10.01"));
}

TEST_F(ReadMediaInfoTest, NegativeFrameCount)
{
    basicStreams();
    fake.set(1, 0, QStringLiteral("FrameRate"), QStringLiteral("25.000"))
        .set(1, 0, QStringLiteral("FrameCount"), QStringLiteral("-1"));
    TVideoFileInfo known;
    known.Duration = 2000;
    // A FrameCount of −1 is replaced by fps × duration: 25 × 2.000 s = 50 frames. With no duration
    // known the count stays 0.
    EXPECT_EQ(read(known).VideoStreams[0].Frames, 50u);
    EXPECT_EQ(read().VideoStreams[0].Frames, 0u);
}

TEST_F(ReadMediaInfoTest, MoreStreamsThanKept)
{
    // Twelve video streams, two of kind 3 and one of kind 6, so data streams are 12 + 2 + 1 = 15.
    fake.set(0, 0, QStringLiteral("StreamCount"), QStringLiteral("1"))
        .set(1, 0, QStringLiteral("StreamCount"), QStringLiteral("12"))
        .set(3, 0, QStringLiteral("StreamCount"), QStringLiteral("2"))
        .set(6, 0, QStringLiteral("StreamCount"), QStringLiteral("1"));
    for (int i = 0; i < 12; ++i)
        fake.set(1, i, QStringLiteral("Width"), QString::number(100 + i));
    const TVideoFileInfo info = read();
    EXPECT_EQ(info.NumberOfVideoStreams, 12);
    EXPECT_EQ(info.NumberOfDataStreams, 15);
    EXPECT_EQ(info.VideoStreams[9].Width, 109);
    const QStringList calls = fake.calls();
    // Only the first ten video streams are read: index 9 is filled and index 10 is never asked
    // for.
    EXPECT_FALSE(calls.contains(QStringLiteral("Get 1 10 Width 1 0")));

    FakeMediaInfo many;
    many.set(2, 0, QStringLiteral("StreamCount"), QStringLiteral("300"));
    // A count of 300 is stored as 255, not as 300 mod 256 = 44.
    EXPECT_EQ(read().NumberOfAudioStreams, 255);   // counted without wrapping round
}

TEST_F(ReadMediaInfoTest, CallSequence)
{
    basicStreams(0, 0);
    read();
    const QStringList calls = fake.calls();
    // The order is New, Open, Option, Inform, then the Get calls, and finally Close and Delete.
    ASSERT_GE(calls.size(), 6);
    EXPECT_EQ(calls.at(0), QStringLiteral("New"));
    EXPECT_EQ(calls.at(1), QStringLiteral("Open ") + media);
    EXPECT_EQ(calls.at(2), QStringLiteral("Option global Complete=0"));
    EXPECT_EQ(calls.at(3), QStringLiteral("Inform"));
    EXPECT_EQ(calls.at(calls.size() - 2), QStringLiteral("Close"));
    EXPECT_EQ(calls.last(), QStringLiteral("Delete"));
    for (const QString &call : calls) {
        // Every Get call ends with the same two trailing arguments.
        if (call.startsWith(QLatin1String("Get ")))
            EXPECT_TRUE(call.endsWith(QLatin1String(" 1 0"))) << call.toStdString();
    }
}

TEST_F(ReadMediaInfoTest, NonAsciiNamesReachTheLibraryIntact)
{
    // Non-ASCII letters, spaces and both quote kinds in the path must reach Open unchanged.
    media = fake.dir() + QStringLiteral("/Ünïcødé 日本 'q' \"d\".3gp");
    ASSERT_TRUE(testsupport::writeFile(media, "data"));
    basicStreams(0, 0);
    read();
    EXPECT_TRUE(fake.calls().contains(QStringLiteral("Open ") + media));
}

TEST_F(ReadMediaInfoTest, NothingHappensWithoutLibraryOrContent)
{
    basicStreams();
    fake.set(0, 0, QStringLiteral("Format"), QStringLiteral("MPEG-4"));
    TVideoFileInfo before;
    before.Format = QStringLiteral("kept");
    before.NumberOfVideoStreams = 3;

    const QString empty = fake.dir() + QStringLiteral("/empty.3gp");
    ASSERT_TRUE(testsupport::writeFile(empty, QByteArray()));
    const struct {
        // Each case pairs a file with a library. The file is empty, missing or a folder, or the
        // library is empty or missing.
        QString file, library;
    } cases[] = {
        {empty, FakeMediaInfo::library()},
        {fake.dir() + QStringLiteral("/missing.3gp"), FakeMediaInfo::library()},
        {fake.dir(), FakeMediaInfo::library()},   // a folder is not a media file
        {media, QString()},
        {media, fake.dir() + QStringLiteral("/libmissing.so")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " / " + c.library.toStdString());
        TVideoFileInfo info = before;
        ReadMediaInfo(c.file, c.library, info);
        EXPECT_EQ(info.Format, QStringLiteral("kept"));
        EXPECT_EQ(info.NumberOfVideoStreams, 3);
        // In every case ReadMediaInfo returns before creating a library object, so the seeded
        // record stays as it was.
        EXPECT_FALSE(fake.calls().contains(QStringLiteral("New")));
    }
}

TEST_F(ReadMediaInfoTest, UnopenableFileLeavesTheRecordAndReleasesTheObject)
{
    basicStreams();
    // The "open" row makes Open report failure.
    fake.set(0, 0, QStringLiteral("Format"), QStringLiteral("MPEG-4")).row(QStringLiteral("open\t0"));
    TVideoFileInfo before;
    before.Format = QStringLiteral("kept");
    const TVideoFileInfo info = read(before);
    EXPECT_EQ(info.Format, QStringLiteral("kept"));
    EXPECT_EQ(info.MediaInfoFull, QString());
    // A failed Open still releases the object with Close and then Delete, and no Inform or Get
    // follows.
    EXPECT_EQ(fake.calls(), (QStringList{QStringLiteral("New"), QStringLiteral("Open ") + media,
                                         QStringLiteral("Close"), QStringLiteral("Delete")}));
}

TEST_F(ReadMediaInfoTest, TheFirstLoadedLibraryStays)
{
    basicStreams();
    fake.set(0, 0, QStringLiteral("Format"), QStringLiteral("from the fake"));
    ASSERT_TRUE(LoadMediaInfoLibrary(FakeMediaInfo::library()));
    // A second load reports success but does not replace the fake. The read below still sees the
    // fake's Format even though the partial library's path is passed.
    EXPECT_TRUE(LoadMediaInfoLibrary(testsupport::fakeMediaInfoPartialPath()));
    EXPECT_TRUE(MediaInfoEntryPointsComplete());
    TVideoFileInfo info;
    ReadMediaInfo(media, testsupport::fakeMediaInfoPartialPath(), info);
    EXPECT_EQ(info.Format, QStringLiteral("from the fake"));
}

// A library cut short used to load and then kill the analysis with SIGBUS; a FIFO named as
// the library blocked the loader for ever.
TEST(MediaInfoLibraryCheck, UnusableLibraryIsNotLoadedAndNamedOnce)
{
    const QString library = testsupport::realMediaInfoLibrary();
    if (library.isEmpty())
        GTEST_SKIP() << "the MediaInfo library is not installed";
    QTemporaryDir dir;
    QString cut, fifo;
    ASSERT_TRUE(testsupport::makeUnusableMediaInfoLibraries(dir.path(), &cut, &fifo));
    const QString media = dir.filePath(QStringLiteral("clip.3gp"));
    ASSERT_TRUE(testsupport::writeFile(media, QByteArray(1000, 'x')));

    testsupport::RecordingMessages messages;
    const struct {
        QString Path;
        const char *Reason;
    } cases[] = {{cut, "cut short"}, {fifo, "not a regular file"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Reason);
        // Messages are cleared per case, so each case must produce exactly one message of its own.
        messages.shown.clear();
        TVideoFileInfo info;
        // Three reads with the same unusable library still show the problem only once.
        for (int i = 0; i < 3; ++i)
            ReadMediaInfo(media, c.Path, info);
        EXPECT_TRUE(info.MediaInfoFull.isEmpty());
        EXPECT_FALSE(MediaInfoEntryPointsComplete());
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].contains(c.Path)) << messages.shown[0].toStdString();
        EXPECT_TRUE(messages.shown[0].contains(QLatin1String(c.Reason))) << messages.shown[0].toStdString();
    }
    // Rejecting the unusable copies leaves the real library without a recorded problem.
    EXPECT_EQ(MediaInfoLibraryProblem(library), QString());
}

TEST_F(ReadMediaInfoTest, UnusableRatesAreUnknownAndHalvesGoToEven)
{
    basicStreams();
    // The same fields are overwritten in each pass, so each pass tests only its own rate text.
    for (const char *rate : {"nan", "inf", "-25.000"}) {
        SCOPED_TRACE(rate);
        fake.set(1, 0, QStringLiteral("FrameRate"), QString::fromUtf8(rate))
            .set(1, 0, QStringLiteral("Bits-(Pixel*Frame)"), QString::fromUtf8(rate));
        const TVideoFileInfo info = read();
        // NaN, infinite and negative rates give 0 for both fps and bits per pixel.
        EXPECT_EQ(info.VideoStreams[0].FPS, 0);
        EXPECT_EQ(info.VideoStreams[0].BitsPerPixel, 0);
    }
    fake.set(0, 0, QStringLiteral("OverallBitRate"), QStringLiteral("-128000"))
        .set(2, 0, QStringLiteral("Duration"), QStringLiteral("-4520"))
        .set(2, 0, QStringLiteral("BitRate"), QStringLiteral("-12000"));
    const TVideoFileInfo negative = read();
    // Negative overall rate, duration and audio rate all give 0.
    EXPECT_EQ(negative.OverallBitrate, 0);
    EXPECT_EQ(negative.Duration, 0);
    EXPECT_EQ(negative.AudioStreams[0].DurationMs, 0);
    EXPECT_EQ(negative.AudioStreams[0].Bitrate, 0);

    // A count the library could not give comes from the rate and duration: 2.5 frames are 2.
    fake.set(1, 0, QStringLiteral("FrameRate"), QStringLiteral("1.000"))
        .set(1, 0, QStringLiteral("FrameCount"), QStringLiteral("-1"));
    TVideoFileInfo known;
    known.Duration = 2500;
    // 1 fps × 2.5 s = 2.5 frames, stored as 2.
    EXPECT_EQ(read(known).VideoStreams[0].Frames, 2u);
}
