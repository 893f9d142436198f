// The argument lists the builder makes, run by the real FFmpeg on a small generated clip.
#include "core/encoder/EncoderTestData.h"
#include "core/encoder/FFmpegCommand.h"
#include "core/encoder/ResolutionList.h"
#include "core/media/FFmpegProbe.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Shares one generated clip and its probed info across the whole suite, so each test only builds
// and runs commands.
class Conversion : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        encodertest::ensureApplication();
        ffmpeg = testsupport::realFFmpeg();
        if (ffmpeg.isEmpty())
            return;
        // The folder stays on the heap until TearDownTestSuite, so every output of the suite lands
        // inside it. The clip's name has a space in it.
        dir = new QTemporaryDir;
        clip = dir->filePath(QStringLiteral("phone clip.3gp"));
        QString log;
        // What phones record: H.263 at 176 x 144, 15 fps, with mono AAC.
        clipMade = testsupport::makeClip(clip,
                                         {"-f", "lavfi", "-i", "testsrc=size=176x144:rate=15:duration=1", "-f", "lavfi",
                                          "-i", "sine=frequency=440:sample_rate=44100:duration=1", "-c:v", "h263",
                                          "-b:v", "128k", "-c:a", "aac", "-ac", "1", "-b:a", "32k", "-shortest"},
                                         &log);
        // The info that every conversion is built from is filled only from a clip that was made.
        if (clipMade)
            ProbeVideoFile(info, clip, ffmpeg, testsupport::realMediaInfoLibrary());
    }
    static void TearDownTestSuite()
    {
        // Deleting the folder removes the clip and every output.
        delete dir;
        dir = nullptr;
    }
    void SetUp() override
    {
        // Without FFmpeg or the clip, every test is skipped here, before any environment is built.
        if (ffmpeg.isEmpty() || !clipMade)
            GTEST_SKIP() << "no FFmpeg or no clip";
        env.Resolutions = ResolutionList(BuiltInResolutions());
        env.Encoders = EncodersOf(ffmpeg);
        // Any report from the builder fails the test, so a conversion must build without a single
        // warning.
        env.Report = [](const QString &key, const QString &) { ADD_FAILURE() << key.toStdString(); };
    }

    // Converts the clip with these settings (both passes when asked) and returns the codec
    // names of the output's first video and first audio stream ("" when there is none).
    std::pair<QString, QString> convert(const TEncoderSettings &s, const QString &name, bool twoPasses = false)
    {
        // Each conversion gets its own folder named after the case, so the outputs of different
        // cases never share a folder.
        const QString work = dir->filePath(name + QStringLiteral(".work"));
        QDir().mkpath(work);
        const QString out = QDir(work).filePath(name + GetExt(s, true));
        // The command is built from its pieces here, so the two-pass flag comes from the caller
        // and not from the settings.
        const TFFmpegCommand command(BuildCommandPieces(s, info, env), twoPasses, UsesX264Preset(s));
        EXPECT_FALSE(command.Failed());
        // Each pass in Passes() runs in order, one FFmpeg call each.
        for (int pass : command.Passes()) {
            const QStringList args = command.ArgumentList(clip, out, pass);
            const auto r = testsupport::runProgram(ffmpeg, args, 120000, work);
            // A failure shows the pass, the whole argument list and the last 1500 characters of
            // FFmpeg's error output.
            EXPECT_EQ(r.exitCode, 0) << name.toStdString() << " pass " << pass << ": " << args.join(' ').toStdString()
                                     << "\n"
                                     << r.err.right(1500).toStdString();
        }
        // The output is probed only after the last pass.
        return {streamCodec(out, "v:0"), streamCodec(out, "a:0")};
    }

    static QString streamCodec(const QString &file, const char *stream)
    {
        // ffprobe is looked for in the folder of the FFmpeg in use.
        const QString ffprobe = QFileInfo(ffmpeg).dir().filePath(QStringLiteral("ffprobe"));
        // The writer options drop the section wrappers and the key. The output is the bare codec
        // name, or empty when the stream is missing.
        const auto r = testsupport::runProgram(ffprobe, {"-v", "error", "-select_streams", stream, "-show_entries",
                                                         "stream=codec_name", "-of", "default=nw=1:nk=1", file});
        return QString::fromUtf8(r.out).trimmed();
    }

    static inline QString ffmpeg;
    static inline QTemporaryDir *dir = nullptr;
    static inline QString clip;
    static inline bool clipMade = false;
    static inline TVideoFileInfo info;
    // The environment is per test and is filled again in SetUp. Everything above it is shared by
    // the suite.
    TBuildEnvironment env;
};

}   // namespace

TEST_F(Conversion, EveryAviVideoCodec)
{
    // Indexed by the AVI codec number, so the order must follow the codec list. Every codec is
    // expected with MP3 audio.
    const char *const expected[VideoCodecCount] = {"mpeg4", "msmpeg4v3", "h264",  "mpeg4",   "msmpeg4v2",
                                                   "wmv1",  "wmv2",      "mjpeg", "huffyuv", "h263"};
    for (int codec = 0; codec < VideoCodecCount; ++codec) {
        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        s.Avi.VideoCodec = codec;
        const auto [video, audio] = convert(s, QStringLiteral("avi%1").arg(codec));
        EXPECT_EQ(video, QString::fromLatin1(expected[codec])) << codec;
        EXPECT_EQ(audio, QStringLiteral("mp3")) << codec;
    }
}

TEST_F(Conversion, EveryAudioCodec)
{
    // Indexed by audio codec number: two entries give mp3 and two give aac. The video stays mpeg4
    // under the vcXvid default.
    const char *const expected[AudioCodecCount] = {"mp3",   "mp3",   "mp2",       "ac3", "aac",
                                                   "wmav1", "wmav2", "pcm_s16le", "aac"};
    for (int codec = 0; codec < AudioCodecCount; ++codec) {
        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        s.Audio.AudioCodec = codec;
        const auto [video, audio] = convert(s, QStringLiteral("audio%1").arg(codec));
        EXPECT_EQ(video, QStringLiteral("mpeg4")) << codec;
        EXPECT_EQ(audio, QString::fromLatin1(expected[codec])) << codec;
    }
}

TEST_F(Conversion, EveryMpegPresetAndVersion)
{
    struct Case {
        int preset, version;
        const char *video, *audio;
    };
    // Both DVD presets give MPEG-2 video with AC-3, even when the version asks for MPEG-1. Only
    // the custom preset follows the version, with MP2 audio.
    for (const Case &c : {Case{mpPalDvd, mvMpeg1, "mpeg2video", "ac3"}, Case{mpNtscDvd, mvMpeg1, "mpeg2video", "ac3"},
                          Case{mpCustom, mvMpeg1, "mpeg1video", "mp2"}, Case{mpCustom, mvMpeg2, "mpeg2video", "mp2"}}) {
        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        s.OutputFormat = ofMPG;
        s.Mpg.VideoFormat = c.preset;
        s.Mpg.MPEGVersion = c.version;
        const auto [video, audio] = convert(s, QStringLiteral("mpg%1_%2").arg(c.preset).arg(c.version));
        EXPECT_EQ(video, QString::fromLatin1(c.video)) << c.preset << " " << c.version;
        EXPECT_EQ(audio, QString::fromLatin1(c.audio)) << c.preset << " " << c.version;
    }
}

// Runs three two-pass commands on the clip. The first is H.264 with scaling, cropping, an
// interlacing setting, volume and extra options, the second is Xvid with a forced tag, and the
// third is MPEG.
TEST_F(Conversion, TwoPassesWithFiltersAndExtras)
{
    TEncoderSettings s = DefaultEncoderSettings(vcXvid);
    s.Avi.VideoCodec = vcH264;
    s.Avi.Video2Pass = true;
    s.Avi.VideoAspect = TAutoText::Value(QStringLiteral("16:9"));
    s.Audio.AudioChannels = 2;
    s.Audio.Volume = 150;
    // The resolution is chosen by its index in the environment's list.
    s.Advanced.Resolution = int(env.Resolutions.indexOf(QStringLiteral("320 x 240 - QVGA")));
    s.Advanced.CropTop = 8;
    s.Advanced.CropBottom = 8;
    s.Advanced.Interlacing = 1;
    // The second extra option holds a quoted value with a space in it.
    s.Advanced.AdditionalParams = {QStringLiteral("-pix_fmt yuv420p"), QStringLiteral("-metadata title='two words'")};
    EXPECT_EQ(convert(s, QStringLiteral("x264_2pass"), true),
              std::make_pair(QStringLiteral("h264"), QStringLiteral("mp3")));

    TEncoderSettings xvid = DefaultEncoderSettings(vcXvid);
    xvid.Avi.Video2Pass = true;
    xvid.Advanced.ForceVideoTag = true;
    // DX50 changes only the stored tag, so the codec read back is still mpeg4.
    xvid.Advanced.VideoTag = QStringLiteral("DX50");
    EXPECT_EQ(convert(xvid, QStringLiteral("xvid_2pass"), true).first, QStringLiteral("mpeg4"));

    TEncoderSettings mpg = DefaultEncoderSettings(vcXvid);
    mpg.OutputFormat = ofMPG;
    mpg.Mpg.Video2Pass = true;
    EXPECT_EQ(convert(mpg, QStringLiteral("mpg_2pass"), true).first, QStringLiteral("mpeg1video"));
}

TEST_F(Conversion, OddFileNamesAreTheOnlyFilesTouched)
{
    const QString work = dir->filePath(QStringLiteral("odd"));
    QDir().mkpath(work);
    // Both names look like options, quotes, a variable and a command separator, and the run must
    // take each as one path.
    const QString in = QDir(work).filePath(QStringLiteral("-i 'x' \"y\" $HOME;.3gp"));
    ASSERT_TRUE(QFile::copy(clip, in));
    const QString out = QDir(work).filePath(QStringLiteral("-f null pipe:.avi"));
    TEncoderSettings s = DefaultEncoderSettings(vcXvid);
    // Typed values that are not numbers never reach FFmpeg: an aspect with filter text is refused.
    s.Avi.VideoAspect = TAutoText::Value(QStringLiteral("1,movie=/etc/passwd"));
    // A copy of the environment with a silent report, since the refusal is reported and env's
    // report would fail the test.
    TBuildEnvironment quiet = env;
    quiet.Report = [](const QString &, const QString &) {};
    EXPECT_TRUE(ConversionCommand(s, info, quiet).Failed());
    s.Avi.VideoAspect = TAutoText::Value(QStringLiteral("4:3"));
    const QStringList args = ConversionCommand(s, info, env).ArgumentList(in, out, 0);
    const auto r = testsupport::runProgram(ffmpeg, args, 120000, work);
    EXPECT_EQ(r.exitCode, 0) << r.err.right(1500).toStdString();
    EXPECT_GT(QFileInfo(out).size(), 0);
    // Exactly two files are in the folder: the copied input and the output.
    EXPECT_EQ(QDir(work).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
}

TEST_F(Conversion, Mp4VideoCodecsRateModesAndAudioChoices)
{
    struct Case {
        int codec;
        const char *quality;
        int audio;
        const char *video, *audioOut;
    };
    // A null quality leaves the MP4 quality at auto, and acCopy keeps the clip's AAC stream.
    const Case cases[] = {
        {mvcH264, nullptr, acAuto, "h264", "aac"},
        {mvcH264, "20", acMp3, "h264", "mp3"},
        {mvcH265, nullptr, acAac, "hevc", "aac"},
        {mvcH265, "30", acCopy, "hevc", "aac"},
    };
    const QString ffprobe = QFileInfo(ffmpeg).dir().filePath(QStringLiteral("ffprobe"));
    for (const Case &c : cases) {
        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        s.OutputFormat = ofMP4;
        s.Mp4.VideoCodec = c.codec;
        s.Mp4.Preset = 2;   // veryfast: ultrafast would leave the High profile's tools out
        if (c.quality)
            s.Mp4.VideoQuality = TAutoText::Value(QString::fromLatin1(c.quality));
        s.Audio.AudioCodec = c.audio;
        const QString name =
            QStringLiteral("mp4_%1_%2_%3").arg(c.codec).arg(c.quality ? c.quality : "auto").arg(c.audio);
        const auto [video, audio] = convert(s, name);
        EXPECT_EQ(video, QString::fromLatin1(c.video)) << name.toStdString();
        EXPECT_EQ(audio, QString::fromLatin1(c.audioOut)) << name.toStdString();

        // The path that convert wrote to, rebuilt from the case name and the .mp4 extension.
        const QString out = dir->filePath(name + QStringLiteral(".work/") + name + QStringLiteral(".mp4"));
        const auto probe =
            testsupport::runProgram(ffprobe, {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                              "stream=pix_fmt,profile,codec_tag_string", "-of", "default=nw=1", out});
        const QString props = QString::fromUtf8(probe.out);
        // Every case must come out as yuv420p, with the High profile for H.264, the Main profile
        // for H.265, and H.265 tagged hvc1.
        EXPECT_TRUE(props.contains(QStringLiteral("pix_fmt=yuv420p"))) << props.toStdString();
        EXPECT_TRUE(
            props.contains(c.codec == mvcH265 ? QStringLiteral("profile=Main") : QStringLiteral("profile=High")))
            << props.toStdString();
        if (c.codec == mvcH265)
            EXPECT_TRUE(props.contains(QStringLiteral("codec_tag_string=hvc1"))) << props.toStdString();
        // The moov box must come before mdat, so the index sits at the start of the file.
        const QStringList boxes = testsupport::mp4TopLevelBoxes(out);
        ASSERT_TRUE(boxes.contains(QStringLiteral("moov")) && boxes.contains(QStringLiteral("mdat")))
            << boxes.join(' ').toStdString();
        EXPECT_LT(boxes.indexOf(QStringLiteral("moov")), boxes.indexOf(QStringLiteral("mdat")))
            << boxes.join(' ').toStdString();
    }
}
