// Turned pictures in the command: sizes as shown, the row's own turn as a filter; and real
// conversions of turned clips come out upright with no turn left in the file.
#include "core/encoder/EncoderTestData.h"
#include "core/encoder/FFmpegCommand.h"
#include "core/media/FFmpegProbe.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace encodertest;

namespace {

// The value after option in the argument list; empty when it is not there.
QString valueOf(const QStringList &args, const char *option)
{
    const qsizetype at = args.lastIndexOf(QLatin1String(option));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

QStringList argumentsFor(const TEncoderSettings &s, const TVideoFileInfo &info, const TBuildEnvironment &env)
{
    const TFFmpegCommand command(BuildCommandPieces(s, info, env), false, UsesX264Preset(s));
    EXPECT_FALSE(command.Failed());
    return command.ArgumentList(QStringLiteral("in.mp4"), QStringLiteral("out"), 0);
}

}   // namespace

// A 640 x 480 source (VGA H.264) whose file turns it, with a turn of the row's on top.
TEST(RotationCommand, SizesAsShownAndTheRowsTurnBeforeCropAndScale)
{
    struct Case {
        const char *name;
        TOutputFormat format;
        int own, extra;
        bool crop, half, deinterlace;
        const char *filter, *size;   // -vf and -s; "" for none
    };
    const Case cases[] = {
        {"mp4 file turned, crop", ofMP4, 90, 0, true, false, false, "crop=480:632:0:8", ""},
        {"mp4 file turned, half size", ofMP4, 270, 0, false, true, false, "", "240x320"},
        {"mp4 row turns", ofMP4, 0, 90, true, false, false, "transpose=clock,crop=480:632:0:8", ""},
        {"mp4 row turns after deinterlacing", ofMP4, 0, 270, false, false, true, "yadif,transpose=cclock", ""},
        {"avi both turn: upside down", ofAVI, 90, 90, true, true, false,
         "transpose=clock,crop=640:472:0:8,scale=320:240", ""},
        {"avi row turns half way", ofAVI, 0, 180, false, false, false, "hflip,vflip", ""},
        {"avi row turns, half size", ofAVI, 0, 90, false, true, false, "transpose=clock", "240x320"},
        {"mpg custom row turns", ofMPG, 180, 270, false, true, false, "transpose=cclock", "240x320"},
    };
    TBuildEnvironment env = environment();
    env.Resolutions = ResolutionList(BuiltInResolutions() << QStringLiteral("50%"));
    const int half = int(env.Resolutions.indexOf(QStringLiteral("50%")));
    for (const Case &c : cases) {
        TVideoFileInfo info = infoFromReport(vgaH264AacReport());
        info.VideoStreams[0].Rotation = quint16(c.own);
        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        s.OutputFormat = c.format;
        s.Mpg.VideoFormat = mpCustom;
        s.Edits.Rotate = c.extra;
        if (c.crop)
            s.Advanced.CropTop = 8;
        if (c.half)
            s.Advanced.Resolution = half;
        s.Advanced.Interlacing = c.deinterlace ? 1 : 2;
        const QStringList args = argumentsFor(s, info, env);
        EXPECT_EQ(valueOf(args, "-vf"), QString::fromLatin1(c.filter))
            << c.name << ": " << args.join(' ').toStdString();
        EXPECT_EQ(valueOf(args, "-s"), QString::fromLatin1(c.size)) << c.name << ": " << args.join(' ').toStdString();
    }
}

// Only a picture that is encoded again can turn: no filter when it is copied or left out.
TEST(RotationCommand, NoTurnWithoutEncoding)
{
    const TVideoFileInfo info = infoFromReport(vgaH264AacReport());
    TEncoderSettings copy = DefaultEncoderSettings(vcCopy);
    TEncoderSettings dropped = DefaultEncoderSettings(vcXvid);
    dropped.OutputFormat = ofMP4;
    dropped.Mp4.DoNotCopyVideo = true;
    for (TEncoderSettings *s : {&copy, &dropped}) {
        s->Edits.Rotate = 90;
        const QStringList args = argumentsFor(*s, info, environment());
        EXPECT_FALSE(args.join(' ').contains(QLatin1String("transpose"))) << args.join(' ').toStdString();
    }
}

// Turned phone clips converted by the real FFmpeg: the picture is upright in MP4 and AVI, the
// size is the one shown, and the MP4 keeps no turn for a player to apply again.
TEST(RotationCommand, RealOutputsUprightWithNoTurnLeft)
{
    ensureApplication();
    const QString ffmpeg = testsupport::realFFmpeg();
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "needs FFmpeg";
    QTemporaryDir dir;
    TBuildEnvironment env = environment();
    env.Encoders = EncodersOf(ffmpeg);
    const struct {
        int tag, extra;
        TOutputFormat format;
    } cases[] = {{90, 0, ofMP4}, {90, 0, ofAVI}, {270, 0, ofMP4}, {0, 90, ofMP4}, {0, 270, ofAVI}, {90, 180, ofMP4}};
    for (const auto &c : cases) {
        const QString name = QStringLiteral("tag%1 row%2 %3").arg(c.tag).arg(c.extra).arg(c.format);
        const QString clip = dir.filePath(name + QStringLiteral(".in.mp4"));
        ASSERT_TRUE(testsupport::makeRedTopClip(clip, c.tag));
        TVideoFileInfo info;
        ProbeVideoFile(info, clip, ffmpeg, testsupport::realMediaInfoLibrary());
        if (c.tag != 0 && info.VideoStreams[0].Rotation == 0)
            GTEST_SKIP() << "this FFmpeg writes no turn for the rotate note";

        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        s.OutputFormat = c.format;
        s.Mp4.Preset = 0;
        s.Edits.Rotate = c.extra;
        const QString out = dir.filePath(name + (c.format == ofMP4 ? QStringLiteral(".mp4") : QStringLiteral(".avi")));
        const TFFmpegCommand command(BuildCommandPieces(s, info, env), false, UsesX264Preset(s));
        const auto r = testsupport::runProgram(ffmpeg, command.ArgumentList(clip, out, 0));
        ASSERT_EQ(r.exitCode, 0) << name.toStdString() << "\n" << r.err.right(1500).constData();

        const bool sideways = (info.VideoStreams[0].Rotation + c.extra) % 180 != 0;
        EXPECT_EQ(testsupport::probeEntries(out, QStringLiteral("stream=width,height"), QStringLiteral("v:0")),
                  sideways ? QStringLiteral("width=240\nheight=320") : QStringLiteral("width=320\nheight=240"))
            << name.toStdString();
        // Upright means the band is where the file's turn put it, then turned by the row.
        const char *sides[] = {"top", "right", "bottom", "left"};
        const int turn = (info.VideoStreams[0].Rotation + c.extra) % 360;
        EXPECT_EQ(testsupport::redSide(out), QString::fromLatin1(sides[turn / 90])) << name.toStdString();
        const QString notes = testsupport::probeEntries(out, QStringLiteral("stream_side_data:stream_tags=rotate"),
                                                        QStringLiteral("v:0"));
        EXPECT_FALSE(notes.contains(QLatin1String("rotat"))) << name.toStdString() << ": " << notes.toStdString();
        TVideoFileInfo result;
        ProbeVideoFile(result, out, ffmpeg, testsupport::realMediaInfoLibrary());
        EXPECT_EQ(result.VideoStreams[0].Rotation, 0) << name.toStdString();
    }
}
