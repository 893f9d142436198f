/*
 * Checks how FFmpeg commands are built from encoder settings, a TVideoFileInfo parsed from FFmpeg
 * report text, and a TBuildEnvironment. TCommandBuilder turns these into separate pieces for video
 * codec, video options, audio codec, audio options, advanced options and additional text.
 * BuildCommandPieces collects the pieces, and TFFmpegCommand joins them into preview text or into
 * per-pass argument lists that record where each word came from. A bad typed value makes its piece
 * BuilderErrorText, which empties the argument list. Other tests cover shell-style word splitting,
 * two-pass rules, the automatic bitrate helpers, and encoder availability read from a listing and
 * its on-disk cache.
 */
#include "core/encoder/AudioBitrateLimits.h"
#include "core/encoder/CommandPreview.h"
#include "core/encoder/EncoderAvailability.h"
#include "core/encoder/EncoderListCache.h"
#include "core/encoder/EncoderTestData.h"
#include "core/encoder/FFmpegArguments.h"
#include "core/encoder/FFmpegCommand.h"
#include "core/encoder/ValueLists.h"

#include "support/TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace encodertest;

namespace {

// Xvid AVI defaults are the starting point of every case.
TEncoderSettings defaults()
{
    return DefaultEncoderSettings(vcXvid);
}

// Position of an entry in the built-in resolution list, the form Advanced.Resolution stores; -1
// when the list lacks the entry.
int resolutionIndex(const QString &entry)
{
    return int(ResolutionList(BuiltInResolutions()).indexOf(entry));
}

TEncoderSettings h264TwoPassQvgaSettings()
{
    TEncoderSettings s = defaults();
    s.Avi.VideoCodec = vcH264;
    s.Avi.Video2Pass = true;
    s.Avi.VideoAspect = TAutoText::Value(QStringLiteral("16:9"));
    s.Audio.AudioCodec = acAac;
    s.Audio.AudioSampling = TAutoText::Value(QStringLiteral("44100"));
    s.Audio.AudioChannels = 2;
    s.Audio.Volume = 150;
    s.Advanced.Resolution = resolutionIndex(QStringLiteral("320 x 240 - QVGA"));
    s.Advanced.CropTop = 8;
    s.Advanced.CropBottom = 8;
    s.Advanced.Interlacing = 1;
    s.Advanced.AdditionalParams = {QStringLiteral("-pix_fmt yuv420p")};
    return s;
}

// The preview writes the input as InputFilePlaceholder and the output as <output_file>.
QString preview(const TEncoderSettings &s, const TVideoFileInfo &info, const TBuildEnvironment &env)
{
    return PreviewCommandText(s, info, env, InputFilePlaceholder);
}

}   // namespace

// The QCIF clip's 15 fps becomes -r 15.000, and 114k matches 176 × 144 × 15 × 0.3 / 1000 = 114.0.
TEST(CommandBuilderWholeLine, AviDefaults)
{
    const auto info = infoFromReport(qcifH263AmrReport());
    EXPECT_EQ(
        preview(defaults(), info, environment()),
        QStringLiteral(
            "-y -i <input_file> -c:v libxvid -b:v 114k -r 15.000 -c:a libmp3lame -b:a 96k -async 1 <output_file>"));
}

TEST(CommandBuilderWholeLine, H264TwoPasses)
{
    const auto info = infoFromReport(vgaH264AacReport());
    const TEncoderSettings s = h264TwoPassQvgaSettings();
    const TBuildEnvironment env = environment(4);
    const TCommandPieces p = BuildCommandPieces(s, info, env);
    EXPECT_EQ(p.VP, QStringLiteral("-threads 2 -b:v 300k -vf setdar=16:9 -r 25.000"));
    // Volume 150 is written as the factor 1.50.
    EXPECT_EQ(p.AP, QStringLiteral("-b:a 128k -ar 44100 -ac 2 -af volume=1.50 -async 1"));
    // Yadif comes first because Interlacing is 1. crop=640:464:0:8 keeps the full 640 width and
    // removes 8 rows from the top and 8 from the bottom of 480, starting 8 rows down. scale then
    // brings the picture to QVGA.
    EXPECT_EQ(p.ADV, QStringLiteral("-vf yadif,crop=640:464:0:8,scale=320:240"));
    // Two passes give two lines joined by CRLF CRLF that differ only in the -pass number, and x264
    // adds -preset:v faster.
    const QString line = QStringLiteral(
        "-y -i %1 -c:v libx264 -threads 2 -b:v 300k -vf setdar=16:9 -r 25.000 -c:a libfdk_aac -b:a 128k -ar 44100 "
        "-ac 2 -af volume=1.50 -async 1 -vf yadif,crop=640:464:0:8,scale=320:240 -pass %2  -preset:v faster "
        "-pix_fmt yuv420p <output_file>");
    EXPECT_EQ(preview(s, info, env), line.arg(InputFilePlaceholder).arg(1) + QStringLiteral("\r\n\r\n")
                                         + line.arg(InputFilePlaceholder).arg(2));
    // The second line keeps its placeholder.
    EXPECT_EQ(PreviewCommandText(s, info, env, QStringLiteral("\"/v/a.mp4\"")),
              line.arg(QStringLiteral("\"/v/a.mp4\"")).arg(1) + QStringLiteral("\r\n\r\n")
                  + line.arg(InputFilePlaceholder).arg(2));
}

TEST(CommandBuilderWholeLine, MpgPalDvd)
{
    TEncoderSettings s = defaults();
    // A DVD target replaces the video codec and options with -target pal-dvd, while the audio
    // options stay.
    s.OutputFormat = ofMPG;
    s.Mpg.VideoFormat = mpPalDvd;
    EXPECT_EQ(preview(s, infoFromReport(vgaH264AacReport()), environment()),
              QStringLiteral("-y -i <input_file> -target pal-dvd -b:a 128k -ac 2 -async 1 <output_file>"));
}

TEST(CommandBuilder, EmptyRecordUsesFallbacks)
{
    TVideoFileInfo empty;
    ClearVideoFileInfo(empty);
    const TCommandPieces p = BuildCommandPieces(defaults(), empty, environment());
    // FFmpeg refuses "-r 0.000": with no known rate there is no "-r" at all.
    EXPECT_EQ(p.VP, QStringLiteral("-b:v 800k"));
    // With no audio stream known, the audio bitrate falls back to 96k.
    EXPECT_EQ(p.AP, QStringLiteral("-b:a 96k -async 1"));
}

// Settings changes applied to the 3GP clip's source and the expected video parameters.
struct VideoCase {
    const char *name;
    std::function<void(TEncoderSettings &, TVideoFileInfo &)> change;
    const char *vp;
};

// Automatic bitrates match 0.3 bits per pixel. 176 × 144 × 15 × 0.3 / 1000 = 114.0 gives 114k, a
// 175-wide source gives 113.4 and so 113k, and the QVGA target gives 320 × 240 × 15 × 0.3 / 1000 =
// 345.6, rounded to 346k.
TEST(CommandBuilder, VideoParameters)
{
    const std::vector<VideoCase> cases = {
        {"odd source adds -s", [](auto &, auto &i) { i.VideoStreams[0].Width = 175; },
         "-b:v 113k -r 15.000 -s 176x144"},
        {"odd source with custom size",
         [](auto &s, auto &i) {
             // An odd width gets -s 176x144 unless a custom size is chosen, which then sets the
             // bitrate and drops the -s.
             i.VideoStreams[0].Width = 175;
             s.Advanced.Resolution = 1;
             s.Advanced.ResWidth = 321;
         },
         "-b:v 693k -r 15.000"},
        {"copy, odd source",
         [](auto &s, auto &i) {
             // Copying keeps no bitrate or rate but still evens the odd 143-row height to 144.
             s.Avi.VideoCodec = vcCopy;
             i.VideoStreams[0].Height = 143;
         },
         "-s 176x144"},
        {"copy, typed fps",
         [](auto &s, auto &) {
             // A typed rate is written as typed: 12 rather than 12.000.
             s.Avi.VideoCodec = vcCopy;
             s.Avi.VideoFPS = TAutoText::Value("12");
         },
         "-r 12"},
        {"huffyuv ignores bitrate and aspect",
         [](auto &s, auto &) {
             // HuffYUV takes neither the typed bitrate nor the aspect.
             s.Avi.VideoCodec = vcHuffYUV;
             s.Avi.VideoBitrate = TAutoText::Value("500");
             s.Avi.VideoAspect = TAutoText::Value("4:3");
         },
         "-r 15.000"},
        {"xvid two passes", [](auto &s, auto &) { s.Avi.Video2Pass = true; }, "-q:v 9 -b:v 114k -r 15.000"},
        {"typed bitrate with blanks stays one word",
         [](auto &s, auto &) { s.Avi.VideoBitrate = TAutoText::Value(" 300 "); }, "-b:v 300k -r 15.000"},
        {"typed bitrate with a line break", [](auto &s, auto &) { s.Avi.VideoBitrate = TAutoText::Value("300\n"); },
         "-b:v 300k -r 15.000"},
        {"comma frame rate", [](auto &s, auto &) { s.Avi.VideoFPS = TAutoText::Value("29,97"); }, "-b:v 114k -r 29,97"},
        {"dropped video", [](auto &s, auto &) { s.Avi.DoNotCopyVideo = true; }, ""},
        {"aspect with a decimal comma", [](auto &s, auto &) { s.Avi.VideoAspect = TAutoText::Value("1,85"); },
         "-b:v 114k -vf setdar=1.85 -r 15.000"},
        {"aspect in quotes", [](auto &s, auto &) { s.Avi.VideoAspect = TAutoText::Value(" \"16:9\" "); },
         "-b:v 114k -vf setdar=16:9 -r 15.000"},
        {"aspect as a ratio", [](auto &s, auto &) { s.Avi.VideoAspect = TAutoText::Value("16:9"); },
         "-b:v 114k -vf setdar=16:9 -r 15.000"},
        {"aspect as a quoted fraction", [](auto &s, auto &) { s.Avi.VideoAspect = TAutoText::Value("\"2,35\"/1"); },
         "-b:v 114k -vf setdar=2.35/1 -r 15.000"},
        {"unknown source rate",
         [](auto &, auto &i) {
             // Without a source rate there is no -r, and the bitrate falls back to 128k.
             i.VideoStreams[0].FPS = 0;
             i.VideoStreams[0].BitsPerPixel = 0;
         },
         "-b:v 128k"},
        {"rates the report cannot mean",
         [](auto &, auto &i) {
             // A report rate of nan, or a negative one, is treated like an unknown rate.
             i = infoFromReport(
                 qcifH263AmrReport().replace(QLatin1String("15 fps, 15 tbr"), QLatin1String("nan fps, -25 tbr")));
         },
         "-b:v 128k"},
        {"target size bitrate", [](auto &s, auto &) { s.Advanced.Resolution = resolutionIndex("320 x 240 - QVGA"); },
         "-b:v 346k -r 15.000"},
        {"mpg custom", [](auto &s, auto &) { s.OutputFormat = ofMPG; }, "-b:v 128k -r 24000/1001"},
        {"mpg custom, allowed source rate",
         [](auto &s, auto &i) {
             // MPG custom turns the 15 fps source into 24000/1001, leaves an allowed 29.97 without
             // -r, and turns 48 into 50. A typed rate is used as typed.
             s.OutputFormat = ofMPG;
             i.VideoStreams[0].FPS = 29.97;
         },
         "-b:v 128k"},
        {"mpg custom, 48 fps source",
         [](auto &s, auto &i) {
             s.OutputFormat = ofMPG;
             i.VideoStreams[0].FPS = 48;
         },
         "-b:v 128k -r 50"},
        {"mpg custom, unknown rate",
         [](auto &s, auto &i) {
             s.OutputFormat = ofMPG;
             i.VideoStreams[0].FPS = 0;
         },
         "-b:v 128k"},
        {"mpg custom typed fps",
         [](auto &s, auto &) {
             s.OutputFormat = ofMPG;
             s.Mpg.VideoFPS = TAutoText::Value("25");
         },
         "-b:v 128k -r 25"},
        {"mpg dvd",
         [](auto &s, auto &) {
             // A DVD format leaves the video options empty.
             s.OutputFormat = ofMPG;
             s.Mpg.VideoFormat = mpNtscDvd;
         },
         ""},
        {"mp4 h.264 auto bitrate as avi", [](auto &s, auto &) { s.OutputFormat = ofMP4; },
         "-preset:v medium -b:v 114k -profile:v high -pix_fmt yuv420p -r 15.000"},
        {"mp4 h.265 quality, typed bitrate unused",
         [](auto &s, auto &) {
             // A set quality wins: the trimmed 28 becomes -crf 28, and the unusable typed bitrate
             // x is never checked. Preset 0 is ultrafast, and H.265 gets profile main and the hvc1
             // tag.
             s.OutputFormat = ofMP4;
             s.Mp4.VideoCodec = mvcH265;
             s.Mp4.VideoQuality = TAutoText::Value(" 28 ");
             s.Mp4.VideoBitrate = TAutoText::Value("x");
             s.Mp4.Preset = 0;
         },
         "-preset:v ultrafast -crf 28 -profile:v main -pix_fmt yuv420p -tag:v hvc1 -r 15.000"},
        {"mp4 typed fps, odd source, target size",
         [](auto &s, auto &i) {
             s.OutputFormat = ofMP4;
             s.Mp4.VideoFPS = TAutoText::Value("25");
             i.VideoStreams[0].Width = 175;
         },
         "-preset:v medium -b:v 113k -profile:v high -pix_fmt yuv420p -r 25 -s 176x144"},
        {"mp4 unknown rate",
         [](auto &s, auto &i) {
             // A decimal CRF is accepted, and an unknown rate again drops -r.
             s.OutputFormat = ofMP4;
             s.Mp4.VideoQuality = TAutoText::Value("18.5");
             i.VideoStreams[0].FPS = 0;
         },
         "-preset:v medium -crf 18.5 -profile:v high -pix_fmt yuv420p"},
        {"mp4 dropped video",
         [](auto &s, auto &) {
             s.OutputFormat = ofMP4;
             s.Mp4.DoNotCopyVideo = true;
         },
         ""},
    };
    for (const VideoCase &c : cases) {
        TEncoderSettings s = defaults();
        TVideoFileInfo info = infoFromReport(qcifH263AmrReport());
        c.change(s, info);
        EXPECT_EQ(TCommandBuilder(s, info, environment()).GetVideoParamsStr().trimmed(), QString::fromUtf8(c.vp))
            << c.name;
    }
}

// A thread count that is not a number follows the processor count: 8 gives 4, 64 gives 2 and 1
// gives 0, matching half of what ClampCpuCount returns. A typed number is trimmed and used as it
// is.
TEST(CommandBuilder, ThreadsFollowProcessorCount)
{
    const auto info = infoFromReport(vgaH264AacReport());
    TEncoderSettings s = defaults();
    s.Avi.VideoCodec = vcH264;
    s.Avi.EncoderThreads = TAutoText::Value(QStringLiteral("many"));
    for (auto [cpus, expected] :
         std::vector<std::pair<int, const char *>>{{1, "-threads 0"}, {64, "-threads 2"}, {8, "-threads 4"}}) {
        EXPECT_TRUE(TCommandBuilder(s, info, environment(cpus))
                        .GetVideoParamsStr()
                        .trimmed()
                        .startsWith(QLatin1String(expected)))
            << cpus;
    }
    s.Avi.EncoderThreads = TAutoText::Value(QStringLiteral(" 3 "));
    EXPECT_TRUE(
        TCommandBuilder(s, info, environment()).GetVideoParamsStr().trimmed().startsWith(QLatin1String("-threads 3 ")));
    // 0 becomes 2, 33 becomes 4, and 32 stays.
    EXPECT_EQ(ClampCpuCount(0), 2);
    EXPECT_EQ(ClampCpuCount(33), 4);
    EXPECT_EQ(ClampCpuCount(32), 32);
}

// Each bad typed value makes the affected getter return BuilderErrorText and report exactly one
// key through env.Report. The message holds the field label, the value, a CRLF and the rule.
// Values carrying extra option words are refused in the same way as plain nonsense. A null message
// skips the text check.
TEST(CommandBuilder, ValidationFailures)
{
    struct Case {
        std::function<void(TEncoderSettings &)> change;
        bool video;
        const char *key;
        const char *message;
    };
    const std::vector<Case> cases = {
        {[](auto &s) { s.Avi.VideoBitrate = TAutoText::Value("fast"); }, true, "VideoBitrateMustBeInteger",
         "Video bitrate: fast\r\nBitrate must be an integer value!"},
        {[](auto &s) { s.Avi.VideoBitrate = TAutoText::Value(""); }, true, "VideoBitrateMustBeInteger",
         "Video bitrate: \r\nBitrate must be an integer value!"},
        {[](auto &s) { s.Avi.VideoBitrate = TAutoText::Value("300 -i /etc/passwd"); }, true,
         "VideoBitrateMustBeInteger", nullptr},
        // A typed aspect is a number or a ratio: filter or option text is refused.
        {[](auto &s) { s.Avi.VideoAspect = TAutoText::Value("1,movie=/etc/passwd"); }, true, "AspectMustBeRatio",
         "Aspect: 1,movie=/etc/passwd\r\nAspect must be a number or a ratio such as 16:9!"},
        {[](auto &s) { s.Avi.VideoAspect = TAutoText::Value("4:3 -i /etc/passwd"); }, true, "AspectMustBeRatio",
         nullptr},
        {[](auto &s) { s.Avi.VideoAspect = TAutoText::Value("wide"); }, true, "AspectMustBeRatio", nullptr},
        {[](auto &s) { s.Avi.VideoAspect = TAutoText::Value("1.8.5"); }, true, "AspectMustBeRatio", nullptr},
        {[](auto &s) { s.Avi.VideoAspect = TAutoText::Value("16:9:1"); }, true, "AspectMustBeRatio", nullptr},
        {[](auto &s) { s.Avi.VideoAspect = TAutoText::Value("16 : 9"); }, true, "AspectMustBeRatio", nullptr},
        {[](auto &s) { s.Avi.VideoFPS = TAutoText::Value("25 -f null"); }, true, "FPSMustBeFloat",
         "Video FPS: 25 -f null\r\nFPS must be a float value!"},
        {[](auto &s) {
             // MPG bitrates refuse a unit suffix such as 1k.
             s.OutputFormat = ofMPG;
             s.Mpg.VideoBitrate = TAutoText::Value("1k");
         },
         true, "VideoBitrateMustBeInteger", nullptr},
        {[](auto &s) { s.Audio.AudioBitrate = TAutoText::Value("128k"); }, false, "AudioBitrateMustBeInteger",
         "Audio bitrate: 128k\r\nBitrate must be an integer value!"},
        {[](auto &s) { s.Audio.AudioSampling = TAutoText::Value("44.1"); }, false, "AudioSamplingMustBeInteger",
         "Audio sampling frequency: 44.1\r\nFrequency must be an integer value!"},
        {[](auto &s) {
             s.OutputFormat = ofMP4;
             // CRF must lie in 0..51, so 52 fails.
             s.Mp4.VideoQuality = TAutoText::Value("52");
         },
         true, "VideoQualityMustBeNumber", "Video quality (CRF): 52\r\nQuality must be a number from 0 to 51!"},
        {[](auto &s) {
             s.OutputFormat = ofMP4;
             s.Mp4.VideoQuality = TAutoText::Value("20 -f null");
         },
         true, "VideoQualityMustBeNumber", nullptr},
        {[](auto &s) {
             s.OutputFormat = ofMP4;
             // With quality on Auto the typed bitrate is checked, and 1M is refused.
             s.Mp4.VideoQuality = TAutoText::Auto();
             s.Mp4.VideoBitrate = TAutoText::Value("1M");
         },
         true, "VideoBitrateMustBeInteger", nullptr},
        // An MP4 cannot hold these: told before FFmpeg writes a file few players read or stops half way.
        {[](auto &s) {
             s.OutputFormat = ofMP4;
             s.Audio.AudioCodec = acWma2;
         },
         false, "Mp4AudioCodecNotSupported",
         "Audio codec: WMA v2 - Windows Media Audio 2\r\nAn MP4 file cannot hold this audio codec.\r\nChoose Auto, "
         "AAC, MP3 or copying the audio stream."},
        {[](auto &s) {
             s.OutputFormat = ofMP4;
             s.Audio.AudioCodec = acPcm;
         },
         false, "Mp4AudioCodecNotSupported", nullptr},
        {[](auto &s) {
             s.OutputFormat = ofMP4;
             s.Audio.AudioCodec = acMp2;
         },
         false, "Mp4AudioCodecNotSupported", nullptr},
        {[](auto &s) {
             s.OutputFormat = ofMP4;
             s.Audio.AudioCodec = acAc3;
         },
         false, "Mp4AudioCodecNotSupported", nullptr},
        // Every codec checks the sampling rate, even one that does not use it.
        {[](auto &s) {
             s.Audio.AudioCodec = acCopy;
             s.Audio.AudioSampling = TAutoText::Value("x");
         },
         false, "AudioSamplingMustBeInteger", nullptr},
    };
    const auto info = infoFromReport(qcifH263AmrReport());
    for (const Case &c : cases) {
        TEncoderSettings s = defaults();
        c.change(s);
        QStringList keys, messages;
        TBuildEnvironment env = environment();
        // Collects every reported key and message so the number of reports can be checked.
        env.Report = [&](const QString &k, const QString &m) {
            keys << k;
            messages << m;
        };
        const TCommandBuilder b(s, info, env);
        EXPECT_EQ(c.video ? b.GetVideoParamsStr() : b.GetAudioParamsStr(), BuilderErrorText) << c.key;
        ASSERT_EQ(keys, QStringList{QString::fromUtf8(c.key)});
        if (c.message)
            EXPECT_EQ(messages.first(), QString::fromUtf8(c.message));
        // Pieces holding an error produce no arguments at all, so no FFmpeg run can be built from
        // them.
        EXPECT_TRUE(
            TFFmpegCommand(BuildCommandPieces(b), false, false).ArgumentList("/in.3gp", "/out.avi", 0).isEmpty());
    }
}

// Audio track 1 maps video 0:0 and audio 0:1 explicitly. Kept metadata adds -map_metadata 0 after
// -movflags +faststart.
TEST(CommandBuilderWholeLine, Mp4KeepsMetadataAndMovesTheIndexFirst)
{
    const auto info = infoFromReport(vgaH264AacReport());
    TEncoderSettings s = defaults();
    s.OutputFormat = ofMP4;
    s.Mp4.VideoQuality = TAutoText::Value(QStringLiteral("18"));
    s.Audio.AudioTrack = 1;
    // Two passes, the x264 preset place and the AVI codec are AVI matters.
    s.Avi.VideoCodec = vcH264;
    s.Avi.Video2Pass = true;
    TBuildEnvironment env = environment();
    EXPECT_EQ(preview(s, info, env),
              QStringLiteral(
                  "-y -i <input_file> -c:v libx264 -preset:v medium -crf 18 -profile:v high -pix_fmt yuv420p -r 25.000 "
                  "-c:a aac -b:a 128k -async 1 -map 0:0 -map 0:1 -movflags +faststart -map_metadata 0  <output_file>"));
    // Video2Pass belongs to the AVI settings, so an MP4 output runs one pass.
    EXPECT_FALSE(RunsTwoPasses(s));

    // Without kept metadata, -map_metadata -1 is written. Dropped video gives -vn and only the
    // audio map 0:1.
    env.KeepMetadata = false;
    s.Audio.AudioCodec = acMp3;
    s.Mp4.DoNotCopyVideo = true;
    EXPECT_EQ(preview(s, info, env), QStringLiteral("-y -i <input_file> -vn  -c:a libmp3lame -b:a 128k -async 1 -map "
                                                    "0:1 -movflags +faststart -map_metadata -1  <output_file>"));

    // AVI and MPG commands stay as they were, kept dates or not.
    env.KeepMetadata = true;
    EXPECT_FALSE(preview(defaults(), info, env).contains(QStringLiteral("-map_metadata")));
}

// The text subtitles, subrip and ass, are mapped and converted to mov_text, while the dvd_subtitle
// bitmap is named in LeftOut. Once any -map is given FFmpeg selects no streams by itself, so kept
// video and audio are mapped as well.
TEST(CommandBuilder, Mp4SubtitlesWithMetadataKept)
{
    // The VGA clip with three subtitles: SRT at 2, a DVD bitmap at 3, ASS at 4.
    const QString report = vgaH264AacReport().replace(QLatin1String("At least one"),
                                                      QLatin1String("    Stream #0:2(eng): Subtitle: subrip (default)\n"
                                                                    "    Stream #0:3: Subtitle: dvd_subtitle, 720x576\n"
                                                                    "    Stream #0:4: Subtitle: ass\n"
                                                                    "At least one"));
    struct Case {
        const char *name;
        std::function<void(TEncoderSettings &, TBuildEnvironment &, TVideoFileInfo &)> change;
        const char *adv;
        QStringList leftOut;
    };
    const std::vector<Case> cases = {
        {"kept: text ones mapped with picture and sound",
         [](auto &, auto &, auto &) {},
         "-movflags +faststart -map_metadata 0 -map 0:0 -map 0:1 -map 0:2 -map 0:4 -c:s mov_text",
         {QStringLiteral("dvd_subtitle")}},
        {"chosen audio track maps once",
         [](auto &s, auto &, auto &) { s.Audio.AudioTrack = 1; },
         "-map 0:0 -map 0:1 -movflags +faststart -map_metadata 0 -map 0:2 -map 0:4 -c:s mov_text",
         {QStringLiteral("dvd_subtitle")}},
        {"dropped video and audio are not mapped",
         [](auto &s, auto &, auto &) {
             s.Mp4.DoNotCopyVideo = true;
             s.Audio.DoNotCopyAudio = true;
         },
         "-movflags +faststart -map_metadata 0 -map 0:2 -map 0:4 -c:s mov_text",
         {QStringLiteral("dvd_subtitle")}},
        {"not kept: no metadata, no subtitles, nothing named",
         [](auto &, auto &e, auto &) { e.KeepMetadata = false; },
         "-movflags +faststart -map_metadata -1",
         {}},
        {"only bitmap subtitles",
         [](auto &, auto &, auto &i) {
             // Removing position 2 first drops ass, and then position 0 drops subrip, leaving only
             // the bitmap. Removing position 0 first would shift the positions.
             i.SubtitleStreams.removeAt(2);
             i.SubtitleStreams.removeAt(0);
         },
         "-movflags +faststart -map_metadata 0",
         {QStringLiteral("dvd_subtitle")}},
        {"avi holds none and names none", [](auto &s, auto &, auto &) { s.OutputFormat = ofAVI; }, "", {}},
        {"mpg holds none and names none", [](auto &s, auto &, auto &) { s.OutputFormat = ofMPG; }, "", {}},
    };
    for (const Case &c : cases) {
        TEncoderSettings s = defaults();
        s.OutputFormat = ofMP4;
        TBuildEnvironment env = environment();
        TVideoFileInfo info = infoFromReport(report);
        c.change(s, env, info);
        EXPECT_EQ(TCommandBuilder(s, info, env).GetAdvancedParamsStr().trimmed(), QString::fromUtf8(c.adv)) << c.name;
        // The conversion command and the preview command must agree on what is left out.
        EXPECT_EQ(ConversionCommand(s, info, env).LeftOut(), c.leftOut) << c.name;
        EXPECT_EQ(PreviewCommand(s, info, env).LeftOut(), c.leftOut) << c.name;
    }
    // AVI and MPG lines are what they are without subtitles.
    for (const TOutputFormat format : {ofAVI, ofMPG}) {
        TEncoderSettings s = defaults();
        s.OutputFormat = format;
        EXPECT_EQ(preview(s, infoFromReport(report), environment()),
                  preview(s, infoFromReport(vgaH264AacReport()), environment()));
    }
}

// Auto is recognised in any case and with blanks around it, giving the automatic 114k.
TEST(CommandBuilder, AutoWordInAnyCaseIsAuto)
{
    TEncoderSettings s = defaults();
    s.Avi.VideoBitrate = TAutoText::Value(QStringLiteral(" aUTo "));
    const auto info = infoFromReport(qcifH263AmrReport());
    EXPECT_EQ(TCommandBuilder(s, info, environment()).GetVideoParamsStr().trimmed(),
              QStringLiteral("-b:v 114k -r 15.000"));
}

TEST(CommandBuilder, AudioPieces)
{
    struct Case {
        const char *name;
        std::function<void(TEncoderSettings &, TVideoFileInfo &)> change;
        const char *ac;
        const char *ap;
    };
    const std::vector<Case> cases = {
        {"six channels picks ac3", [](auto &, auto &i) { i.AudioStreams[0].Channels = 6; }, "-c:a ac3",
         "-b:a 96k -async 1"},
        {"six chosen", [](auto &s, auto &) { s.Audio.AudioChannels = 3; }, "-c:a ac3", "-b:a 96k -ac 6 -async 1"},
        {"mp3 from 5.1 downmixes",
         [](auto &s, auto &i) {
             s.Audio.AudioCodec = acMp3;
             i.AudioStreams[0].Channels = 6;
         },
         "-c:a libmp3lame", "-b:a 96k -ac 2 -async 1"},
        {"volume zero", [](auto &s, auto &) { s.Audio.Volume = 0; }, "-c:a libmp3lame",
         "-b:a 96k -af volume=0.00 -async 1"},
        {"typed audio numbers are trimmed",
         [](auto &s, auto &) {
             s.Audio.AudioBitrate = TAutoText::Value(" 64 ");
             s.Audio.AudioSampling = TAutoText::Value("22050 ");
         },
         "-c:a libmp3lame", "-b:a 64k -ar 22050 -async 1"},
        {"pcm has no bitrate",
         [](auto &s, auto &) {
             s.Audio.AudioCodec = acPcm;
             s.Audio.AudioSampling = TAutoText::Value("22050");
         },
         "-c:a pcm_s16le", "-ar 22050 -async 1"},
        {"copy takes no sampling",
         [](auto &s, auto &) {
             s.Audio.AudioCodec = acCopy;
             s.Audio.AudioSampling = TAutoText::Value("22050");
         },
         "-c:a copy", "-async 1"},
        {"copy goes through no volume filter",
         [](auto &s, auto &) {
             s.Audio.AudioCodec = acCopy;
             s.Audio.Volume = 150;
         },
         "-c:a copy", "-async 1"},
        {"dropped audio", [](auto &s, auto &) { s.Audio.DoNotCopyAudio = true; }, "-an", ""},
        {"mpg custom auto", [](auto &s, auto &) { s.OutputFormat = ofMPG; }, "-c:a mp2", "-b:a 96k -ac 2 -async 1"},
        {"mpg custom dropped",
         [](auto &s, auto &) {
             s.OutputFormat = ofMPG;
             s.Audio.DoNotCopyAudio = true;
         },
         "-an", ""},
        {"mpg dvd keeps audio parameters",
         [](auto &s, auto &) {
             s.OutputFormat = ofMPG;
             s.Mpg.VideoFormat = mpPalDvd;
         },
         "", "-b:a 96k -ac 2 -async 1"},
        {"high source bitrate is capped",
         [](auto &s, auto &i) {
             s.Audio.AudioCodec = acAac;
             i.AudioStreams[0].Bitrate = 300;
             i.AudioStreams[0].SamplingRate = 16000;
         },
         "-c:a libfdk_aac", "-b:a 96k -async 1"},
    };
    const TBuildEnvironment env = environment();   // the builder keeps a reference
    for (const Case &c : cases) {
        TEncoderSettings s = defaults();
        TVideoFileInfo info = infoFromReport(qcifH263AmrReport());
        c.change(s, info);
        const TCommandBuilder b(s, info, env);
        EXPECT_EQ(b.GetAudioCodecStr().trimmed(), QString::fromUtf8(c.ac)) << c.name;
        EXPECT_EQ(b.GetAudioParamsStr().trimmed(), QString::fromUtf8(c.ap)) << c.name;
    }
}

// GetAutoVideoBitrate multiplies bits per pixel by width, height and rate: 0.15625 × 320 × 240 ×
// 25 / 1000 = 300. With 0 bits per pixel, the fifth argument, 1200, is returned instead.
TEST(CommandBuilder, AutomaticBitrates)
{
    EXPECT_EQ(GetAutoAudioBitrate(12, 128, 96, 320), 96);
    EXPECT_EQ(GetAutoAudioBitrate(100, 128, 96, 320), 112);
    EXPECT_EQ(GetAutoAudioBitrate(700, 128, 96, 1000), 128);
    EXPECT_EQ(GetAutoAudioBitrate(500, 128, 96, 320), 320);
    EXPECT_EQ(GetAutoVideoBitrate(0.15625, 320, 240, 25, 1200, 0.3), 300);
    EXPECT_EQ(GetAutoVideoBitrate(0, 320, 240, 25, 1200, 0.3), 1200);
    EXPECT_EQ(GetAutoVideoBitrateSource(128, 176, 144, 15, 0.3367, 0.3), 114);
    EXPECT_EQ(GetAutoVideoBitrateSource(0, 176, 144, 15, 0.5, 0.3), 800);
    // 4K at 60 fps asks for more than 16 bits hold: the value stays at the top.
    EXPECT_EQ(GetAutoVideoBitrate(0.5, 3840, 2160, 60, 0, 0.3), 65535);
    EXPECT_EQ(GetAutoVideoBitrateSource(200000, 3840, 2160, 60, 0.5, 0.3), 65535);
    // Codec names match in any case: LIBFDK_AAC at 44100 Hz is limited to 256, while auto, and mp2
    // at 8000 Hz, keep the 320 given.
    EXPECT_EQ(GetMaxAudioBitrate(QStringLiteral("LIBFDK_AAC"), 44100, 320), 256);
    EXPECT_EQ(GetMaxAudioBitrate(QStringLiteral("auto"), 44100, 320), 320);
    EXPECT_EQ(GetMaxAudioBitrate(QStringLiteral("mp2"), 8000, 320), 320);
}

// Crop left 16 gives crop=160:144:16:0: the 176-wide clip loses 16 columns at full height. The
// scan type is matched ignoring case and blanks, Interlacing 2 keeps interlacing, a tag with a
// blank is quoted, and copying ignores the size. An audio track maps video 0:0 plus that stream's
// index, and video is left out when it is dropped. A track the clip does not have maps nothing.
TEST(CommandBuilder, AdvancedPieceAndMapping)
{
    struct Case {
        const char *name;
        std::function<void(TEncoderSettings &, TVideoFileInfo &)> change;
        const char *adv;
    };
    const std::vector<Case> cases = {
        {"crop only", [](auto &s, auto &) { s.Advanced.CropLeft = 16; }, "-vf crop=160:144:16:0"},
        {"size only",
         [](auto &s, auto &) {
             s.Advanced.Resolution = 1;
             s.Advanced.ResWidth = 320;
             s.Advanced.ResHeight = 240;
         },
         "-s 320x240"},
        {"interlaced scan type", [](auto &, auto &i) { i.VideoStreams[0].ScanType = " InterLaced "; }, "-vf yadif"},
        {"keep original",
         [](auto &s, auto &i) {
             s.Advanced.Interlacing = 2;
             i.VideoStreams[0].ScanType = "Interlaced";
         },
         ""},
        {"deinterlace goes with the audio options",
         [](auto &s, auto &) {
             s.Advanced.Interlacing = 1;
             s.Audio.DoNotCopyAudio = true;
         },
         ""},
        {"video tag",
         [](auto &s, auto &) {
             s.Advanced.ForceVideoTag = true;
             s.Advanced.VideoTag = "DX50";
         },
         "-vtag DX50"},
        {"video tag with a blank stays one word",
         [](auto &s, auto &) {
             s.Advanced.ForceVideoTag = true;
             s.Advanced.VideoTag = "a /x";
         },
         "-vtag 'a /x'"},
        {"copy codec ignores size",
         [](auto &s, auto &) {
             s.Avi.VideoCodec = vcCopy;
             s.Advanced.Resolution = 1;
         },
         ""},
        {"track 2",
         [](auto &s, auto &i) {
             s.Audio.AudioTrack = 2;
             i.NumberOfAudioStreams = 2;
             i.AudioStreams[1].StreamIndex = 2;
         },
         "-map 0:0 -map 0:2"},
        {"track 2 without video",
         [](auto &s, auto &i) {
             s.Audio.AudioTrack = 2;
             s.Avi.DoNotCopyVideo = true;
             i.NumberOfAudioStreams = 2;
             i.AudioStreams[1].StreamIndex = 2;
         },
         "-map 0:2"},
        {"track 3 of 2",
         [](auto &s, auto &i) {
             s.Audio.AudioTrack = 3;
             i.NumberOfAudioStreams = 2;
         },
         ""},
        {"percentage entry", [](auto &s, auto &) { s.Advanced.Resolution = 2; }, "-s 88x72"},
    };
    for (const Case &c : cases) {
        TEncoderSettings s = defaults();
        TVideoFileInfo info = infoFromReport(qcifH263AmrReport());
        c.change(s, info);
        TBuildEnvironment env = environment();
        // With this list, Resolution 2 picks the 50% entry: 176x144 halved is 88x72.
        env.Resolutions = ResolutionList({QStringLiteral("50%")});
        EXPECT_EQ(TCommandBuilder(s, info, env).GetAdvancedParamsStr().trimmed(), QString::fromUtf8(c.adv)) << c.name;
    }
}

// Each line gets a leading blank, so the empty middle line leaves two blanks between -r 25 and
// -an.
TEST(CommandBuilder, AdditionalParametersKeepEmptyLines)
{
    TEncoderSettings s = defaults();
    s.Advanced.AdditionalParams = {QStringLiteral("-r 25"), QString(), QStringLiteral("-an")};
    TVideoFileInfo info;
    EXPECT_EQ(TCommandBuilder(s, info, environment()).GetAdditionalParamsStr(), QStringLiteral(" -r 25  -an"));
}

TEST(CommandPreview, Composition)
{
    // The line is -y -i, the input, the pieces in order, and the output. x264 adds -preset:v
    // faster, and two passes give two lines joined by CRLF CRLF that differ in -pass.
    auto preview = [](const TCommandPieces &p, bool twoPass, bool x264) {
        return TFFmpegCommand(p, twoPass, x264).PreviewText();
    };
    TCommandPieces p{
        "VC", "VP", "AC", "AP", "", "",
    };
    EXPECT_EQ(preview(p, false, false), QStringLiteral("-y -i <input_file> VC VP AC AP <output_file>"));
    EXPECT_EQ(preview(p, false, true),
              QStringLiteral("-y -i <input_file> VC VP AC AP  -preset:v faster <output_file>"));
    EXPECT_EQ(preview(p, true, false),
              QStringLiteral("-y -i <input_file> VC VP AC AP  -pass 1  <output_file>\r\n\r\n-y -i <input_file> VC VP "
                             "AC AP  -pass 2  <output_file>"));
    // Runs of three blanks collapse once, left to right: five blanks become three.
    TCommandPieces empty;
    EXPECT_EQ(preview(empty, false, false), QStringLiteral("-y -i <input_file>   <output_file>"));
    // BuilderErrorText pieces are left out, and only their blanks remain.
    TCommandPieces failed{"VC", BuilderErrorText, "AC", BuilderErrorText, "", ""};
    EXPECT_EQ(preview(failed, false, false), QStringLiteral("-y -i <input_file> VC  AC  <output_file>"));
}

// Splitting follows shell word rules. Single and double quotes group, a backslash escapes, empty
// quotes give empty words, an unclosed quote runs to the end, and tabs and newlines separate
// words.
TEST(FFmpegArguments, SplittingFollowsShellWords)
{
    struct Case {
        const char *text;
        QStringList words;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"  -a   b ", {"-a", "b"}},
        {"-metadata title='My clip' -x", {"-metadata", "title=My clip", "-x"}},
        {R"(-metadata "comment=say \"hi\"")", {"-metadata", R"(comment=say "hi")"}},
        {R"(a\ b '' "")", {"a b", "", ""}},
        {"'unclosed quote", {"unclosed quote"}},
        {"tab\tand\nnewline", {"tab", "and", "newline"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitArguments(QString::fromUtf8(c.text)), c.words) << c.text;
    // QuoteArgument must make each word split back into exactly itself.
    for (const char *w : {"plain", "a b", "it's", "", "$HOME", "a\"b", "-x"})
        EXPECT_EQ(SplitArguments(QuoteArgument(QString::fromUtf8(w))), QStringList{QString::fromUtf8(w)}) << w;
}

// Input and output names stay single arguments whatever they hold and get a file: prefix, so a
// leading - is not read as an option. Setting pieces and additional text are split into words.
TEST(FFmpegCommand, NamesStayWholeAndPassesFollowTheRun)
{
    TCommandPieces p{"-c:v libx264", "-threads 2 -b:v 300k", "-c:a aac", "-b:a 128k -async 1",
                     "-vf yadif",    "-metadata title='a b'"};
    const QString in = QStringLiteral("-weird \"name\" 'x'\n.3gp");
    const QString out = QStringLiteral("-out put.avi");
    const QStringList one = TFFmpegCommand(p, false, true).ArgumentList(in, out, 0);
    EXPECT_EQ(one, (QStringList{"-y",    "-i",        "file:" + in, "-c:v",      "libx264",   "-threads",   "2", "-b:v",
                                "300k",  "-c:a",      "aac",        "-b:a",      "128k",      "-async",     "1", "-vf",
                                "yadif", "-preset:v", "faster",     "-metadata", "title=a b", "file:" + out}));
    // Pass 0 adds no -pass. A pass number goes after the advanced words and the x264 preset, and
    // before the additional words.
    const QStringList two = TFFmpegCommand(p, true, false).ArgumentList(in, out, 2);
    EXPECT_EQ(two.mid(16, 4), (QStringList{"yadif", "-pass", "2", "-metadata"}));
    const TFFmpegCommand x264TwoPass(p, true, true);
    EXPECT_EQ(x264TwoPass.Passes(), (QList<int>{1, 2}));
    EXPECT_EQ(x264TwoPass.ArgumentList(in, out, 1).mid(16, 6),
              (QStringList{"yadif", "-preset:v", "faster", "-pass", "1", "-metadata"}));
    // Every argument knows where it came from.
    const QList<TCommandArg> args = x264TwoPass.Arguments(in, out, 1);
    QList<TArgOrigin> origins;
    for (const TCommandArg &a : args)
        origins << a.Origin;
    using O = TArgOrigin;
    // Fourteen words come from settings, -preset:v faster is fixed, and the pass, additional and
    // name words each get their own tag.
    EXPECT_EQ(origins, (QList<O>{O::Fixed,   O::Fixed,   O::InputName, O::Setting,    O::Setting,    O::Setting,
                                 O::Setting, O::Setting, O::Setting,   O::Setting,    O::Setting,    O::Setting,
                                 O::Setting, O::Setting, O::Setting,   O::Setting,    O::Setting,    O::Fixed,
                                 O::Fixed,   O::Pass,    O::Pass,      O::Additional, O::Additional, O::OutputName}));
}

// Two passes need Video2Pass and a codec that runs them. WMV1 runs one pass yet is still previewed
// as two. Dropping the video turns off both the two passes and the x264 preset.
TEST(FFmpegArguments, TwoPassRules)
{
    TEncoderSettings s = defaults();
    s.Avi.Video2Pass = true;
    EXPECT_TRUE(RunsTwoPasses(s));
    s.Avi.VideoCodec = vcWmv1;
    EXPECT_FALSE(RunsTwoPasses(s));
    EXPECT_TRUE(PreviewTwoPass(s));
    s.Avi.VideoCodec = vcH264;
    EXPECT_TRUE(UsesX264Preset(s));
    s.Avi.DoNotCopyVideo = true;
    EXPECT_FALSE(RunsTwoPasses(s));
    EXPECT_FALSE(UsesX264Preset(s));
}

// Lines after the dashed rule name the encoders. Resolve swaps a missing encoder for an offered
// near one: libfdk_aac becomes aac, and libxvid becomes mpeg4 only once mpeg4 is listed. Otherwise
// the name stays. Text that is not a listing leaves the names unknown and every name unchanged.
TEST(EncoderAvailability, ListingAndFallback)
{
    const QString listing = QStringLiteral(
        "Encoders:\n V..... = Video\n A..... = Audio\n ------\n V....D libx264              libx264 H.264\n"
        " A..... aac                  AAC (Advanced Audio Coding)\n A....D ac3   ATSC A/52A (AC-3)\n");
    const TEncoderNames names = TEncoderNames::FromListing(listing);
    EXPECT_TRUE(names.Known());
    EXPECT_EQ(names.Resolve(QStringLiteral("libfdk_aac")), QStringLiteral("aac"));
    EXPECT_EQ(names.Resolve(QStringLiteral("ac3")), QStringLiteral("ac3"));
    EXPECT_EQ(names.Resolve(QStringLiteral("libxvid")), QStringLiteral("libxvid"));   // mpeg4 not offered either
    EXPECT_EQ(names.Resolve(QStringLiteral("wmav2")), QStringLiteral("wmav2"));       // nothing nearer: unchanged
    EXPECT_EQ(
        TEncoderNames::FromListing(listing + " V..... mpeg4   MPEG-4 part 2\n").Resolve(QStringLiteral("libxvid")),
        QStringLiteral("mpeg4"));
    const TEncoderNames unknown = TEncoderNames::FromListing(qcifH263AmrReport());
    EXPECT_FALSE(unknown.Known());
    EXPECT_EQ(unknown.Resolve(QStringLiteral("libfdk_aac")), QStringLiteral("libfdk_aac"));

    TEncoderSettings s = defaults();
    s.Audio.AudioCodec = acAac;
    TBuildEnvironment env = environment();
    env.Encoders = names;
    TVideoFileInfo info;
    // The builder resolves AAC through env.Encoders, which gives aac.
    EXPECT_EQ(TCommandBuilder(s, info, env).GetAudioCodecStr(), QStringLiteral("-c:a aac"));
}

TEST(EncoderAvailability, RealFFmpegIsAskedOnce)
{
    const QString ffmpeg = testsupport::realFFmpeg();
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "no FFmpeg";
    const TEncoderNames names = EncodersOf(ffmpeg);
    ASSERT_TRUE(names.Known());
    EXPECT_TRUE(names.Offers(QStringLiteral("mpeg4")));
    // A path that cannot run gives unknown names rather than an error.
    EXPECT_FALSE(EncodersOf(QStringLiteral("/nonexistent/ffmpeg")).Known());
}

// Encoder listings are cached under XDG_CACHE_HOME. The key joins the absolute path, a middle
// field and the modification time, so EncodersOf reads the stored names for this file without
// running it. Another key's entry stays separate.
TEST(EncoderAvailability, ListingIsKeptOnDiskPerExecutable)
{
    QTemporaryDir dir;
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path()));
    // Not a program at all: only the stored listing can tell what it offers.
    const QString exe = dir.filePath(QStringLiteral("ffmpeg"));
    ASSERT_TRUE(testsupport::writeFile(exe, "not run"));
    const QFileInfo fi(exe);
    const QString key =
        fi.absoluteFilePath() + QStringLiteral("|7|") + QString::number(fi.lastModified().toMSecsSinceEpoch());
    StoreEncoderNames(key, {QStringLiteral("aac"), QStringLiteral("mpeg4")});
    StoreEncoderNames(QStringLiteral("/other|1|1"), {QStringLiteral("mp2")});
    const TEncoderNames names = EncodersOf(exe);
    EXPECT_TRUE(names.Known());
    EXPECT_TRUE(names.Offers(QStringLiteral("mpeg4")));
    EXPECT_FALSE(names.Offers(QStringLiteral("mp2")));
    EXPECT_EQ(CachedEncoderNames(QStringLiteral("/other|1|1")), QStringList{QStringLiteral("mp2")});
    EXPECT_TRUE(EncoderListCacheFile().startsWith(dir.path()));
    qputenv("XDG_CACHE_HOME", oldCache);
}
