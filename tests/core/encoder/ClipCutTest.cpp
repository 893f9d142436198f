// The cut of a clip: where its arguments go in the command, when it is refused and how long
// its output lasts.
#include "core/encoder/ClipCut.h"

#include "core/encoder/EncoderTestData.h"
#include "core/encoder/FFmpegCommand.h"
#include "core/lang/AppStrings.h"
#include "core/media/VideoFileInfo.h"

#include <gtest/gtest.h>

namespace {

// Builds edits that carry only a cut; every other field stays as a default-constructed TClipEdits
// has it.
TClipEdits Cut(std::optional<double> start, std::optional<double> end)
{
    TClipEdits e;
    e.Start = start;
    e.End = end;
    return e;
}

// The words of a command between FFmpeg and the output, names as the placeholders.
QString Words(const TFFmpegCommand &c, int pass)
{
    // Pass 0 is the single-pass list, and the fixed names IN and OUT let the expected fragments
    // hold the input and output literally.
    return c.ArgumentList(QStringLiteral("IN"), QStringLiteral("OUT"), pass).join(QLatin1Char(' '));
}

}   // namespace

TEST(ClipCut, ArgumentsGoWhereThePlacementSays)
{
    using P = TCutPlacement;
    // Each case gives the text expected before -i and after it. The end becomes a length: start
    // 12.5 and end 42.5 give -t 30. BeforeInput moves only -ss in front of the input, and -t stays
    // after it. A start of 0 writes nothing. The case of 0.1 + 0.2 and 1/3 shows written numbers
    // rounded: 0.3, and 1/3 − 0.3 ≈ 0.0333 written as 0.033.
    const struct {
        std::optional<double> start, end;
        P placement;
        const char *before, *after;
    } cases[] = {
        {12.5, 42.5, P::AfterInput, "", "-ss 12.5 -t 30"},
        {12.5, 42.5, P::BeforeInput, "-ss 12.5", "-t 30"},
        {std::nullopt, 7.25, P::AfterInput, "", "-t 7.25"},
        {std::nullopt, 7.25, P::BeforeInput, "", "-t 7.25"},
        {3, std::nullopt, P::AfterInput, "", "-ss 3"},
        {3, std::nullopt, P::BeforeInput, "-ss 3", ""},
        {0, std::nullopt, P::AfterInput, "", ""},   // from the start: nothing to cut
        {0.1 + 0.2, 1.0 / 3, P::AfterInput, "", "-ss 0.3 -t 0.033"},
        {std::nullopt, std::nullopt, P::BeforeInput, "", ""},
    };
    for (const auto &c : cases) {
        const TClipEdits e = Cut(c.start, c.end);
        // Absent times print as -1 and the placement as its integer, so a failure names its case.
        SCOPED_TRACE(testing::Message() << c.start.value_or(-1) << " " << c.end.value_or(-1) << " "
                                        << int(c.placement));
        EXPECT_EQ(CutBeforeInputArgs(e, c.placement), QString::fromLatin1(c.before));
        EXPECT_EQ(CutAfterInputArgs(e, c.placement), QString::fromLatin1(c.after));
    }
}

TEST(ClipCut, CopiedVideoIsCutBeforeTheInput)
{
    // Only a video copy, in either spelling, asks for BeforeInput. An encoder, -vn, an empty
    // option or an audio copy keep AfterInput.
    const struct {
        const char *vc;
        TCutPlacement placement;
    } cases[] = {
        {"-c:v copy", TCutPlacement::BeforeInput},
        {"-vcodec copy", TCutPlacement::BeforeInput},
        {"-c:v libx264", TCutPlacement::AfterInput},
        {"-vn", TCutPlacement::AfterInput},
        {"", TCutPlacement::AfterInput},
        {"-c:a copy", TCutPlacement::AfterInput},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CutPlacementFor(QString::fromLatin1(c.vc)), c.placement) << c.vc;
}

TEST(ClipCut, RefusedOnlyWhenNothingOfTheClipIsLeft)
{
    const TMainModuleStrings &s = AppStrings().Main;
    // Each case gives the refusal expected (empty when the cut is allowed) and the milliseconds
    // kept. An end past the clip is clamped, so 2 to 30 of 10000 ms keeps 8000. A missing start
    // counts as 0, so an end of 0 is not after it. A start equal to the duration is past the end.
    // With a duration of 0, and no end, the kept length is 0.
    const struct {
        std::optional<double> start, end;
        double durationMs;
        QString refusal;
        double keptMs;
    } cases[] = {
        {2, 8, 10000, {}, 6000},
        {2, 30, 10000, {}, 8000},   // an end past the clip's end: to its end
        {std::nullopt, 4, 10000, {}, 4000},
        {4, std::nullopt, 10000, {}, 6000},
        {std::nullopt, std::nullopt, 10000, {}, 10000},
        {4, 4, 10000, s.CutEndNotAfterStart, 0},
        {5, 3, 10000, s.CutEndNotAfterStart, 0},
        {std::nullopt, 0, 10000, s.CutEndNotAfterStart, 0},
        {10, std::nullopt, 10000, s.CutStartPastEnd, 0},
        {12, 20, 10000, s.CutStartPastEnd, 0},
        {12, 20, 0, {}, 8000},   // duration unknown: only the order counts
        {12, std::nullopt, 0, {}, 0},
    };
    for (const auto &c : cases) {
        const TClipEdits e = Cut(c.start, c.end);
        SCOPED_TRACE(testing::Message() << c.start.value_or(-1) << " " << c.end.value_or(-1) << " " << c.durationMs);
        const QString refusal = CutRefusal(e, c.durationMs);
        // The reason names both times as the user types them.
        EXPECT_EQ(refusal.isEmpty(), c.refusal.isEmpty()) << refusal.toStdString();
        // The expected string is a template with %s for the times, so only its text before the
        // first %s is compared.
        if (!c.refusal.isEmpty())
            EXPECT_TRUE(refusal.startsWith(c.refusal.section(QStringLiteral("%s"), 0, 0))) << refusal.toStdString();
        EXPECT_DOUBLE_EQ(CutDurationMs(e, c.durationMs), c.keptMs);
    }
    // Times are written as mm:ss.s with the end first: 75.5 s reads 01:15.5 and 70 s reads
    // 01:10.0.
    EXPECT_EQ(CutRefusal(Cut(75.5, 70), 0), QStringLiteral("The cut ends at 01:10.0, not after its start at 01:15.5"));
}

TEST(ClipCut, FileInfoTakesTheCutsLengthAndFrames)
{
    // 10000 ms with 250 frames is 25 frames a second. The cut from 2 to 6 keeps 4000 ms, 4 whole
    // seconds and 250 × 4000 / 10000 = 100 frames, and leaves the file name alone.
    TVideoFileInfo info = encodertest::infoFromReport(encodertest::vgaH264AacReport());
    info.Duration = 10000;
    info.VideoStreams[0].Frames = 250;
    const TVideoFileInfo cut = CutFileInfo(info, Cut(2, 6));
    EXPECT_DOUBLE_EQ(cut.Duration, 4000);
    EXPECT_EQ(cut.Seconds, 4u);
    EXPECT_EQ(cut.VideoStreams[0].Frames, 100u);
    EXPECT_EQ(cut.FileName, info.FileName);
    // Edits with no cut give back an equal info.
    EXPECT_EQ(CutFileInfo(info, TClipEdits{}), info);
}

TEST(ClipCut, CommandCutsInEveryPassAndShowsItInPreviewAndScripts)
{
    const TVideoFileInfo info = encodertest::infoFromReport(encodertest::vgaH264AacReport());
    const TBuildEnvironment env = encodertest::environment();
    // The vcXvid defaults encode the video, so the cut of 1.5 to 4 goes after the input as -ss 1.5
    // -t 2.5.
    TEncoderSettings s = DefaultEncoderSettings(vcXvid);
    s.Edits = Cut(1.5, 4);

    // Encoded, one pass: an accurate cut after the input.
    TFFmpegCommand c = ConversionCommand(s, info, env);
    EXPECT_TRUE(Words(c, 0).startsWith(QStringLiteral("-y -i file:IN -ss 1.5 -t 2.5 -c:v libxvid")))
        << Words(c, 0).toStdString();
    EXPECT_TRUE(c.PreviewText().startsWith(QStringLiteral("-y -i <input_file> -ss 1.5 -t 2.5 -c:v libxvid")))
        << c.PreviewText().toStdString();
    // The sh call puts every word in single quotes and the bat call leaves the codec to a %VCodec%
    // variable. Both carry the same cut right after the input.
    EXPECT_TRUE(c.ShCall(QStringLiteral("IN"), QStringLiteral("OUT"), 0)
                    .startsWith(QStringLiteral("\"$ffmpeg\" '-y' '-i' 'file:IN' '-ss' '1.5' '-t' '2.5' ")));
    EXPECT_TRUE(c.BatCall(QStringLiteral("IN"), QStringLiteral("OUT"), 0)
                    .startsWith(QStringLiteral("%ffmpeg% -y -i \"IN\" -ss 1.5 -t 2.5 %VCodec%")));

    // Two passes: each pass reads the same part.
    s.Avi.Video2Pass = true;
    c = ConversionCommand(s, info, env);
    ASSERT_EQ(c.Passes(), (QList<int>{1, 2}));
    for (int pass : c.Passes())
        EXPECT_TRUE(Words(c, pass).startsWith(QStringLiteral("-y -i file:IN -ss 1.5 -t 2.5 ")))
            << Words(c, pass).toStdString();

    // The video copied: the start before the input, the length after it.
    s.Avi.Video2Pass = false;
    s.Avi.VideoCodec = vcCopy;
    // Only the codec changes here, yet the command now reports BeforeInput.
    c = ConversionCommand(s, info, env);
    EXPECT_EQ(c.CutPlacement(), TCutPlacement::BeforeInput);
    EXPECT_TRUE(Words(c, 0).startsWith(QStringLiteral("-y -ss 1.5 -i file:IN -t 2.5 -c:v copy")))
        << Words(c, 0).toStdString();
    EXPECT_TRUE(c.PreviewText().startsWith(QStringLiteral("-y -ss 1.5 -i <input_file> -t 2.5 -c:v copy")))
        << c.PreviewText().toStdString();

    // No cut: the command as it always was.
    s.Edits = {};
    // The settings still copy the video, so -c:v copy follows the input directly.
    EXPECT_TRUE(Words(ConversionCommand(s, info, env), 0).startsWith(QStringLiteral("-y -i file:IN -c:v copy")));
}
