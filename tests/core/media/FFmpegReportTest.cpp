/*
 * Tests ParseFFmpegReport, which fills a TVideoFileInfo from the lines ffmpeg prints about an
 * input, together with its helpers SplitTrimmed and ParseFFmpegTime. The Duration line sets the
 * overall length, start and a bitrate the video stream starts from. Stream lines fill the video,
 * audio and subtitle lists, and the raw lines are kept in StreamsStr. Several tests repeat under
 * US English and German default locales to show that a point is read as the decimal separator
 * either way.
 */
#include "core/media/FFmpegProbe.h"
#include "core/media/MediaTestUtil.h"

#include <gtest/gtest.h>

using mediatest::LocaleScope;

namespace {

// Each call starts from a default TVideoFileInfo, so no values carry over between cases.
TVideoFileInfo parse(const QStringList &lines)
{
    TVideoFileInfo info;
    ParseFFmpegReport(lines, info);
    return info;
}

// An indented Duration line of 10.01 seconds; the tail supplies start and bitrate.
QString duration(const char *tail)
{
    return QStringLiteral("  Duration: 00:00:10.01, ") + QString::fromUtf8(tail);
}

}   // namespace

TEST(FFmpegReport, SplitTrimmed)
{
    // Parts are trimmed, and empty inner parts are kept, but an empty part after the last
    // separator is dropped: "a,,b," gives three parts, "," gives one empty part. With brackets
    // set, commas inside parentheses do not split. An unclosed "(" keeps the rest together, while
    // a stray ")" changes nothing.
    const struct {
        const char *text;
        bool brackets;
        QStringList parts;
    } cases[] = {
        {" a , b ,c ", false, {"a", "b", "c"}},
        {"a,,b,", false, {"a", "", "b"}},
        {",", false, {""}},
        {"", false, {}},
        {"h264, yuv420p(tv, bt709, progressive), 1920x1080",
         false,
         {"h264", "yuv420p(tv", "bt709", "progressive)", "1920x1080"}},
        {"h264, yuv420p(tv, bt709, progressive), 1920x1080",
         true,
         {"h264", "yuv420p(tv, bt709, progressive)", "1920x1080"}},
        {"a), b, (c, d", true, {"a)", "b", "(c, d"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The seeded "kept" entry shows that SplitTrimmed appends to out and does not clear it.
        QStringList out{QStringLiteral("kept")};
        SplitTrimmed(QString::fromUtf8(c.text), QLatin1Char(','), out, c.brackets);
        EXPECT_EQ(out, QStringList{QStringLiteral("kept")} + c.parts);
    }
}

TEST(FFmpegReport, ParseTime)
{
    for (const auto language : {QLocale::English, QLocale::German}) {
        LocaleScope scope(language, language == QLocale::English ? QLocale::UnitedStates : QLocale::Germany);
        EXPECT_DOUBLE_EQ(ParseFFmpegTime(QStringLiteral("00:00:10.01")), 10.01);
        // Fields run hours first: 1*3600 + 2*60 + 3.5 = 3723.5. The next line shows that two
        // fields read as hours and minutes and that spaces around fields are allowed.
        EXPECT_DOUBLE_EQ(ParseFFmpegTime(QStringLiteral("01:02:03.50")), 3723.5);
        EXPECT_DOUBLE_EQ(ParseFFmpegTime(QStringLiteral(" 02 : 00")), 7200);
        // Anything that does not parse, such as N/A, gives 0.
        EXPECT_DOUBLE_EQ(ParseFFmpegTime(QStringLiteral("N/A")), 0);
        EXPECT_DOUBLE_EQ(ParseFFmpegTime(QStringLiteral("x:y:z")), 0);
    }
}

TEST(FFmpegReport, DurationLine)
{
    struct Case {
        const char *tail;
        double ms;
        quint32 seconds, start;
        qint32 bitrate;
    };
    // Seconds is the rounded duration minus start, and Start is the rounded start. For start 1.5:
    // 10.01 - 1.5 = 8.51 gives 9, and 1.5 gives 2. For start 20 the difference is negative, and
    // the unsigned Seconds is held at 0.
    const Case cases[] = {
        {"start: 0.000000, bitrate: 123 kb/s", 10010, 10, 0, 63},
        {"start: 1.500000, bitrate: 123 kb/s", 10010, 9, 2, 63},
        {"start: 0.000000, bitrate: 90 kb/s", 10010, 10, 0, 90},
        {"start: 0.000000, bitrate: N/A", 10010, 10, 0, 0},
        {"start: 20.000000, bitrate: 40 kb/s", 10010, 0, 20, 40},
    };
    for (const bool comma : {false, true}) {
        LocaleScope scope(comma ? QLocale::German : QLocale::English, comma ? QLocale::Germany : QLocale::UnitedStates);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.tail);
            const TVideoFileInfo info = parse({duration(c.tail)});
            EXPECT_EQ(info.DurationStr, QStringLiteral("00:00:10.01"));
            EXPECT_NEAR(info.Duration, c.ms, 1e-6);
            EXPECT_EQ(info.Seconds, c.seconds);
            EXPECT_EQ(info.Start, c.start);
            EXPECT_EQ(info.VideoStreams[0].Bitrate, c.bitrate);
        }
    }
    const TVideoFileInfo na = parse({QStringLiteral("  Duration: N/A, start: 0.000000, bitrate: N/A")});
    EXPECT_EQ(na.Duration, 0);
    EXPECT_EQ(na.Seconds, 0u);
    // An unknown duration leaves both numbers at 0 but keeps the text as printed.
    EXPECT_EQ(na.DurationStr, QStringLiteral("N/A"));
}

TEST(FFmpegReport, VideoLines)
{
    struct Case {
        const char *line;
        const char *codec, *pixfmt;
        int w, h, bitrate;
        double fps;
        quint8 index;
    };
    // Codec is everything before the first top-level comma, including its parenthesised notes. The
    // pixel format keeps its bracketed commas. StreamIndex is the number after "#0:" or "#0.", so
    // "#0:12" gives 12.
    const Case cases[] = {
        // Older layout.
        {"Stream #0.0(und): Video: h263, yuv420p, 176x144 [SAR 12:11 DAR 4:3], 98 kb/s, 15 fps, 15 tbr, 15 tbn, 29.97 "
         "tbc",
         "h263", "yuv420p", 176, 144, 98, 15, 0},
        // No bitrate: the rate comes from part 3 and again from part 4.
        {"Stream #0:0: Video: h263, yuv420p, 176x144, 15 fps, 15 tbr, 15 tbn", "h263", "yuv420p", 176, 144, 0, 15, 0},
        // Current layout: pixel format with bracketed commas, hex id, SAR note.
        {"Stream #0:1[0x1e0]: Video: mpeg2video (Main), yuv420p(tv, top first), 720x576 [SAR 16:15 DAR 4:3], 5000 "
         "kb/s, 25 fps, 25 tbr, 90k tbn",
         "mpeg2video (Main)", "yuv420p(tv, top first)", 720, 576, 5000, 25, 1},
        {"Stream #0:12(eng): Video: h264 (High) (avc1 / 0x31637661), yuv420p(tv, bt709, progressive), 1920x1080 [SAR "
         "1:1 DAR 16:9], 29.97 fps, 29.97 tbr, 30k tbn (default)",
         "h264 (High) (avc1 / 0x31637661)", "yuv420p(tv, bt709, progressive)", 1920, 1080, 0, 29.97, 12},
        // A placeholder MPEG-1 rate keeps the previous value.
        {"Stream #0:0: Video: mpeg1video, yuv420p, 352x288, 104857 kb/s, 25 fps", "mpeg1video", "yuv420p", 352, 288, 0,
         25, 0},
    };
    for (const bool comma : {false, true}) {
        LocaleScope scope(comma ? QLocale::German : QLocale::English, comma ? QLocale::Germany : QLocale::UnitedStates);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.line);
            const TVideoFileInfo info = parse({QStringLiteral("  Duration: 00:00:04.00, start: 0.000000, bitrate: N/A"),
                                               QStringLiteral("    ") + QString::fromUtf8(c.line)});
            const TVideoStreamInfo &v = info.VideoStreams[0];
            EXPECT_EQ(info.NumberOfVideoStreams, 1);
            EXPECT_TRUE(v.Exists);
            EXPECT_EQ(v.Codec, QString::fromUtf8(c.codec));
            EXPECT_EQ(v.PixelFormat, QString::fromUtf8(c.pixfmt));
            EXPECT_EQ(v.Width, c.w);
            EXPECT_EQ(v.Height, c.h);
            EXPECT_EQ(v.Bitrate, c.bitrate);
            EXPECT_DOUBLE_EQ(v.FPS, c.fps);
            EXPECT_EQ(v.StreamIndex, c.index);
            // Frames come from the 4-second duration: 29.97 * 4 = 119.88 becomes 120.
            EXPECT_EQ(v.Frames, quint32(std::lround(4 * c.fps)));
            if (c.bitrate > 0)
                EXPECT_NEAR(v.BitsPerPixel, c.bitrate * 1000.0 / (c.w * c.h * c.fps), 1e-9);
            else
                EXPECT_EQ(v.BitsPerPixel, 0);
            // The line is stored without the four spaces of indentation added when parsing.
            EXPECT_EQ(info.StreamsStr[0].Str1, QString::fromUtf8(c.line));
        }
    }
    // The duration line's estimate survives a placeholder MPEG-1 rate.
    const TVideoFileInfo mpeg1 =
        parse({duration("start: 0.000000, bitrate: 1200 kb/s"),
               QStringLiteral("Stream #0:0: Video: mpeg1video, yuv420p, 352x288, 104857 kb/s, 25 fps")});
    // The placeholder 104857 kb/s is ignored, so the 1140 taken from the Duration line's 1200 kb/s
    // stays.
    EXPECT_EQ(mpeg1.VideoStreams[0].Bitrate, 1140);
    const TVideoFileInfo h263 =
        parse({duration("start: 0.000000, bitrate: 123 kb/s"),
               QStringLiteral("Stream #0:0: Video: h263, yuv420p, 176x144 [SAR 12:11 DAR 4:3], 98 kb/s, 15 fps")});
    // 98000 / (176 * 144 * 15) = 98000 / 380160 = 0.2578.
    EXPECT_NEAR(h263.VideoStreams[0].BitsPerPixel, 0.2578, 1e-4);
    // Seconds is 10 from the 10.01-second duration, and 10 * 15 fps gives 150 frames.
    EXPECT_EQ(h263.VideoStreams[0].Frames, 150u);
}

TEST(FFmpegReport, AudioLines)
{
    struct Case {
        const char *line;
        const char *codec, *codecFF;
        int channels, bits, bitrate;
        quint8 index;
    };
    // Codec keeps the whole descriptor, while CodecFF is its first word. Channels are 1 for mono
    // and 2 for stereo, but 0 for 5.1(side). BitsPerSample comes from s16 or s32, ignores the "(24
    // bit)" note and is 0 for flt and fltp. Bitrate is 0 without a kb/s part.
    const Case cases[] = {
        {"Stream #0.1(und): Audio: amr_nb (samr / 0x726D6173), 8000 Hz, mono, flt, 12 kb/s",
         "amr_nb (samr / 0x726D6173)", "amr_nb", 1, 0, 12, 1},
        {"Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, stereo, fltp, 128 kb/s (default)",
         "aac (LC) (mp4a / 0x6134706D)", "aac", 2, 0, 128, 1},
        {"Stream #0:2: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 48000 Hz, stereo, s16, 1536 kb/s",
         "pcm_s16le ([1][0][0][0] / 0x0001)", "pcm_s16le", 2, 16, 1536, 2},
        {"Stream #0:3: Audio: flac, 96000 Hz, 5.1(side), s32 (24 bit)", "flac", "flac", 0, 32, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const TVideoFileInfo info = parse({QString::fromUtf8(c.line)});
        const TAudioStreamInfo &a = info.AudioStreams[0];
        EXPECT_EQ(info.NumberOfAudioStreams, 1);
        EXPECT_EQ(info.NumberOfVideoStreams, 0);
        EXPECT_TRUE(a.Exists);
        EXPECT_EQ(a.Codec, QString::fromUtf8(c.codec));
        EXPECT_EQ(a.CodecFF, QString::fromUtf8(c.codecFF));
        EXPECT_EQ(a.Channels, c.channels);
        EXPECT_EQ(a.BitsPerSample, c.bits);
        EXPECT_EQ(a.Bitrate, c.bitrate);
        EXPECT_EQ(a.StreamIndex, c.index);
    }
}

TEST(FFmpegReport, SubtitleLinesGiveCodecAndIndex)
{
    const TVideoFileInfo info = parse({
        QStringLiteral("    Stream #0:0: Video: h263, yuv420p, 176x144, 15 fps"),
        QStringLiteral("    Stream #0:2(eng): Subtitle: subrip (default)"),
        QStringLiteral("    Stream #0:3: Subtitle: subrip (srt)"),
        QStringLiteral("    Stream #0:4[0x20](fre): Subtitle: dvd_subtitle (dvdsub), 720x576"),
        QStringLiteral("    Stream #0:5: Subtitle: mov_text (tx3g / 0x67337874)"),
    });
    // Only the first word of each subtitle line is kept, without "(default)", the tag or a frame
    // size. Subtitle lines add to neither the video nor the audio count.
    const QList<TSubtitleStreamInfo> expected{{QStringLiteral("subrip"), 2},
                                              {QStringLiteral("subrip"), 3},
                                              {QStringLiteral("dvd_subtitle"), 4},
                                              {QStringLiteral("mov_text"), 5}};
    EXPECT_EQ(info.SubtitleStreams, expected);
    EXPECT_EQ(info.NumberOfVideoStreams, 1);
    EXPECT_EQ(info.NumberOfAudioStreams, 0);
}

TEST(FFmpegReport, OnlyFFmpegsOwnStreamLinesCount)
{
    // Only lines that start, after indentation, with a stream header count. A notice that mentions
    // "Stream #0.1" mid-line, an input path containing "Stream #0:0" and "Stream mapping:" are all
    // passed over.
    const TVideoFileInfo info = parse({
        QStringLiteral("Guessed Channel Layout for Input Stream #0.1 : mono"),
        QStringLiteral("[aac @ 0x55d0c8a0] Guessed Channel Layout for Input Stream #0.1 : mono"),
        QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'Stream #0:0.3gp':"),
        QStringLiteral("    Stream #0:0(und): Audio: amr_nb (samr / 0x726D6173), 8000 Hz, mono, flt, 12 kb/s"),
        QStringLiteral("Stream mapping:"),
    });
    EXPECT_EQ(info.NumberOfAudioStreams, 1);
    EXPECT_TRUE(info.StreamsStr[0].StreamExists);
    EXPECT_FALSE(info.StreamsStr[1].StreamExists);
    EXPECT_TRUE(info.StreamsStr[0].Str1.startsWith(QLatin1String("Stream #0:0(und)")));
}

TEST(FFmpegReport, LimitsOfKeptLinesAndStreams)
{
    QStringList lines;
    // 12 video and 58 audio stream lines, 70 in all, which is more than the kept lines can hold.
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("Stream #0:%1: Video: h263, yuv420p, %2x144, 15 fps").arg(i).arg(100 + i);
    for (int i = 12; i < 70; ++i)
        lines << QStringLiteral("Stream #0:%1: Audio: aac, 8000 Hz, mono, fltp, %2 kb/s").arg(i).arg(i);
    const TVideoFileInfo info = parse(lines);

    int kept = 0;
    for (const TSTreamInfoStr &s : info.StreamsStr)
        kept += s.StreamExists ? 1 : 0;
    EXPECT_EQ(kept, MaxStreamLines);
    // Slot 63 stays empty, so only the first 63 lines are kept.
    EXPECT_FALSE(info.StreamsStr[63].StreamExists);
    EXPECT_EQ(info.NumberOfVideoStreams, 12);
    // Width 100 + 9 and index 9 show that the ninth video line went to slot 9.
    EXPECT_EQ(info.VideoStreams[9].Width, 109);
    EXPECT_EQ(info.VideoStreams[9].StreamIndex, 9);
    // Only the kept lines are read: 63 - 12 audio lines, all described (< 48 would cut).
    EXPECT_EQ(info.NumberOfAudioStreams, 51);
    // Slot 47 holds stream 12 + 47 = 59, whose rate was written as its own number.
    EXPECT_EQ(info.AudioStreams[47].Bitrate, 59);
    EXPECT_EQ(info.AudioStreams[47].StreamIndex, 59);
}

// Rates and times the tool cannot mean count as unknown; halves round to even.
TEST(FFmpegReport, UnusableNumbersAreUnknownAndHalvesGoToEven)
{
    const struct {
        const char *rate;
        double fps;
    } rates[] = {
        {"nan fps, nan tbr", 0},
        {"inf fps, inf tbr", 0},
        {"-25 fps, -25 tbr", 0},
        {"nan fps, 15 tbr", 15},
    };
    for (const auto &r : rates) {
        SCOPED_TRACE(r.rate);
        const TVideoFileInfo info = parse(
            {QStringLiteral("  Duration: 00:00:04.00, start: 0.000000, bitrate: N/A"),
             QStringLiteral("    Stream #0:0: Video: h263, yuv420p, 176x144, 98 kb/s, ") + QString::fromUtf8(r.rate)});
        const TVideoStreamInfo &v = info.VideoStreams[0];
        EXPECT_EQ(v.FPS, r.fps);
        EXPECT_EQ(v.Frames, quint32(4 * r.fps));
        if (r.fps == 0)
            EXPECT_EQ(v.BitsPerPixel, 0);
    }
    const TVideoFileInfo audio =
        parse({QStringLiteral("    Stream #0:1: Audio: aac, 44100 Hz, stereo, fltp, -25 kb/s")});
    // A negative audio rate is read as unknown, 0.
    EXPECT_EQ(audio.AudioStreams[0].Bitrate, 0);

    // Frames are the whole seconds times the rate.
    const struct {
        const char *line;
        quint32 seconds, start, frames;
    } halves[] = {
        {"  Duration: 00:00:02.50, start: 0.000000, bitrate: N/A", 2, 0, 20},
        {"  Duration: 00:00:03.50, start: 0.000000, bitrate: N/A", 4, 0, 40},
        {"  Duration: 00:00:05.00, start: 2.500000, bitrate: N/A", 2, 2, 20},
        {"  Duration: 00:00:01.00, start: nan, bitrate: N/A", 1, 0, 10},
        {"  Duration: 00:00:nan, start: 0.000000, bitrate: N/A", 0, 0, 0},
    };
    for (const auto &h : halves) {
        SCOPED_TRACE(h.line);
        const TVideoFileInfo info = parse(
            {QString::fromUtf8(h.line), QStringLiteral("    Stream #0:0: Video: h263, yuv420p, 176x144, 10 fps")});
        EXPECT_EQ(info.Seconds, h.seconds);
        EXPECT_EQ(info.Start, h.start);
        EXPECT_EQ(info.VideoStreams[0].Frames, h.frames);
    }
    // One second at 12.5 frames a second: 12.5 frames, kept as 12.
    const TVideoFileInfo half = parse({QStringLiteral("  Duration: 00:00:01.00, start: 0.000000, bitrate: N/A"),
                                       QStringLiteral("    Stream #0:0: Video: h263, yuv420p, 176x144, 12.5 fps")});
    // 12.5 gives 12, and 29.97 * 4 = 119.88 gives 120 above. Frames are therefore rounded, not
    // truncated, with the half going to even.
    EXPECT_EQ(half.VideoStreams[0].Frames, 12u);
}
