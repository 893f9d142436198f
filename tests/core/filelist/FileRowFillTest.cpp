// What a row shows of an analysis record, and the drawn texts of number cells.
#include "core/filelist/FileRowFill.h"

#include "core/filelist/CellText.h"
#include "core/lang/AppStrings.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

// The summary joins the codec, the bitrate only when positive, the size only when both sides are
// nonzero, and the turn only when nonzero. Thousands are split by a space ("1 920"). A turn of 90
// swaps the shown sides (1 080 x 1 920) and flips the aspect from "4:3" to "3:4"; 180 keeps both.
TEST(FileRowFill, VideoSummaryAndResolution)
{
    struct Case {
        QString codec;
        qint32 bitrate;
        quint16 w, h;
        QString video, res;
        quint16 rotation = 0;
        QString dar = "4:3";
    };
    const Case cases[] = {
        {"MPEG-4 Visual", 96, 176, 144, "MPEG-4 Visual, 96 kbit/s, 176 x 144", "176 x 144"},
        {"AVC", 0, 1920, 1080, "AVC, 1 920 x 1 080", "1 920 x 1 080"},
        {"AVC", -5, 0, 1080, "AVC", ""},
        {"H.263", 1200, 0, 0, "H.263, 1 200 kbit/s", ""},
        // A portrait phone clip: the size as shown, and the turn.
        {"AVC", 8000, 1920, 1080, "AVC, 8 000 kbit/s, 1 080 x 1 920, rotated 90°", "1 080 x 1 920", 90, "3:4"},
        {"AVC", 0, 640, 480, "AVC, 640 x 480, rotated 180°", "640 x 480", 180},
    };
    for (const Case &c : cases) {
        TVideoStreamInfo v;
        v.Codec = c.codec;
        v.Bitrate = c.bitrate;
        v.Width = c.w;
        v.Height = c.h;
        v.Rotation = c.rotation;
        // Every case reads "4:3"; only the 90° case expects it flipped.
        v.DARStr = "4:3";
        TFileRow row;
        FillVideoColumns(row, v);
        EXPECT_EQ(TFileListModel::DisplayText(row, colVideo), c.video);
        EXPECT_EQ(row.Text[colVideoResolution], c.res);
        EXPECT_EQ(row.Text[colVideoDisplayAspect], c.dar);
        // The width column holds the shown width, 1080 for the turned clip, and the raw width when
        // no size is shown.
        EXPECT_EQ(row.Num[colVideoWidth], c.res.isEmpty() ? c.w : c.res.section(" x ", 0, 0).remove(' ').toInt());
        // A negative bitrate (-5) is not stored as a negative number.
        EXPECT_GE(row.Num[colVideoBitrate], 0);
    }
}

// Scan type words are trimmed and lower-cased.
TEST(FileRowFill, ScanTypeWords)
{
    TVideoStreamInfo v;
    TFileRow row;
    v.ScanType = " Interlaced ";
    FillVideoColumns(row, v);
    EXPECT_EQ(row.Text[colVideoScanType], "interlaced");
    v.ScanType = "MBAFF";
    FillVideoColumns(row, v);
    EXPECT_EQ(row.Text[colVideoScanType], "mbaff");
}

// Codec names are shortened: MPEG Audio with Layer 3, and "mp3 (MP3)", both show as MP3, and the
// WMA name as WMA2. The bitrate mode follows the bitrate, and channels appear only when above 0.
// An empty codec leaves the codec column empty, and the summary then starts at the bitrate.
TEST(FileRowFill, AudioSummary)
{
    struct Case {
        QString codec, profile, mode;
        qint32 bitrate;
        quint8 ch;
        QString audio, codecCol;
    };
    const Case cases[] = {
        {"AMR", "", "CBR", 12, 1, "AMR, 12 kbit/s CBR, Channels: 1", "AMR"},
        {"AMR", "", "", 0, 0, "AMR", "AMR"},
        {"MPEG Audio - Version 1", "Layer 3", "", 128, 2, "MP3, 128 kbit/s, Channels: 2", "MP3"},
        {"mp3 (MP3)", "", "", 0, 2, "MP3, Channels: 2", "MP3"},
        {"WMA2 (Windows Media Audio)", "", "", 64, 0, "WMA2, 64 kbit/s", "WMA2"},
        {"", "", "VBR", 96, 2, "96 kbit/s VBR, Channels: 2", ""},
        {"", "", "", 0, 0, "", ""},
    };
    for (const Case &c : cases) {
        TAudioStreamInfo a;
        a.Codec = c.codec;
        a.Profile = c.profile;
        a.BitrateMode = c.mode;
        a.Bitrate = c.bitrate;
        a.Channels = c.ch;
        TFileRow row;
        FillAudioColumns(row, a);
        EXPECT_EQ(TFileListModel::DisplayText(row, colAudio), c.audio) << c.codec.toStdString();
        EXPECT_EQ(row.Text[colAudioCodec], c.codecCol);
    }
}

// The words a cell shows follow a language switch without the file being read again.
TEST(FileRowFill, TranslatedWordsFollowTheLanguage)
{
    // The row keeps the raw values, and DisplayText builds the words from the current AppStrings
    // at each call. The "%s" in the turn text takes the degrees.
    TAudioStreamInfo a;
    a.Codec = "AAC";
    a.Channels = 2;
    TVideoStreamInfo v;
    v.ScanType = "Interlaced";
    v.Codec = "AVC";
    v.Rotation = 90;
    TFileRow row;
    FillAudioColumns(row, a);
    FillVideoColumns(row, v);
    TAppStrings &strings = AppStrings();
    // A copy of the whole string table, put back at the end so later tests see English again.
    const TAppStrings english = strings;
    strings.FileInfo.lblChannels = QStringLiteral("Kanäle:");
    strings.FileInfo.ScanType_Interlaced = QStringLiteral("Zeilensprung");
    strings.FileInfo.Rotated = QStringLiteral("gedreht um %s°");
    EXPECT_EQ(TFileListModel::DisplayText(row, colAudio), u"AAC, Kanäle: 2");
    EXPECT_EQ(TFileListModel::DisplayText(row, colVideoScanType), u"Zeilensprung");
    EXPECT_EQ(TFileListModel::DisplayText(row, colVideo), u"AVC, gedreht um 90°");
    strings = english;
    EXPECT_EQ(TFileListModel::DisplayText(row, colAudio), u"AAC, Channels: 2");
}

// Only the audio count is set, so the codec written into video stream 0 is ignored and the video
// column stays empty.
TEST(FileRowFill, StreamsOnlyWhenPresent)
{
    TVideoFileInfo rec;
    ClearVideoFileInfo(rec);
    rec.Duration = 65400;
    rec.NumberOfAudioStreams = 1;
    rec.AudioStreams[0].Codec = "AAC";
    rec.VideoStreams[0].Codec = "ignored";
    TFileRow row;
    FillAnalysisColumns(row, rec);
    EXPECT_EQ(row.Text[colVideo], "");
    EXPECT_EQ(row.Text[colAudio], "AAC");
    EXPECT_EQ(row.Num[colDuration], 65400);
}

TEST(CellText, NumberColumns)
{
    struct Case {
        int column;
        double value;
        QString text;
    };
    const Case cases[] = {
        {colDuration, 65400, "00:01:05"},
        {colDuration, 59600, "00:01:00"},
        {colDuration, 0, ""},
        {colSize, 5, " 5 bytes"},
        {colSize, 1536, "1.50 KB"},
        {colSize, 512, "512 bytes"},
        {colNo, 1234, "1 234"},
        {colVideoBitrate, 0, ""},
        {colVideoWidth, 1920, "1 920"},
        {colVideoFPS, 15, "15.00"},
        {colVideoFPS, 0, ""},
        {colVideoBpp, 0.1234, "0.123"},
        {colAudioStreamSize, 1048576, "1.00 MB"},
        {colAudioStreamSize, 0, ""},
        {colAudioSampling, 44100, "44 100"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberCellText(c.column, c.value), c.text) << FileColumnInfo(c.column).Name;
}

// A row's own turn changes the size its output will have: the video columns follow it.
TEST(FileRowFill, RowsOwnTurnShowsInTheVideoColumns)
{
    // The clip itself is turned 90°, and TurnRows sets the row's own turn on top of it. 90 + 0
    // shows 240 x 320; 90 + 90 = 180 swaps back; 90 + 270 = 360 shows no turn. The last case
    // repeats the first, so each call replaces the turn rather than adding to the previous one.
    TVideoFileInfo info;
    info.NumberOfVideoStreams = 1;
    TVideoStreamInfo &v = info.VideoStreams[0];
    v.Codec = "AVC";
    v.Width = 320;
    v.Height = 240;
    v.Rotation = 90;
    TFileRow row;
    FillAnalysisColumns(row, info);
    // The row gets a stored analysis built from the same record, as an analysed row would have.
    row.Analysis = std::make_shared<const TStoredAnalysis>(TStoredAnalysis{CompactFileInfo(info)});
    TFileListModel model;
    model.AppendRow(row);
    const struct {
        int turn;
        const char *video, *resolution;
    } cases[] = {
        {0, "AVC, 240 x 320, rotated 90°", "240 x 320"},
        {90, "AVC, 320 x 240, rotated 180°", "320 x 240"},
        {270, "AVC, 320 x 240", "320 x 240"},
        {0, "AVC, 240 x 320, rotated 90°", "240 x 320"},
    };
    for (const auto &c : cases) {
        TurnRows(model, {0}, c.turn);
        EXPECT_EQ(TFileListModel::DisplayText(model.Row(0), colVideo), QString::fromUtf8(c.video)) << c.turn;
        EXPECT_EQ(model.Row(0).Text[colVideoResolution], QString::fromUtf8(c.resolution)) << c.turn;
    }
}
