// Copy when the input fits and even loudness, through tavrin-cli with the real FFmpeg.
#include "cli/ConvertCliFixture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

using testsupport::runProgram;

QString ffmpeg()
{
    return testsupport::realFFmpeg();
}

// One stream's frames as FFmpeg reads them out of the file without decoding: the packets'
// checksums, so two files agree only when they hold the very same coded frames.
QString packetSums(const QString &file, const char *stream)
{
    const auto r = runProgram(ffmpeg(), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                                         QStringLiteral("-map"), QLatin1String(stream), QStringLiteral("-c"),
                                         QStringLiteral("copy"), QStringLiteral("-f"), QStringLiteral("framemd5"),
                                         QStringLiteral("-")});
    QStringList sums;
    for (const QString &line : QString::fromUtf8(r.out).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('#')) && !line.trimmed().isEmpty())
            sums << line.section(QLatin1Char(','), -1).trimmed();   // the checksum, whatever the time base
    }
    return sums.join(QLatin1Char(' '));
}

// The integrated loudness FFmpeg's ebur128 measures, in LUFS; NaN when it could not.
double integratedLoudness(const QString &file)
{
    const auto r = runProgram(ffmpeg(), {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"),
                                         QStringLiteral("-i"), file, QStringLiteral("-af"), QStringLiteral("ebur128"),
                                         QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    const QString log = QString::fromUtf8(r.err);
    const qsizetype summary = log.lastIndexOf(QLatin1String("Integrated loudness:"));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("I:\\s+(-?[0-9.]+) LUFS")).match(log, summary < 0 ? 0 : summary);
    return summary >= 0 && m.hasMatch() ? m.captured(1).toDouble() : qQNaN();
}

}   // namespace

TEST_F(ConvertCli, CopyWhenFitsCopiesThePhoneClipBitForBitAndSaysSo)
{
    // A phone-like H.264/AAC MP4 with its recording time.
    const QString clip = path("phone.mp4");
    ASSERT_TRUE(testsupport::makeClip(
        clip, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
               QStringLiteral("testsrc=size=320x240:rate=30:duration=2"), QStringLiteral("-f"), QStringLiteral("lavfi"),
               QStringLiteral("-i"), QStringLiteral("sine=sample_rate=48000:duration=2"), QStringLiteral("-c:v"),
               QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
               // 4:2:0 as a phone records it; testsrc alone would give High 4:4:4, which is encoded.
               QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"), QStringLiteral("aac"),
               QStringLiteral("-metadata"), QStringLiteral("creation_time=2021-05-04T03:02:01Z")}));
    const QDateTime recorded(QDate(2021, 5, 4), QTime(3, 2, 30), Qt::UTC);
    {
        QFile f(clip);
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(recorded, QFileDevice::FileModificationTime));
    }
    const QStringList mp4{QStringLiteral("--format"), QStringLiteral("mp4")};
    const QStringList copy = mp4 + QStringList{QStringLiteral("--copy-when-fits")};

    const auto r = cli(QStringLiteral("convert"), {QStringLiteral("--output-dir"), path("copied"), clip}, copy);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString out = path("copied/phone.mp4");
    EXPECT_EQ(Lines(r.out), QStringList{clip + QStringLiteral(" -> ") + out + QStringLiteral(": Done (video copied)")});
    const QString videoIn = packetSums(clip, "0:v");
    ASSERT_FALSE(videoIn.isEmpty());
    EXPECT_EQ(packetSums(out, "0:v"), videoIn);
    EXPECT_EQ(packetSums(out, "0:a"), packetSums(clip, "0:a"));
    // Still an MP4 that plays while it arrives, with the recording time.
    const QStringList boxes = testsupport::mp4TopLevelBoxes(out);
    EXPECT_GE(boxes.indexOf(QStringLiteral("moov")), 0);
    EXPECT_LT(boxes.indexOf(QStringLiteral("moov")), boxes.indexOf(QStringLiteral("mdat")))
        << boxes.join(' ').toStdString();
    EXPECT_TRUE(testsupport::probeEntries(out, QStringLiteral("format_tags=creation_time"))
                    .contains(QStringLiteral("2021-05-04T03:02:01")));
    EXPECT_EQ(QFileInfo(out).lastModified(), recorded);

    // The JSON result carries the same status; without the choice the clip is encoded again.
    const auto json = cli(QStringLiteral("convert"),
                          {QStringLiteral("--json"), QStringLiteral("--output-dir"), path("json"), clip}, copy);
    EXPECT_TRUE(json.out.contains("\"status\":\"Done (video copied)\"")) << json.out.toStdString();
    const auto encoded = cli(QStringLiteral("convert"), {QStringLiteral("--output-dir"), path("encoded"), clip}, mp4);
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err.toStdString();
    EXPECT_TRUE(encoded.out.endsWith(": Done\n")) << encoded.out.toStdString();
    EXPECT_NE(packetSums(path("encoded/phone.mp4"), "0:v"), videoIn);

    // The preview and the scripts show the copy for this file, the encoder for one that does not fit.
    const auto command = cli(QStringLiteral("command"), {clip}, copy);
    EXPECT_TRUE(command.out.contains("-c:v copy")) << command.out.toStdString();
    EXPECT_TRUE(command.out.contains("-c:a copy")) << command.out.toStdString();
    const auto script = cli(QStringLiteral("script"), {QStringLiteral("--out"), path("run.sh"), clip, clips[0]}, copy);
    ASSERT_EQ(script.exitCode, 0) << script.err.toStdString();
    const QString sh = QString::fromUtf8(testsupport::readFile(path("run.sh")));
    EXPECT_EQ(sh.count(QStringLiteral("'-c:v' 'copy'")), 1) << sh.toStdString();
    EXPECT_EQ(sh.count(QStringLiteral("'-c:v' 'libx264'")), 1) << sh.toStdString();
}

TEST_F(ConvertCli, LoudnessBringsQuietAndLoudClipsToTheTarget)
{
    // Pink noise swelling and fading, about -40 and -11 LUFS (the loud one clips).
    struct Case {
        const char *name;
        const char *gain;
    };
    const Case cases[] = {{"quiet", "-16dB"}, {"loud", "16dB"}};
    for (const Case &c : cases) {
        const QString clip = path(c.name) + QStringLiteral(".mp4");
        ASSERT_TRUE(testsupport::makeClip(
            clip,
            {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("testsrc=size=160x120:rate=10:duration=10"), QStringLiteral("-f"), QStringLiteral("lavfi"),
             QStringLiteral("-i"), QStringLiteral("anoisesrc=color=pink:amplitude=0.5:duration=10:sample_rate=44100"),
             QStringLiteral("-af"), QStringLiteral("tremolo=f=0.5:d=0.6,volume=") + QLatin1String(c.gain),
             QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
             QStringLiteral("-c:a"), QStringLiteral("aac")}));
        const double before = integratedLoudness(clip);
        ASSERT_GT(std::abs(before + 16), 4) << c.name << " " << before;

        const auto r = cli(QStringLiteral("convert"), {QStringLiteral("--output-dir"), path("even"), clip},
                           {QStringLiteral("--format"), QStringLiteral("mp4"), QStringLiteral("--loudness")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString out = path("even/") + QLatin1String(c.name) + QStringLiteral(".mp4");
        EXPECT_NEAR(integratedLoudness(out), -16.0, 1.0) << c.name;
        // Not left at loudnorm's 192 kHz.
        const QString rate =
            testsupport::probeEntries(out, QStringLiteral("stream=sample_rate"), QStringLiteral("a:0"));
        EXPECT_TRUE(rate == QLatin1String("sample_rate=44100") || rate == QLatin1String("sample_rate=48000"))
            << c.name << ": " << rate.toStdString();
    }
}
