// What the file information window shows for a record.
#include "core/reports/FileInfoTexts.h"

#include "core/lang/AppStrings.h"
#include "core/media/MediaText.h"
#include "core/reports/SampleRecord.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(FileInfoTexts, GeneralVideoAndAudioValues)
{
    // The window gives the file size the other way round from the report: "1.50 KB (1 536 bytes)"
    // against "1 536 bytes (1.50 KB)".
    const TFileInfoTexts t = FileInfoTexts(SampleRecord(), 1, 1);
    EXPECT_EQ(t.General.FileName, QStringLiteral("a.3gp"));
    EXPECT_EQ(t.General.Directory, QStringLiteral("/clips/"));
    EXPECT_EQ(t.General.FileSize, QStringLiteral("1.50 KB (1 536 bytes)"));
    EXPECT_EQ(t.General.Duration, QStringLiteral("00:00:10.01"));
    EXPECT_EQ(t.General.OverallBitrate, QStringLiteral("1 234 kbit/s"));
    EXPECT_EQ(t.General.Format, QStringLiteral("MPEG-4 (3GPP Media Release 4)"));
    EXPECT_EQ(t.General.EncodedApplication, QStringLiteral("Lavf60"));
    EXPECT_EQ(t.General.NumberOfDataStreams, QStringLiteral("2"));
    EXPECT_EQ(t.General.NumberOfSubtitleStreams, QStringLiteral("0"));
    TVideoFileInfo subtitled = SampleRecord();
    // The subtitle count is the number of entries, 2 here, whatever the second value in each
    // entry.
    subtitled.SubtitleStreams = {{QStringLiteral("subrip"), 2}, {QStringLiteral("dvd_subtitle"), 3}};
    EXPECT_EQ(FileInfoTexts(subtitled, 1, 1).General.NumberOfSubtitleStreams, QStringLiteral("2"));

    // The window adds the codec ID in parentheses, while the report line shows only "H.263".
    EXPECT_EQ(t.Video.Codec, QStringLiteral("H.263 (ID: s263)"));
    EXPECT_EQ(t.Video.Bitrate, QStringLiteral("1 098 kbit/s"));
    EXPECT_EQ(t.Video.Resolution, QStringLiteral("1 920 x 1 080"));
    EXPECT_EQ(t.Video.DisplayAspectRatio, QStringLiteral("16:9"));
    EXPECT_EQ(t.Video.FPS, QStringLiteral("29.97"));
    EXPECT_EQ(t.Video.ScanType, QStringLiteral("interlaced"));
    EXPECT_EQ(t.Video.BitsPerPixel, QStringLiteral("0.258"));
    EXPECT_EQ(t.Video.Frames, QStringLiteral("~ 1 500"));
    EXPECT_EQ(t.Video.StreamSize, QStringLiteral("878.91 KB (90%)"));
    EXPECT_EQ(t.Video.StreamIndex, QStringLiteral("0"));

    EXPECT_EQ(t.Audio.Codec, QStringLiteral("AAC (ID: mp4a-40-2)"));
    EXPECT_EQ(t.Audio.Bitrate, QStringLiteral("1 536 kbit/s  CBR"));
    EXPECT_EQ(t.Audio.Channels, QStringLiteral("2"));
    EXPECT_EQ(t.Audio.SamplingRate, QStringLiteral("44 100 Hz"));
    EXPECT_EQ(t.Audio.BitsPerSample, QStringLiteral("16"));
    EXPECT_EQ(t.Audio.Samples, QStringLiteral("~ 441 000"));
    EXPECT_EQ(t.Audio.VideoDelay, QStringLiteral("-40 ms"));
    EXPECT_EQ(t.Audio.Language, QStringLiteral("English"));
    EXPECT_EQ(t.Audio.StreamSize, QStringLiteral("97.66 KB (10%)"));
    EXPECT_EQ(t.Audio.StreamIndex, QStringLiteral("1"));

    ASSERT_EQ(t.DataStreams.size(), 2);
    // Each raw stream line is split into its stream part and its details, as SplitStreamLine does
    // below.
    EXPECT_EQ(t.DataStreams[1].Stream, QStringLiteral("Stream #0:1(eng)"));
    EXPECT_EQ(t.DataStreams[1].Details, QStringLiteral("Audio: amr_nb, 8000 Hz, mono"));
}

TEST(FileInfoTexts, EmptyAndZeroValues)
{
    // Zero values mostly give empty text rather than "0 ...". A zero overall bitrate still shows
    // "0 kbit/s" and zero channels show "0". An FPS of 15 prints as "15.00". A stream size text of
    // "0" gives empty text.
    TVideoFileInfo rec = SampleRecord();
    rec.FormatInfo.clear();
    rec.OverallBitrate = 0;
    TVideoStreamInfo &v = rec.VideoStreams[0];
    v.CodecID.clear();
    v.Bitrate = 0;
    v.BitsPerPixel = 0;
    v.FPS = 15;
    v.StreamSize = 0;
    v.ScanType = QStringLiteral("MBAFF");
    TAudioStreamInfo &a = rec.AudioStreams[0];
    a.Bitrate = 0;
    a.SamplingRate = 0;
    a.Channels = 0;
    a.BitsPerSample = 0;
    a.StreamSizeStr = QStringLiteral("0");

    const TFileInfoTexts t = FileInfoTexts(rec, 1, 1);
    // With FormatInfo empty, the parenthesized part after the format is dropped.
    EXPECT_EQ(t.General.Format, QStringLiteral("MPEG-4"));
    EXPECT_EQ(t.General.OverallBitrate, QStringLiteral("0 kbit/s"));
    EXPECT_EQ(t.Video.Codec, QStringLiteral("H.263"));
    EXPECT_EQ(t.Video.Bitrate, QString());
    EXPECT_EQ(t.Video.BitsPerPixel, QString());
    EXPECT_EQ(t.Video.FPS, QStringLiteral("15.00"));
    EXPECT_EQ(t.Video.StreamSize, QString());
    // A scan type that is not in the string table passes through unchanged.
    EXPECT_EQ(t.Video.ScanType, QStringLiteral("MBAFF"));
    EXPECT_EQ(t.Audio.Bitrate, QString());
    EXPECT_EQ(t.Audio.SamplingRate, QString());
    EXPECT_EQ(t.Audio.Channels, QStringLiteral("0"));
    EXPECT_EQ(t.Audio.BitsPerSample, QString());
    EXPECT_EQ(t.Audio.StreamSize, QString());
}

TEST(FileInfoTexts, ScanTypeUsesTheStringTable)
{
    // AppStrings is a shared table, so the string is changed and then restored. EXPECT failures do
    // not abort the test, so the restore still runs.
    TAppStrings &s = AppStrings();
    const QString saved = s.FileInfo.ScanType_Progressive;
    s.FileInfo.ScanType_Progressive = QStringLiteral("progressif");
    EXPECT_EQ(ScanTypeText(QStringLiteral("Progressive")), QStringLiteral("progressif"));
    // The lookup needs an exact match: with surrounding spaces the text is returned as given.
    EXPECT_EQ(ScanTypeText(QStringLiteral(" Mixed ")), QStringLiteral(" Mixed "));
    s.FileInfo.ScanType_Progressive = saved;
}

TEST(FileInfoTexts, StreamSelectorsAndChosenStreams)
{
    TVideoFileInfo rec = SampleRecord();
    {
        const TFileInfoTexts t = FileInfoTexts(rec, 1, 1);
        // One stream gives the single item "1" at index 0. The selector stays disabled until there
        // is more than one item.
        EXPECT_EQ(t.VideoSelector.Items, QStringList{QStringLiteral("1")});
        EXPECT_EQ(t.VideoSelector.ItemIndex, 0);
        EXPECT_FALSE(t.VideoSelector.Enabled);
        EXPECT_FALSE(t.AudioSelector.Enabled);
    }
    rec.NumberOfAudioStreams = 2;
    rec.AudioStreams[1].Codec = QStringLiteral("AMR");
    {
        const TFileInfoTexts t = FileInfoTexts(rec, 2, 1);
        EXPECT_EQ(t.AudioSelector.Items, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(t.AudioSelector.ItemIndex, 1);
        EXPECT_TRUE(t.AudioSelector.Enabled);
        EXPECT_EQ(t.Audio.Codec, QStringLiteral("AMR"));
        EXPECT_EQ(t.Video.Codec, QStringLiteral("H.263 (ID: s263)"));
    }
    {
        // A negative number counts as 1; 0 chooses nothing.
        const TFileInfoTexts t = FileInfoTexts(rec, -3, 0);
        // -3 is clamped to the first audio stream. Video number 0 gives index -1 and empty video
        // fields.
        EXPECT_EQ(t.AudioSelector.ItemIndex, 0);
        EXPECT_EQ(t.Audio.Codec, QStringLiteral("AAC (ID: mp4a-40-2)"));
        EXPECT_EQ(t.VideoSelector.ItemIndex, -1);
        EXPECT_EQ(t.Video.Codec, QString());
        EXPECT_EQ(t.Video.Frames, QString());
    }
    {
        // Streams counted beyond those described show no details.
        rec.NumberOfVideoStreams = 12;
        // The selector lists all 12 counted streams and picks index 11, but that stream is not
        // described, so its fields are empty.
        const TFileInfoTexts t = FileInfoTexts(rec, 1, 12);
        EXPECT_EQ(t.VideoSelector.Items.size(), 12);
        EXPECT_EQ(t.VideoSelector.ItemIndex, 11);
        EXPECT_EQ(t.Video.Codec, QString());
        EXPECT_EQ(t.Video.Resolution, QString());
    }
    {
        const TFileInfoTexts t = FileInfoTexts(rec, 5, 1);   // above the count
        // Audio 5 is above the count of 2, so nothing is chosen and the fields stay empty.
        EXPECT_EQ(t.AudioSelector.ItemIndex, -1);
        EXPECT_EQ(t.Audio.Codec, QString());
    }
}

TEST(FileInfoTexts, StreamLinesSplitAtTheSecondColon)
{
    // Split cases: text before the second colon is Stream and text after it, minus one space, is
    // Details. "Stream #0.1 : Audio" has one colon, so Stream is empty and the whole line becomes
    // Details. "a:b:" gives "a:b" and empty Details.
    const struct {
        const char *Line;
        const char *Stream;
        const char *Details;
    } cases[] = {
        {"Stream #0:1(eng): Audio: amr_nb, 8000 Hz, mono", "Stream #0:1(eng)", "Audio: amr_nb, 8000 Hz, mono"},
        {"Stream #0:0: Video: h263", "Stream #0:0", "Video: h263"},
        {"Stream #0.1 : Audio", "", "Stream #0.1 : Audio"},
        {"no colon at all", "", "no colon at all"},
        {"a:b:", "a:b", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Line);
        const TDataStreamRow row = SplitStreamLine(QString::fromLatin1(c.Line));
        EXPECT_EQ(row.Stream, QString::fromLatin1(c.Stream));
        EXPECT_EQ(row.Details, QString::fromLatin1(c.Details));
    }
}

TEST(FileInfoTexts, NamesFromAndBackToTheLinkTexts)
{
    // The name is the last path component, whatever slashes come before it.
    EXPECT_EQ(FileNamePart(QStringLiteral("/clips//sub/a.3gp")), QStringLiteral("a.3gp"));
    // Repeated slashes inside the path collapse and a trailing slash is kept. A bare name gives an
    // empty directory, and a leading "//" stays as it is.
    EXPECT_EQ(DirectoryPart(QStringLiteral("/clips//sub///a.3gp")), QStringLiteral("/clips/sub/"));
    EXPECT_EQ(DirectoryPart(QStringLiteral("a.3gp")), QString());
    EXPECT_EQ(DirectoryPart(QStringLiteral("//server/share/a.3gp")), QStringLiteral("//server/share/"));

    const struct {
        const char *Dir;
        const char *Name;
        const char *Full;
    } cases[] = {
        {"/clips/", "a.3gp", "/clips/a.3gp"},
        {"/clips", "a.3gp", "/clips/a.3gp"},
        {"/clips/./", "a.3gp", "/clips/a.3gp"},
        {"/", "a.3gp", "/a.3gp"},
        {"", "a.3gp", "a.3gp"},
    };
    // The separator is added when missing and "./" is removed. An empty directory gives just the
    // name.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Dir);
        EXPECT_EQ(FileInfoFullName(QString::fromLatin1(c.Dir), QString::fromLatin1(c.Name)),
                  QString::fromLatin1(c.Full));
    }
    // The report name appends "_info.txt" to the full file name, extension included.
    EXPECT_EQ(InfoReportFileName(QStringLiteral("/clips/a.3gp")), QStringLiteral("/clips/a.3gp_info.txt"));
}
