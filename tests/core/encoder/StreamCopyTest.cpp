// Copy when the input fits: which streams of a file are copied, and what the command then holds.
#include "core/encoder/StreamCopy.h"

#include "core/encoder/EncoderTestData.h"
#include "core/encoder/FFmpegCommand.h"

#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace encodertest;

namespace {

// An MP4 setup with the copy choice, H.264 and Auto/AAC audio, as the phone profile has it.
TEncoderSettings copySettings()
{
    // Defaults for Xvid, switched to MP4 output with copy-when-fits, H.264 video and AAC audio.
    // Every case starts from these settings.
    TEncoderSettings s = DefaultEncoderSettings(vcXvid);
    s.OutputFormat = ofMP4;
    s.Mp4.CopyWhenFits = true;
    s.Mp4.VideoCodec = mvcH264;
    s.Audio.AudioCodec = acAac;
    return s;
}

// 640x480 H.264 High at 25 fps, stereo AAC at 44100 Hz (the rate as MediaInfo tells it).
TVideoFileInfo vga()
{
    TVideoFileInfo info = infoFromReport(vgaH264AacReport());
    // The rate is fixed at 44100 so that the "rate equal" and "rate other" cases have a known
    // value to compare against.
    info.AudioStreams[0].SamplingRate = 44100;
    return info;
}

int resolutionIndex(const QString &entry)
{
    // QStringList::indexOf gives −1 for an entry that is not in the list.
    return int(ResolutionList(BuiltInResolutions()).indexOf(entry));
}

QStringList argumentsOf(const TFFmpegCommand &c)
{
    // Fixed input and output paths, so the argument lists of different commands can be compared.
    return c.ArgumentList(QStringLiteral("/in.mp4"), QStringLiteral("/out.mp4"), 0);
}

// The option's value in the argument list; empty when the option is not there.
QString valueOf(const QStringList &args, const char *option)
{
    // Only the first occurrence of the option is looked at. An option given as the last argument,
    // with no value after it, counts as missing.
    const qsizetype i = args.indexOf(QLatin1String(option));
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

}   // namespace

TEST(StreamCopy, DecisionOverCodecsAndAskedChanges)
{
    using Settings = std::function<void(TEncoderSettings &)>;
    using Info = std::function<void(TVideoFileInfo &)>;
    // No-op editors for cases that change only the settings, or only the file.
    const Settings same = [](TEncoderSettings &) {};
    const Info asIs = [](TVideoFileInfo &) {};
    struct Case {
        const char *name;
        Settings settings;
        Info info;
        bool video, audio;
    };
    // Each case gives the expected video-copy and audio-copy decisions. A change that only affects
    // one stream blocks only that stream. A typed -lavfi graph blocks both. A typed -metadata or
    // -t blocks neither.
    const Case cases[] = {
        {"fits", same, asIs, true, true},
        {"choice off", [](TEncoderSettings &s) { s.Mp4.CopyWhenFits = false; }, asIs, false, false},
        {"avi output", [](TEncoderSettings &s) { s.OutputFormat = ofAVI; }, asIs, false, false},
        {"mpg output", [](TEncoderSettings &s) { s.OutputFormat = ofMPG; }, asIs, false, false},
        // Input codec x asked codec.
        {"h264 in, h265 asked", [](TEncoderSettings &s) { s.Mp4.VideoCodec = mvcH265; }, asIs, false, true},
        {"hevc in, h265 asked", [](TEncoderSettings &s) { s.Mp4.VideoCodec = mvcH265; },
         [](TVideoFileInfo &i) { i.VideoStreams[0].Codec = QStringLiteral("hevc (Main) (hvc1 / 0x31637668)"); }, true,
         true},
        {"hevc in, h264 asked", same, [](TVideoFileInfo &i) { i.VideoStreams[0].Codec = QStringLiteral("HEVC"); },
         false, true},
        {"mpeg4 in", same,
         [](TVideoFileInfo &i) { i.VideoStreams[0].Codec = QStringLiteral("mpeg4 (Simple Profile)"); }, false, true},
        {"MediaInfo names", same,
         [](TVideoFileInfo &i) {
             // MediaInfo's codec names are recognised too. With CodecFF cleared, the audio still
             // fits from "AAC LC" alone.
             i.VideoStreams[0].Codec = QStringLiteral("AVC");
             i.AudioStreams[0].Codec = QStringLiteral("AAC LC");
             i.AudioStreams[0].CodecFF.clear();
         },
         true, true},
        {"hardware h264 asked", [](TEncoderSettings &s) { s.Mp4.VideoCodec = mvcH264Vaapi; }, asIs, true, true},
        {"hevc in, hardware h265 asked", [](TEncoderSettings &s) { s.Mp4.VideoCodec = mvcH265Nvenc; },
         [](TVideoFileInfo &i) { i.VideoStreams[0].Codec = QStringLiteral("HEVC"); }, true, true},
        {"h264 4:4:4 in (FFmpeg's name)", same,
         [](TVideoFileInfo &i) { i.VideoStreams[0].Codec = QStringLiteral("h264 (High 4:4:4 Predictive) (avc1)"); },
         false, true},
        {"h264 10-bit in", same, [](TVideoFileInfo &i) { i.VideoStreams[0].Profile = QStringLiteral("High 10@L5.1"); },
         false, true},
        // Video changes asked.
        {"custom size equal",
         [](TEncoderSettings &s) { s.Advanced.Resolution = 1, s.Advanced.ResWidth = 640, s.Advanced.ResHeight = 480; },
         asIs, true, true},
        {"custom size other",
         [](TEncoderSettings &s) { s.Advanced.Resolution = 1, s.Advanced.ResWidth = 320, s.Advanced.ResHeight = 240; },
         asIs, false, true},
        {"list size other",
         [](TEncoderSettings &s) { s.Advanced.Resolution = resolutionIndex(QStringLiteral("320 x 240 - QVGA")); }, asIs,
         false, true},
        {"typed rate equal", [](TEncoderSettings &s) { s.Mp4.VideoFPS = TAutoText::Value(QStringLiteral("25")); }, asIs,
         true, true},
        {"typed rate other", [](TEncoderSettings &s) { s.Mp4.VideoFPS = TAutoText::Value(QStringLiteral("30")); }, asIs,
         false, true},
        {"crop", [](TEncoderSettings &s) { s.Advanced.CropLeft = 8; }, asIs, false, true},
        {"rotate", [](TEncoderSettings &s) { s.Edits.Rotate = 90; }, asIs, false, true},
        {"deinterlace", [](TEncoderSettings &s) { s.Advanced.Interlacing = 1; }, asIs, false, true},
        {"interlaced input, auto", same,
         [](TVideoFileInfo &i) { i.VideoStreams[0].ScanType = QStringLiteral("Interlaced"); }, false, true},
        {"interlaced input, kept", [](TEncoderSettings &s) { s.Advanced.Interlacing = 2; },
         [](TVideoFileInfo &i) { i.VideoStreams[0].ScanType = QStringLiteral("Interlaced"); }, true, true},
        {"no video", [](TEncoderSettings &s) { s.Mp4.DoNotCopyVideo = true; }, asIs, false, true},
        // Nothing the copy would change: a cut, the encoder's quality and bitrates.
        {"cut", [](TEncoderSettings &s) { s.Edits.Start = 1.5, s.Edits.End = 8.0; }, asIs, true, true},
        {"quality and bitrates",
         [](TEncoderSettings &s) {
             s.Mp4.VideoQuality = TAutoText::Value(QStringLiteral("20"));
             s.Audio.AudioBitrate = TAutoText::Value(QStringLiteral("64"));
         },
         asIs, true, true},
        // The user's additional parameters.
        {"video filter typed", [](TEncoderSettings &s) { s.Advanced.AdditionalParams = {QStringLiteral("-vf hflip")}; },
         asIs, false, true},
        {"audio filter typed",
         [](TEncoderSettings &s) { s.Advanced.AdditionalParams = {QStringLiteral("-filter:a 'atempo=2'")}; }, asIs,
         true, false},
        {"filter graph typed",
         [](TEncoderSettings &s) { s.Advanced.AdditionalParams = {QStringLiteral("-lavfi showinfo")}; }, asIs, false,
         false},
        {"audio codec typed", [](TEncoderSettings &s) { s.Advanced.AdditionalParams = {QStringLiteral("-c:a:0 ac3")}; },
         asIs, true, false},
        {"metadata typed",
         [](TEncoderSettings &s) { s.Advanced.AdditionalParams = {QStringLiteral("-metadata title=x -t 5")}; }, asIs,
         true, true},
        // Audio changes asked.
        {"mp3 asked", [](TEncoderSettings &s) { s.Audio.AudioCodec = acMp3; }, asIs, true, false},
        {"auto audio asked", [](TEncoderSettings &s) { s.Audio.AudioCodec = acAuto; }, asIs, true, true},
        {"volume", [](TEncoderSettings &s) { s.Audio.Volume = 150; }, asIs, true, false},
        {"loudness", [](TEncoderSettings &s) { s.Audio.Loudness = true; }, asIs, true, false},
        {"rate equal", [](TEncoderSettings &s) { s.Audio.AudioSampling = TAutoText::Value(QStringLiteral("44100")); },
         asIs, true, true},
        {"rate other", [](TEncoderSettings &s) { s.Audio.AudioSampling = TAutoText::Value(QStringLiteral("48000")); },
         asIs, true, false},
        {"stereo kept", [](TEncoderSettings &s) { s.Audio.AudioChannels = 2; }, asIs, true, true},
        {"mono asked", [](TEncoderSettings &s) { s.Audio.AudioChannels = 1; }, asIs, true, false},
        {"no audio", [](TEncoderSettings &s) { s.Audio.DoNotCopyAudio = true; }, asIs, true, false},
        {"amr in", same,
         [](TVideoFileInfo &i) {
             i.AudioStreams[0].Codec = QStringLiteral("amr_nb (samr / 0x726D6173)");
             i.AudioStreams[0].CodecFF = QStringLiteral("amr_nb");
         },
         true, false},
        {"track beyond the file", [](TEncoderSettings &s) { s.Audio.AudioTrack = 2; }, asIs, true, false},
    };
    // StreamCopyFor gets the same resolution list that resolutionIndex searched, so list indices
    // mean the same entry in both.
    const QStringList resolutions = ResolutionList(BuiltInResolutions());
    for (const Case &c : cases) {
        // Each case edits fresh copies of the settings and the file info, so no change leaks into
        // the next case.
        TEncoderSettings s = copySettings();
        c.settings(s);
        TVideoFileInfo info = vga();
        c.info(info);
        const TStreamCopy copy = StreamCopyFor(s, info, resolutions);
        EXPECT_EQ(copy.Video, c.video) << c.name;
        EXPECT_EQ(copy.Audio, c.audio) << c.name;
    }
}

TEST(StreamCopy, CopiedStreamsTakeNoEncoderArguments)
{
    const TVideoFileInfo info = vga();
    TEncoderSettings s = copySettings();
    s.Mp4.VideoQuality = TAutoText::Value(QStringLiteral("20"));
    s.Audio.AudioBitrate = TAutoText::Value(QStringLiteral("96"));
    // Quality and bitrates are set to check that they vanish when the streams are copied, and come
    // back when the file must be encoded.
    const TFFmpegCommand command = ConversionCommand(s, info, environment());
    ASSERT_FALSE(command.Failed());
    EXPECT_TRUE(command.VideoCopied());
    EXPECT_TRUE(command.AudioCopied());
    const QStringList args = argumentsOf(command);
    EXPECT_EQ(valueOf(args, "-c:v"), QStringLiteral("copy"));
    EXPECT_EQ(valueOf(args, "-c:a"), QStringLiteral("copy"));
    // None of these encoder or filter arguments may appear while both streams are copied.
    for (const char *option : {"-b:v", "-crf", "-preset:v", "-profile:v", "-pix_fmt", "-r", "-s", "-vf", "-b:a", "-ar",
                               "-ac", "-af", "-async", "-pass"})
        EXPECT_FALSE(args.contains(QLatin1String(option))) << option << " in " << args.join(' ').toStdString();
    // The MP4 keeps its index up front and the input's metadata.
    EXPECT_EQ(valueOf(args, "-movflags"), QStringLiteral("+faststart"));
    // -map_metadata 0 takes the metadata from the first input, which is the source file.
    EXPECT_EQ(valueOf(args, "-map_metadata"), QStringLiteral("0"));
    // The preview shows the same for the selected file.
    EXPECT_TRUE(PreviewCommand(s, info, environment()).PreviewText().contains(QStringLiteral("-c:v copy")));

    // The same settings on a file that does not fit encode as set.
    const TFFmpegCommand encode = ConversionCommand(s, infoFromReport(qcifH263AmrReport()), environment());
    // QCIF H.263 with AMR audio fits neither stream, so the same settings give a full encode with
    // their quality and bitrate.
    EXPECT_FALSE(encode.VideoCopied());
    EXPECT_FALSE(encode.AudioCopied());
    const QStringList encoded = argumentsOf(encode);
    EXPECT_EQ(valueOf(encoded, "-c:v"), QStringLiteral("libx264"));
    EXPECT_EQ(valueOf(encoded, "-crf"), QStringLiteral("20"));
    EXPECT_EQ(valueOf(encoded, "-c:a"), QStringLiteral("aac"));
    EXPECT_EQ(valueOf(encoded, "-b:a"), QStringLiteral("96k"));
}

TEST(StreamCopy, CopiedH265IsTaggedForAppleAndHardwareIsLeftOut)
{
    TVideoFileInfo info = vga();
    // The input carries the hev1 tag. The copy must be re-tagged hvc1 in the output.
    info.VideoStreams[0].Codec = QStringLiteral("hevc (Main) (hev1 / 0x31766568)");
    TEncoderSettings s = copySettings();
    s.Mp4.VideoCodec = mvcH265Vaapi;
    TBuildEnvironment env = environment();
    // This machine runs the device encoder: an encoded file would upload to it.
    env.Encoders = TEncoderNames::FromNames(
        {QStringLiteral("hevc_vaapi"), QStringLiteral("libx265"), QStringLiteral("libx264"), QStringLiteral("aac")});
    THardwareStates states;
    // The device encoder is marked as having no problem, so an encode would really pick it.
    states.insert(QStringLiteral("hevc_vaapi"), {THardwareProblem::None, {}});
    env.Encoders.SetHardware(states);
    TVideoFileInfo other = info;
    other.VideoStreams[0].Codec = QStringLiteral("h264");
    // An H.264 input has to be encoded with the device encoder, and its IN piece is not empty.
    // This makes the empty IN checked below a real result of the copy, not of a missing device.
    ASSERT_FALSE(ConversionCommand(s, other, env).Pieces().IN.isEmpty());

    const TFFmpegCommand command = ConversionCommand(s, info, env);
    const QStringList args = argumentsOf(command);
    EXPECT_EQ(valueOf(args, "-c:v"), QStringLiteral("copy"));
    EXPECT_EQ(valueOf(args, "-tag:v"), QStringLiteral("hvc1"));
    // With the video copied, no device setup goes before the input.
    EXPECT_TRUE(command.Pieces().IN.isEmpty()) << command.Pieces().IN.toStdString();
    EXPECT_FALSE(args.join(' ').contains(QStringLiteral("hwupload"))) << args.join(' ').toStdString();
    // There is no fallback command, because nothing is encoded on the device.
    EXPECT_TRUE(command.Fallback().isEmpty());
}

TEST(Loudness, FilterAndOutputRate)
{
    const TVideoFileInfo info = vga();
    TVideoFileInfo rateUnknown = info;
    // A rate of 0 stands for a report that gives no sampling rate.
    rateUnknown.AudioStreams[0].SamplingRate = 0;
    struct Case {
        const char *name;
        std::function<void(TEncoderSettings &)> settings;
        const char *audioParams;   // what the audio piece holds
    };
    // In each case, the input's 44100 Hz is passed through LoudnessSampleRate and kept. Volume
    // comes before loudnorm in one -af chain. A typed 22050 is used as typed, although the table
    // below would map 22050 to 48000.
    const Case cases[] = {
        {"mp4 aac", [](TEncoderSettings &) {}, "-ar 44100 -af loudnorm=I=-16:TP=-1.5:LRA=11 -async 1"},
        {"with volume", [](TEncoderSettings &s) { s.Audio.Volume = 150; },
         "-ar 44100 -af volume=1.50,loudnorm=I=-16:TP=-1.5:LRA=11 -async 1"},
        {"typed rate wins",
         [](TEncoderSettings &s) { s.Audio.AudioSampling = TAutoText::Value(QStringLiteral("22050")); },
         "-ar 22050 -af loudnorm=I=-16:TP=-1.5:LRA=11 -async 1"},
        {"avi mp3", [](TEncoderSettings &s) { s.OutputFormat = ofAVI, s.Audio.AudioCodec = acMp3; },
         "-ar 44100 -af loudnorm=I=-16:TP=-1.5:LRA=11 -async 1"},
    };
    for (const Case &c : cases) {
        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        s.OutputFormat = ofMP4;
        s.Audio.AudioCodec = acAac;
        s.Audio.Loudness = true;
        c.settings(s);
        // Only the audio piece of the command is checked, and only its end.
        const QString ap = BuildCommandPieces(s, info, environment()).AP;
        EXPECT_TRUE(ap.endsWith(QLatin1String(c.audioParams))) << c.name << ": " << ap.toStdString();
    }
    // FFmpeg's report alone does not tell the rate.
    TEncoderSettings s = DefaultEncoderSettings(vcXvid);
    s.Audio.Loudness = true;
    EXPECT_TRUE(
        BuildCommandPieces(s, rateUnknown, environment()).AP.contains(QStringLiteral("-ar 48000 -af loudnorm")));

    // A copied audio stream cannot be filtered: the choice has no effect then.
    TEncoderSettings copy = DefaultEncoderSettings(vcXvid);
    copy.Audio.AudioCodec = acCopy;
    copy.Audio.Loudness = true;
    // With acCopy, no loudnorm filter is written even though loudness is asked for.
    EXPECT_FALSE(BuildCommandPieces(copy, info, environment()).AP.contains(QStringLiteral("loudnorm")));

    // loudnorm hands on 192 kHz; the output goes back to a rate every audio encoder takes.
    const std::pair<int, int> rates[] = {{44100, 44100}, {48000, 48000}, {32000, 32000}, {8000, 48000},
                                         {22050, 48000}, {96000, 48000}, {0, 48000}};
    for (const auto &[input, output] : rates)
        EXPECT_EQ(LoudnessSampleRate(input), output) << input;
}
