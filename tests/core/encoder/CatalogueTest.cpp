/*
 * Unit tests for the encoder catalogue helpers: codec name and index lookup, encoder and display
 * texts, fixed value lists, resolution rounding and parsing, loading of resolution and FourCC data
 * files, the audio bitrate table and its report, default settings, audio track entries and the
 * rules that decide which settings apply. Several tests are table-driven and tag each failure with
 * the row's input so the failing row can be found. EncoderTestData builds a file info from a
 * canned report, and TestSupport writes and reads files and locates the source tree. The tests
 * share no state: each builds its own settings, info or temporary directory.
 */
#include "core/encoder/Applicability.h"
#include "core/encoder/AudioBitrateLimits.h"
#include "core/encoder/AudioTrackList.h"
#include "core/encoder/EncoderTestData.h"
#include "core/encoder/FourccList.h"
#include "core/encoder/ValueLists.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace encodertest;

TEST(CodecCatalogue, NameParsing)
{
    // One row per lookup: the name to parse, whether to use the video or the audio lookup, and the
    // index it must yield.
    struct Case {
        const char *name;
        bool video;
        int index;
    };
    // -7 is the fallback passed to both lookups, so rows expecting -7 are names that must be
    // rejected, including the empty string. Mixed-case rows such as "jPg" show that matching
    // ignores case.
    const std::vector<Case> cases = {
        {"Motion JPEG", true, vcMotionJpeg},
        {"mjpeg", true, vcMotionJpeg},
        {"jPg", true, vcMotionJpeg},
        {"H.264", true, vcH264},
        {"x264", true, vcH264},
        {"DX3", true, vcDivX3},
        {"ms-mpeg4", true, vcDivX3},
        {"copy original video stream", true, vcCopy},
        {"MS MPEG-4 version 2", true, -7},
        {"", true, -7},
        {"AC-3", false, acAc3},
        {"wma", false, acWma2},
        {"wav", false, acPcm},
        {"Copy original audio stream", false, acCopy},
        {"auto", false, acAuto},
        {"vorbis", false, -7},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(c.video ? GetVideoCodecIndexByName(name, -7) : GetAudioCodecIndexByName(name, -7), c.index) << c.name;
    }
    // An out-of-range index (12, -1) returns the given default unchanged, while a valid index
    // returns the catalogue name and ignores the default.
    EXPECT_EQ(GetVideoCodecIniName(12, QStringLiteral("XVID")), QStringLiteral("XVID"));
    EXPECT_EQ(GetVideoCodecIniName(vcMotionJpeg, QStringLiteral("XVID")), QStringLiteral("Motion JPEG"));
    EXPECT_EQ(GetAudioCodecIniName(-1, QStringLiteral("MP3")), QStringLiteral("MP3"));
    EXPECT_EQ(GetAudioCodecIniName(acPcm, QStringLiteral("MP3")), QStringLiteral("PCM"));
    // Every INI name reads back as its own index.
    for (int i = 0; i < VideoCodecCount; ++i)
        EXPECT_EQ(GetVideoCodecIndexByName(GetVideoCodecIniName(i, {}), -1), i);
    // The fallback here is -1, so a failed round trip shows up as -1 rather than as a valid index.
    for (int i = 0; i < AudioCodecCount; ++i)
        EXPECT_EQ(GetAudioCodecIndexByName(GetAudioCodecIniName(i, {}), -1), i);
}

TEST(CodecCatalogue, EncodersAndTexts)
{
    // Out-of-range indices (-1, 42) still yield an encoder name instead of an empty string.
    EXPECT_EQ(VideoCodecEncoder(-1), QStringLiteral("libxvid"));
    EXPECT_EQ(VideoCodecEncoder(vcDivX3), QStringLiteral("msmpeg4"));
    EXPECT_EQ(AudioCodecEncoder(42), QStringLiteral("libmp3lame"));
    EXPECT_EQ(AudioCodecLimitsName(acAuto), QStringLiteral("auto"));
    // Unlike the encoder lookups, the limits name is empty for an index past the list.
    EXPECT_EQ(AudioCodecLimitsName(9), QString());
    // The display lists pin both their length and the order of their ends.
    EXPECT_EQ(VideoCodecDisplayTexts().size(), 10);
    EXPECT_EQ(VideoCodecDisplayTexts().last(), QStringLiteral("Copy original video stream"));
    EXPECT_EQ(AudioCodecDisplayTexts().first(), QStringLiteral("Auto"));
    EXPECT_EQ(MpegPresetInfo(mpNtscDvd), QStringLiteral("MPEG-2 / 720 x 480 / 29.970 fps / AC3"));
    EXPECT_EQ(MpegPresetInfo(mpCustom), QStringLiteral("User settings"));
    // The custom preset carries no fixed video arguments, so the result is empty.
    EXPECT_EQ(MpegPresetVideoArgs(mpCustom, 5), QString());
}

TEST(ValueLists, SizesAndEnds)
{
    // These sizes and end values pin the exact list contents, so changing any list means updating
    // them here.
    EXPECT_EQ(ThreadsList().size(), 25);
    EXPECT_EQ(AviVideoBitrateList().size(), 55);
    EXPECT_EQ(AviVideoBitrateList().last(), QStringLiteral("20000"));
    EXPECT_EQ(MpgVideoBitrateList().size(), 69);
    EXPECT_EQ(MpgVideoBitrateList().last(), QStringLiteral("27000"));
    EXPECT_EQ(FrameRateList().size(), 16);
    EXPECT_EQ(AspectList().size(), 11);
    EXPECT_EQ(AudioBitrateList().size(), 23);
    EXPECT_EQ(AudioSamplingList().last(), QStringLiteral("48000"));
    // The whole list is compared, so the order of the entries matters too.
    EXPECT_EQ(AudioChannelsList(), (QStringList{"Auto", "1 - Mono", "2 - Stereo", "6"}));
    EXPECT_EQ(InterlacingList(), (QStringList{"Auto", "Deinterlace", "Keep original"}));
}

TEST(Resolution, RoundToMultiple)
{
    // Each tuple is value, step, expected result. The ties 4, 12 and 20 over 8 (0.5, 1.5, 2.5
    // steps) go to the even multiple, giving 0, 16 and 16, and -12 goes to -16. Step 0 is expected
    // to give 0.
    const std::vector<std::tuple<int, int, int>> cases = {{196, 8, 192},   {350, 8, 352}, {852, 8, 848},
                                                          {4, 8, 0},       {12, 8, 16},   {20, 8, 16},
                                                          {1080, 8, 1080}, {5, 0, 0},     {-12, 8, -16}};
    for (auto [v, step, expected] : cases)
        EXPECT_EQ(RoundToMultiple(v, step), expected) << v << " " << step;
}

TEST(Resolution, FromText)
{
    // Percentage entries below scale this 176 x 144 source.
    TVideoFileInfo info = infoFromReport(qcifH263AmrReport());   // 176 x 144
    struct Case {
        const char *text;
        int w, h;
    };
    // "33%" gives 176 x 0.33 = 58.08, rounded to 56, and 144 x 0.33 = 47.52, rounded to 48.
    // Explicit sizes are rounded as well: 196 becomes 192 and 852 becomes 848. Text that cannot be
    // parsed gives 0 x 0, and a missing width gives width 0 but keeps the height. In the last two
    // rows both dimensions are expected to stay at 1000000000.
    const std::vector<Case> cases = {
        {"128 x 196 - SQCIF", 128, 192},
        {"852 x 480 - HD480", 848, 480},
        {"1920 x 1080 - HD1080", 1920, 1080},
        {"50%", 88, 72},
        {"33%", 56, 48},
        {"garbage", 0, 0},
        {"", 0, 0},
        {"x 200", 0, 200},
        {"-50%", 0, 0},
        {"999999999 x 5", 1000000000, 8},
        {"2147483647%", 1000000000, 1000000000},
    };
    for (const Case &c : cases) {
        const TResolution r = GetResolutionFromText(QString::fromUtf8(c.text), info);
        EXPECT_EQ(r.Width, c.w) << c.text;
        EXPECT_EQ(r.Height, c.h) << c.text;
    }
}

TEST(DataFiles, ResolutionAndFourccFiles)
{
    // Both paths are named but not yet created, so the first loads see missing files.
    QTemporaryDir dir;
    const QString res = dir.filePath(QStringLiteral("resolutions.txt"));
    const QString tags = dir.filePath(QStringLiteral("fourcc_video_tags.txt"));
    // A missing file makes each loader return its built-in list.
    EXPECT_EQ(LoadResolutionEntries(res), BuiltInResolutions());
    EXPECT_EQ(LoadFourccTags(tags), BuiltInFourccTags());
    EXPECT_EQ(BuiltInResolutions().size(), 15);

    // A file holding only comments and blank lines yields no entries, which leaves just Auto and
    // Custom in the displayed list.
    ASSERT_TRUE(testsupport::writeFile(res, "// only\r\n   // comments\r\n\r\n"));
    EXPECT_EQ(ResolutionList(LoadResolutionEntries(res)), (QStringList{"Auto", "Custom"}));
    // Lines are trimmed and blank ones dropped, but their content is not checked. Only a leading
    // "//" marks a comment, so "/ not a comment" is kept.
    ASSERT_TRUE(testsupport::writeFile(res, "  320 x 240 - QVGA  \n\n50%\nodd line\n/ not a comment\n"));
    EXPECT_EQ(LoadResolutionEntries(res), (QStringList{"320 x 240 - QVGA", "50%", "odd line", "/ not a comment"}));

    // Each line contributes its first whitespace-separated word, and a tab counts as whitespace.
    // Lines starting with "//" are skipped even without a following space. The test expects the
    // XVID line to yield no entry.
    ASSERT_TRUE(
        testsupport::writeFile(tags, "XVID\n// DIVX comment\n  DX50   DivX 5\n\nFMP4\tno blank\nM4S2 x\n//x y\n"));
    EXPECT_EQ(LoadFourccTags(tags), (QStringList{"DX50", "FMP4", "M4S2"}));

    // The shipped data files parse to usable entries.
    const QStringList shipped =
        LoadResolutionEntries(testsupport::sourceDir() + QStringLiteral("/resources/data/resolutions.txt"));
    // Without this guard, an empty result would let the loop below pass without checking anything.
    ASSERT_FALSE(shipped.isEmpty());
    const TVideoFileInfo info = infoFromReport(qcifH263AmrReport());
    for (const QString &e : shipped) {
        const TResolution r = GetResolutionFromText(e, info);
        EXPECT_GT(r.Width, 0) << e.toStdString();
        EXPECT_GT(r.Height, 0) << e.toStdString();
    }
    EXPECT_TRUE(LoadFourccTags(testsupport::sourceDir() + QStringLiteral("/resources/data/fourcc_video_tags.txt"))
                    .contains(QStringLiteral("XVID")));
}

TEST(AudioBitrateLimits, TableAndReport)
{
    // The 36 entries are printed as six blocks, one per sampling rate, each a header line followed
    // by one line per codec.
    EXPECT_EQ(AudioBitrateLimits().size(), 36u);
    const QStringList lines = AudioBitratesReportText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines[0], QStringLiteral("Sampling rate: 16000"));
    // Each value takes a four-character column and "-" marks a rate with no limit. MP3 has 13
    // values then 9 dashes, and WMA2 has 2 dashes then 20 values. Both rows have 22 columns, so
    // the columns line up across codecs.
    EXPECT_EQ(lines[1], QStringLiteral(" MP3: ")
                            + QStringLiteral("   8  16  24  32  40  48  56  64  80  96 112 128 160")
                            + QStringLiteral("   -").repeated(9));
    EXPECT_EQ(lines[6],
              QStringLiteral("WMA2:    -   -")
                  + QStringLiteral("  24  32  40  48  56  64  80  96 112 128 160 192 224 256 320 384 448 512 576 640"));
    EXPECT_EQ(lines[7], QString());
    EXPECT_EQ(lines[8], QStringLiteral("Sampling rate: 22050"));
    EXPECT_EQ(lines.size(), 6 * 7 + 5 + 1);   // six blocks of seven lines, five separators, final line break
    EXPECT_EQ(lines.last(), QString());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("audio_bitrates.txt"));
    ASSERT_TRUE(SaveAudioBitratesReport(file));
    // The saved file holds exactly the report text, read back as UTF-8.
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(file)), AudioBitratesReportText());
    // A path inside a directory that does not exist makes the save return false.
    EXPECT_FALSE(SaveAudioBitratesReport(dir.filePath(QStringLiteral("missing/dir/x.txt"))));
}

TEST(EncoderSettings, DefaultsAndSmallHelpers)
{
    // The argument sets only the AVI video codec, so the checks after it show which defaults stay
    // fixed.
    TEncoderSettings s = DefaultEncoderSettings(vcH264);
    EXPECT_EQ(s.Avi.VideoCodec, vcH264);
    EXPECT_EQ(s.Mpg.VideoFormat, mpCustom);
    EXPECT_EQ(s.Advanced.VideoTag, QStringLiteral("XVID"));
    EXPECT_EQ(s.Advanced.ResWidth, 854);
    EXPECT_TRUE(s.Avi.VideoBitrate.IsAuto);
    // The flag decides whether the extension gets a leading dot.
    EXPECT_EQ(GetExt(s, false), QStringLiteral("avi"));
    s.OutputFormat = ofMPG;
    EXPECT_EQ(GetExt(s, true), QStringLiteral(".mpg"));
    // Volume is given in hundredths and shown with two decimals, so 100 gives 1.00 and 50 gives
    // 0.50. The label form adds "x".
    EXPECT_EQ(VolumeLabelText(100), QStringLiteral("1.00x"));
    EXPECT_EQ(VolumeLabelText(50), QStringLiteral("0.50x"));
    EXPECT_EQ(VolumeToStr(300), QStringLiteral("3.00"));
    EXPECT_EQ(VolumeToStr(0), QStringLiteral("0.00"));
    s.Audio.AudioCodec = acAac;
    EXPECT_EQ(GetSelectedAudioCodecStr(s), QStringLiteral("libfdk_aac"));
    // An audio codec index past the list gives an empty string.
    s.Audio.AudioCodec = 9;
    EXPECT_EQ(GetSelectedAudioCodecStr(s), QString());
    // Surrounding spaces and case are ignored. Unlike GetVideoCodecIndexByName, "x264" is not
    // accepted here and falls back to vcXvid.
    EXPECT_EQ(DefaultVideoCodecFromText(QStringLiteral(" h.264 ")), vcH264);
    EXPECT_EQ(DefaultVideoCodecFromText(QStringLiteral("x264")), vcXvid);

    // The typed text is trimmed and compared with the Auto word regardless of case. Text that is
    // not Auto is kept exactly as typed, spaces included.
    EXPECT_TRUE(TAutoText::Typed(QStringLiteral("  aUTO "), QStringLiteral("Auto")).IsAuto);
    EXPECT_EQ(TAutoText::Typed(QStringLiteral(" 25 "), QStringLiteral("Auto")).Text, QStringLiteral(" 25 "));
    // An Auto field shows whatever the current Auto word is.
    EXPECT_EQ(TAutoText::Auto().Shown(QStringLiteral("Avto")), QStringLiteral("Avto"));
}

TEST(AudioTrackList, Entries)
{
    TVideoFileInfo info;
    // Cleared info has no audio streams, so only the Auto entry is listed.
    ClearVideoFileInfo(info);
    EXPECT_EQ(AudioTrackEntries(info), QStringList{QStringLiteral("Auto (first audio track)")});
    info.NumberOfAudioStreams = 3;
    info.AudioStreams[0].Codec = QStringLiteral("aac");
    info.AudioStreams[0].Bitrate = 64;
    info.AudioStreams[0].Channels = 2;
    info.AudioStreams[1].Codec = QStringLiteral("amr_nb");
    info.AudioStreams[1].Channels = 1;
    info.AudioStreams[2].Codec = QStringLiteral("mp3 (MP3)");
    info.AudioStreams[2].Bitrate = 10;
    info.AudioStreams[2].Channels = 2;
    info.AudioStreams[2].Language = QStringLiteral("eng");
    // Entries are numbered from 1. The bitrate part is left out when no bitrate was set (stream
    // 2), and an empty language is shown as "(undefined)". The codec "mp3 (MP3)" is listed as MP3.
    EXPECT_EQ(AudioTrackEntries(info),
              (QStringList{"Auto (first audio track)", "1: aac - 64 kbit/s - Channels: 2 - Language: (undefined)",
                           "2: amr_nb - Channels: 1 - Language: (undefined)",
                           "3: MP3 - 10 kbit/s - Channels: 2 - Language: eng"}));
    // A stored index is kept only when it is between 0 and below the entry count, so 4 of 4 and -1
    // both fall back to 0.
    EXPECT_EQ(RestoredAudioTrackIndex(3, 4), 3);
    EXPECT_EQ(RestoredAudioTrackIndex(4, 4), 0);
    EXPECT_EQ(RestoredAudioTrackIndex(-1, 4), 0);
}

TEST(Applicability, Rules)
{
    // Each row has a label, a change applied to the default settings, and a predicate over the
    // resulting flags.
    struct Case {
        const char *name;
        std::function<void(TEncoderSettings &)> change;
        std::function<bool(const TApplicability &)> check;
    };
    const std::vector<Case> cases = {
        {"defaults: everything for AVI", [](auto &) {},
         [](const TApplicability &a) {
             // With the Xvid default, the thread controls, size fields and tag field stay off.
             // Other rows show that H.264, a custom resolution or a forced tag turn them on.
             return a.AviVideoBitrate && a.AviVideoFPS && a.AudioCodec && a.AudioBitrate && a.Resolution && a.Crop
                    && !a.ResSize && !a.VideoTag && !a.AviEncoderThreadsVisible && a.Interlacing;
         }},
        {"H.264 shows threads", [](auto &s) { s.Avi.VideoCodec = vcH264; },
         [](const TApplicability &a) { return a.AviEncoderThreadsVisible && a.AviEncoderThreads; }},
        {"HuffYUV: no bitrate", [](auto &s) { s.Avi.VideoCodec = vcHuffYUV; },
         [](const TApplicability &a) { return !a.AviVideoBitrate && a.AviVideoFPS && a.AviVideoAspect; }},
        {"copy: no bitrate, rate, aspect, size", [](auto &s) { s.Avi.VideoCodec = vcCopy; },
         [](const TApplicability &a) {
             return !a.AviVideoBitrate && !a.AviVideoFPS && !a.AviVideoAspect && !a.Resolution && !a.Crop
                    && a.ForceVideoTag;
         }},
        {"AVI video dropped", [](auto &s) { s.Avi.DoNotCopyVideo = true; },
         [](const TApplicability &a) {
             // Dropping AVI video also disables the tag forcing and the resolution choice.
             return !a.AviVideoCodec && !a.AviVideo2Pass && !a.ForceVideoTag && !a.Resolution;
         }},
        {"custom size", [](auto &s) { s.Advanced.Resolution = 1; }, [](const TApplicability &a) { return a.ResSize; }},
        {"tag set", [](auto &s) { s.Advanced.ForceVideoTag = true; },
         [](const TApplicability &a) { return a.VideoTag; }},
        {"MPG DVD",
         [](auto &s) {
             s.OutputFormat = ofMPG;
             s.Mpg.VideoFormat = mpPalDvd;
         },
         [](const TApplicability &a) {
             // A DVD preset sets the bitrate, MPEG version, audio and size, so those controls are
             // off along with interlacing.
             return a.MpgVideoFormat && !a.MpgVideoBitrate && !a.MpgMPEGVersion && !a.DoNotCopyAudio && !a.AudioCodec
                    && !a.ForceVideoTag && !a.Resolution && !a.Interlacing;
         }},
        {"MPG custom", [](auto &s) { s.OutputFormat = ofMPG; },
         [](const TApplicability &a) {
             return a.MpgVideoBitrate && a.MpgVideoFPS && a.MpgMPEGVersion && a.AudioCodec && a.Resolution;
         }},
        {"MPG video dropped, custom size",
         [](auto &s) {
             s.OutputFormat = ofMPG;
             s.Mpg.DoNotCopyVideo = true;
             s.Advanced.Resolution = 1;
         },
         [](const TApplicability &a) { return !a.MpgVideoFormat && !a.Resolution && a.ResSize; }},
        {"PCM: no bitrate", [](auto &s) { s.Audio.AudioCodec = acPcm; },
         [](const TApplicability &a) { return !a.AudioBitrate && a.AudioSampling; }},
        {"audio copy", [](auto &s) { s.Audio.AudioCodec = acCopy; },
         [](const TApplicability &a) { return !a.AudioBitrate && !a.AudioSampling && !a.AudioChannels && a.Volume; }},
        {"audio dropped", [](auto &s) { s.Audio.DoNotCopyAudio = true; },
         [](const TApplicability &a) {
             // Dropping audio leaves the drop toggle available but disables every audio control,
             // and interlacing as well.
             return a.DoNotCopyAudio && !a.AudioCodec && !a.Volume && !a.AudioTrack && !a.Interlacing;
         }},
    };
    // Each row starts from fresh Xvid defaults, so one row's change never carries into the next.
    for (const Case &c : cases) {
        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        c.change(s);
        EXPECT_TRUE(c.check(GetApplicability(s))) << c.name;
    }
}
