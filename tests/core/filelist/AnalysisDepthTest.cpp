// Adding real clips fills the analysis columns as deep as asked.
#include "core/filelist/FileIntake.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TAnalysisTools tools(TFileAnalysis depth)
{
    // The tool paths are lambdas, so each path is looked up when the analysis asks for it.
    TAnalysisTools t;
    t.Depth = depth;
    t.MediaInfoDll = [] { return testsupport::realMediaInfoLibrary(); };
    t.FFmpegExe = [] { return testsupport::realFFmpeg(); };
    return t;
}

}   // namespace

TEST(AnalysisDepth, ColumnsFilledPerDepth)
{
    // These tests need real tools to build the clips and analyse them, so they are skipped when
    // either tool is missing.
    if (testsupport::realFFmpeg().isEmpty() || testsupport::realMediaInfoLibrary().isEmpty())
        GTEST_SKIP() << "needs FFmpeg and MediaInfo";
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.3gp");
    // The clip is 2 seconds long and, as checked below, 176x144 with mono audio.
    ASSERT_TRUE(testsupport::make3gpClip(clip, 2));
    const QString audio = dir.filePath("tone.wav");
    ASSERT_TRUE(testsupport::makeClip(audio, {"-f", "lavfi", "-i", "sine=frequency=440:duration=1"}));

    // A new model for each depth, so the clip is always row 0 and the tone is row 1.
    for (TFileAnalysis depth : {faNone, faQuick, faFull}) {
        TFileListModel model;
        ASSERT_EQ(AddToList(model, clip, true, tools(depth)), TAddResult::Added);
        ASSERT_EQ(AddToList(model, audio, true, tools(depth)), TAddResult::Added);
        const TFileRow &r = model.Row(0);
        EXPECT_GT(r.Num[colSize], 0);
        EXPECT_EQ(r.Text[colStatus], "Ready");
        // Without analysis only the size and the status are filled in.
        if (depth == faNone) {
            EXPECT_EQ(r.Num[colDuration], 0);
            EXPECT_EQ(r.Text[colVideo], "");
            EXPECT_EQ(r.Text[colAudio], "");
            continue;
        }
        // The duration is checked within ±200 of 2000, which matches the 2-second clip if it is
        // counted in milliseconds.
        EXPECT_NEAR(r.Num[colDuration], 2000, 200) << depth;
        EXPECT_EQ(r.Num[colVideoWidth], 176);
        EXPECT_EQ(r.Num[colVideoHeight], 144);
        EXPECT_EQ(r.Text[colVideoResolution], "176 x 144");
        EXPECT_TRUE(r.Text[colVideo].endsWith("176 x 144")) << r.Text[colVideo].toStdString();
        EXPECT_EQ(r.Num[colAudioChannels], 1);
        EXPECT_FALSE(r.Text[colAudio].isEmpty());
        const TFileRow &w = model.Row(1);
        // The tone file has no video, so only its audio text is filled in.
        EXPECT_EQ(w.Text[colVideo], "");
        EXPECT_FALSE(w.Text[colAudio].isEmpty());
    }
}

TEST(AnalysisDepth, MissingToolsStillAddTheRow)
{
    QTemporaryDir dir;
    const QString f = dir.filePath("broken.mp4");
    testsupport::writeFile(f, "not a video at all");
    TAnalysisTools t;
    t.Depth = faFull;
    // Empty paths stand for tools that are not installed. The row is added anyway, with its
    // analysis columns left empty.
    t.MediaInfoDll = [] { return QString(); };
    t.FFmpegExe = [] { return QString(); };
    TFileListModel model;
    EXPECT_EQ(AddToList(model, f, true, t), TAddResult::Added);
    EXPECT_EQ(model.Row(0).Text[colVideo], "");
}
