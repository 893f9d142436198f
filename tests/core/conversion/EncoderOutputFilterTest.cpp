/*
 * Tests the filter that keeps FFmpeg's console output readable: lines go one at a time into a
 * TEncoderOutput through Add, and Lines returns what is kept. The tests check that the banner,
 * blank lines and known noise are dropped while stream information, mapping, progress and the
 * summary stay. They check that a line marked as replacing the last entry follows the console and
 * that Add reports what it changed. They also check that a flood of lines is cut to a head, a
 * dropped-lines marker and a tail, and that IsEncoderNoiseLine sorts single lines by prefix,
 * fragment and pair rules.
 */
#include "core/conversion/EncoderOutputFilter.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// What FFmpeg prints for one conversion (banner, input, mapping, progress, summary).
QStringList CannedConversionOutput()
{
    // The list mixes lines that must go (banner, library versions, an empty line, a blanks-only
    // line, the stop prompt and the past-duration warning) with lines that must stay, so one
    // comparison covers both sides.
    return {
        QStringLiteral("ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2026 the FFmpeg developers"),
        QStringLiteral("  built with gcc 12 (Debian 12.2.0-14+deb12u1)"),
        QStringLiteral("  configuration: --prefix=/usr --enable-gpl --enable-libxvid --enable-libx264"),
        QStringLiteral("  libavutil      57. 28.100 / 57. 28.100"),
        QStringLiteral("  libavcodec     59. 37.100 / 59. 37.100"),
        QStringLiteral("  libavformat    59. 27.100 / 59. 27.100"),
        QStringLiteral("  libavdevice    59.  7.100 / 59.  7.100"),
        QStringLiteral("  libavfilter     8. 44.100 /  8. 44.100"),
        QStringLiteral("  libswscale      6.  7.100 /  6.  7.100"),
        QStringLiteral("  libswresample   4.  7.100 /  4.  7.100"),
        QStringLiteral("  libpostproc    56.  6.100 / 56.  6.100"),
        QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'a.3gp':"),
        QStringLiteral("  Duration: 00:00:02.00, start: 0.000000, bitrate: 287 kb/s"),
        QStringLiteral("  Stream #0:0[0x1](und): Video: h263 (s263 / 0x33363273), yuv420p, 176x144, 15 fps"),
        QStringLiteral(""),
        QStringLiteral("   "),
        QStringLiteral("Stream mapping:"),
        QStringLiteral("Press [q] to stop, [?] for help"),
        QStringLiteral("Past duration 0.999 too large"),
        QStringLiteral("frame=   30 fps=0.0 q=2.0 Lsize=      74kB time=00:00:02.03 bitrate= 299.2kbits/s speed=71.6x"),
        QStringLiteral(
            "video:46kB audio:16kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 20.066177%"),
    };
}

}   // namespace

// Every line is fed through Add's one-argument form, so each one is treated as a new entry; the
// helper returns only what the filter kept.
QStringList Filtered(const QStringList &raw)
{
    TEncoderOutput out;
    for (const QString &line : raw)
        out.Add(line);
    return out.Lines();
}

TEST(EncoderOutputFilter, BannerAndEmptyLinesGoStreamInformationStays)
{
    const QStringList lines = Filtered(CannedConversionOutput());
    // Only the input description, stream mapping, progress and summary lines survive, and they
    // stay in their original order; the blanks-only line is dropped just like the empty one.
    const QStringList expected = {
        QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'a.3gp':"),
        QStringLiteral("  Duration: 00:00:02.00, start: 0.000000, bitrate: 287 kb/s"),
        QStringLiteral("  Stream #0:0[0x1](und): Video: h263 (s263 / 0x33363273), yuv420p, 176x144, 15 fps"),
        QStringLiteral("Stream mapping:"),
        QStringLiteral("frame=   30 fps=0.0 q=2.0 Lsize=      74kB time=00:00:02.03 bitrate= 299.2kbits/s speed=71.6x"),
        QStringLiteral(
            "video:46kB audio:16kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 20.066177%"),
    };
    EXPECT_EQ(lines, expected);
}

TEST(EncoderOutputFilter, BannerGluedToProgressKeepsTheProgressPart)
{
    // Banner text and a progress update arrived with no line break between them: the filter cuts
    // at "frame=" and keeps only the progress part.
    EXPECT_EQ(Filtered({QStringLiteral("  built on Jan 1 2017 (http://ffmpeg.org)frame=  12 fps=6 q=3.0 size=1kB")}),
              QStringList{QStringLiteral("frame=  12 fps=6 q=3.0 size=1kB")});
}

// Each line is filtered as it arrives, with the console's rule that a progress update takes
// the place of the last entry: the result is what filtering the whole output after every line
// gave, and what a display following the changes shows.
TEST(EncoderOutputFilter, LinesInPlaceOfTheLastEntryFollowTheConsole)
{
    // replacesLast marks a line written over the previous console line; change is what Add must
    // return, and after is the whole kept list once that step is done.
    struct Step {
        const char *line;
        bool replacesLast;
        TOutputChange change;
        QStringList after;
    };
    // Trace: noise arriving on an empty list changes nothing (None); "frame= 2" written over
    // "frame= 1" gives ReplacedLast; noise written over that progress line removes it
    // (RemovedLast), which leaves only "Input #0"; an empty line and an "[mp3 ...] Header missing"
    // line appended as new entries give None.
    const Step steps[] = {
        {"Past duration 0.9 too large", true, TOutputChange::None, {}},
        {"Input #0", false, TOutputChange::Appended, {"Input #0"}},
        {"frame=  1 fps=0", false, TOutputChange::Appended, {"Input #0", "frame=  1 fps=0"}},
        {"frame=  2 fps=0", true, TOutputChange::ReplacedLast, {"Input #0", "frame=  2 fps=0"}},
        // A warning written over the progress line, then dropped as noise: the line goes.
        {"Past duration 0.9 too large", true, TOutputChange::RemovedLast, {"Input #0"}},
        {"", false, TOutputChange::None, {"Input #0"}},
        {"[mp3 @ 0x1] Header missing", false, TOutputChange::None, {"Input #0"}},
        {"frame=  3 fps=0", false, TOutputChange::Appended, {"Input #0", "frame=  3 fps=0"}},
    };
    TEncoderOutput out;
    for (const Step &s : steps) {
        EXPECT_EQ(out.Add(QString::fromUtf8(s.line), s.replacesLast), s.change) << s.line;
        EXPECT_EQ(out.Lines(), s.after) << s.line;
    }
    // Clear must empty the list and also move the generation on, so a viewer that holds the old
    // generation can tell its copy is out of date without comparing contents.
    const quint32 generation = out.Generation();
    out.Clear();
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_NE(out.Generation(), generation);
}

TEST(EncoderOutputFilter, AFloodOfWarningsIsKeptWithinTheBudget)
{
    TEncoderOutput out;
    constexpr int Lines = 100000;
    // These warning lines are not treated as noise (the first and last are kept), so only the size
    // budget limits how many are stored.
    for (int i = 0; i < Lines; ++i)
        out.Add(QStringLiteral("[h264 @ 0x1] error while decoding MB %1").arg(i));
    const QStringList kept = out.Lines();
    // The budget keeps DefaultPartLines lines from the start and the same number from the end,
    // with one marker line between them; here the marker names 100000 minus twice the part size as
    // dropped.
    EXPECT_EQ(kept.size(), 2 * TOutputLines::DefaultPartLines + 1);
    EXPECT_EQ(kept.first(), QStringLiteral("[h264 @ 0x1] error while decoding MB 0"));
    EXPECT_EQ(kept.last(), QStringLiteral("[h264 @ 0x1] error while decoding MB %1").arg(Lines - 1));
    EXPECT_EQ(kept.at(TOutputLines::DefaultPartLines), DroppedLinesText(Lines - 2 * TOutputLines::DefaultPartLines));
}

TEST(EncoderOutputFilter, NoiseRules)
{
    struct Case {
        const char *line;
        bool noise;
    };
    // Prefix rules ignore letter case but include leading blanks, so "libavcodec 57" without them
    // is kept. Fragment rules match case exactly, so a lower-case "header missing" is kept. Pair
    // rules need both parts: the h263 tag alone, followed by other text, is kept.
    const Case cases[] = {
        // prefixes, letter case ignored, leading blanks part of the rule
        {"FFMPEG VERSION N-83267", true},
        {"  LIBAVCODEC     57. 1.100", true},
        {"libavcodec 57", false},
        {"  libswscale      4.  2.100", true},
        {"  built on Feb  1 2017", true},
        {"[mpeg4 @ 01478BD0] some warning", true},
        {"[mpeg4 @ 0xdeadbeef] some warning", false},
        {"-async is forwarded to lavfi similarly to -af aresample=async=1:min_hard_comp=0.100000:first_pts=0.", true},
        {"multiple frames in a packet from stream 0", true},
        {"Unable to parse option value \"x\"", true},
        // fragments, exact case
        {"[mp3 @ 0x1] Header missing", true},
        {"[mp3 @ 0x1] header missing", false},
        {"a.3gp: Invalid data found when processing input", true},
        {"[avi @ 0x2] Non-monotonous DTS in output stream 0:1; previous: 5", true},
        {"*** Last message repeated 3 times", true},
        {"If you want to help, upload a sample of this file", true},
        // pairs
        {"[h263 @ 0x3] warning, clipping 1 dct coefficients to -127..127", true},
        {"[h263 @ 0x3] something else", false},
        {"[mpeg4 @ 0x4] Error at MB: 12", true},
        {"[mpeg4 @ 0x4] concealing 20 DC, 20 AC, 20 MV errors", true},
        {"[mpeg @ 0x5] Invalid timestamps stream=0", true},
        {"[amrnb @ 0x6] Corrupt bitstream", true},
        {"[vcd] buffer underflow i=0", true},
        {"warning: 3 dct coefficients to clip", true},
        // kept
        {"  Stream #0:1[0x2](und): Audio: aac (LC), 44100 Hz, mono", false},
        {"Conversion failed!", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsEncoderNoiseLine(QString::fromUtf8(c.line)), c.noise) << c.line;
}
