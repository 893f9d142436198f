// Hardware encoders: the state each gets from the listing, the device and the test encode (a
// fake FFmpeg and a fake device folder), what is kept between checks, and the command pieces
// the one table gives, or the software stand-in with its notice.
#include "core/encoder/CodecCatalogue.h"
#include "core/encoder/EncoderAvailability.h"
#include "core/encoder/EncoderTestData.h"
#include "core/encoder/FFmpegCommand.h"
#include "core/encoder/HardwareCache.h"
#include "core/encoder/HardwareCheck.h"
#include "core/encoder/HardwareEncoders.h"
#include "core/encoder/Mp4VideoEncoder.h"

#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace encodertest;

namespace {

// A folder standing for "/" with the render node and the NVIDIA driver, or neither.
void makeDevices(const QString &root, bool present)
{
    // With no devices the root stays empty, so every device check fails.
    if (!present)
        return;
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("dev/dri")));
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("proc/driver/nvidia")));
    // RenderNodePath is absolute and is appended to the root, and an empty file is enough for the
    // render node.
    ASSERT_TRUE(testsupport::writeFile(root + RenderNodePath, ""));
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/proc/driver/nvidia/version"), "NVRM version: 550.54\n"));
}

TEST(HardwareCheck, StateFollowsListingDeviceAndTestEncode)
{
    ensureApplication();
    struct Case {
        const char *encoder;
        bool listed, device;
        const char *testScript;   // what the fake does on the test encode
        THardwareProblem problem;
        const char *reason;
        bool tested;
    };
    // The checks come in order: not listed first, then the device (a render node for VAAPI and
    // QSV, the driver for NVENC), then the test encode. A failing encode takes its last non-empty
    // error line as the reason, here the second of two. With no error output, the reason is "the
    // test encode failed".
    const Case cases[] = {
        {"h264_vaapi", true, true, "", THardwareProblem::None, "", true},
        {"h264_vaapi", false, true, "", THardwareProblem::NotListed, "FFmpeg has no h264_vaapi", false},
        {"h264_vaapi", true, false, "", THardwareProblem::NoRenderDevice, "no render device /dev/dri/renderD128",
         false},
        {"hevc_qsv", true, false, "", THardwareProblem::NoRenderDevice, "no render device /dev/dri/renderD128", false},
        {"h264_nvenc", true, false, "", THardwareProblem::NoNvidiaDriver, "no NVIDIA driver", false},
        {"h264_nvenc", true, true,
         "err [h264_nvenc @ 0x55] OpenEncodeSessionEx failed: unsupported device (2)\\n"
         "Error initializing output stream 0:0\\n\\n\nexit 1",
         THardwareProblem::TestFailed, "Error initializing output stream 0:0", true},
        {"hevc_vaapi", true, true, "exit 1", THardwareProblem::TestFailed, "the test encode failed", true},
        {"h264_qsv", true, true, "exit 0", THardwareProblem::None, "", true},
    };
    for (const Case &c : cases) {
        const QString encoder = QString::fromLatin1(c.encoder);
        SCOPED_TRACE(encoder.toStdString() + (c.listed ? " listed" : "") + (c.device ? " device" : ""));
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("root"));
        makeDevices(root, c.device);
        const QString log = dir.filePath(QStringLiteral("log"));
        const QString script = dir.filePath(QStringLiteral("script"));
        // The fake first logs its arguments to the log file and then runs the case's script, so
        // each logged call is one test encode.
        ASSERT_TRUE(testsupport::writeFile(script, "logargs " + log.toUtf8() + "\n" + c.testScript + "\n"));
        // The variable points the fake at this case's script and is cleared right after the check,
        // so later tests see the fake without it.
        qputenv("FAKE_FFMPEG_SCRIPT", QFile::encodeName(script));
        // libx264 is always listed, so the listing is never empty, even when the encoder under
        // test is left out.
        const TEncoderNames names = TEncoderNames::FromNames(c.listed ? QStringList{encoder, QStringLiteral("libx264")}
                                                                      : QStringList{QStringLiteral("libx264")});

        const THardwareStates states = TestHardwareEncoders(QStringLiteral(FAKE_FFMPEG), names, root);
        qunsetenv("FAKE_FFMPEG_SCRIPT");

        // The result holds a state for every table entry, not only the one listed.
        ASSERT_EQ(states.size(), HardwareEncoderTable().size());
        EXPECT_EQ(states[encoder].Problem, c.problem);
        EXPECT_EQ(HardwareReasonText(encoder, states[encoder]), QString::fromUtf8(c.reason));
        // Only the encoders listed and with their device are test-encoded: here at most this one.
        const QList<QStringList> calls = testsupport::loggedFFmpegCalls(log);
        ASSERT_EQ(calls.size(), c.tested ? 1 : 0);
        // The test encode sets the encoder, puts its device options before a lavfi input, uses its
        // quality options for 23 and writes to the null muxer.
        if (c.tested) {
            const THardwareEncoder &e = *FindHardwareEncoder(encoder);
            const QString args = calls[0].join(QLatin1Char(' '));
            EXPECT_TRUE(args.contains(QStringLiteral("-c:v ") + encoder)) << args.toStdString();
            EXPECT_TRUE(args.contains(e.BeforeInput + QStringLiteral(" -f lavfi -i "))) << args.toStdString();
            EXPECT_TRUE(args.contains(HardwareQualityArgs(e, 23))) << args.toStdString();
            EXPECT_TRUE(args.endsWith(QStringLiteral("-f null -"))) << args.toStdString();
        }
    }
}

TEST(HardwareCheck, KeptPerFFmpegAndDeviceAndTestedAgainWhenEitherChanges)
{
    ensureApplication();
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("root"));
    makeDevices(root, true);
    // Without the driver file, only h264_vaapi is tested at first: NVENC lacks its driver and QSV
    // is not in the listing.
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("/proc/driver/nvidia/version")));
    const QString ffmpeg = dir.filePath(QStringLiteral("ffmpeg"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_FFMPEG), ffmpeg));
    const QString log = dir.filePath(QStringLiteral("log"));
    // The copied fake is driven by ffmpeg + ".script" here. "-encoders" prints a listing of
    // h264_vaapi, h264_nvenc and libx264 and exits before the log. Every other call is logged and
    // then runs testEncode.
    auto writeScript = [&](const QByteArray &testEncode) {
        ASSERT_TRUE(testsupport::writeFile(ffmpeg + QStringLiteral(".script"),
                                           "ifarg -encoders\nout  ------\\n V....D h264_vaapi  VAAPI\\n"
                                           " V....D h264_nvenc  NVENC\\n V....D libx264  x264\\n\nexit 0\nendif\n"
                                           "logargs "
                                               + log.toUtf8() + "\n" + testEncode + "\n"));
    };
    writeScript("exit 0");

    // Nothing is known for this FFmpeg and device set before the first check.
    EXPECT_FALSE(KnownHardwareEncoders(ffmpeg, root));
    THardwareStates states = CheckHardwareEncoders(ffmpeg, root);
    EXPECT_TRUE(states[QStringLiteral("h264_vaapi")].Usable());
    EXPECT_EQ(states[QStringLiteral("h264_nvenc")].Problem, THardwareProblem::NoNvidiaDriver);
    EXPECT_EQ(states[QStringLiteral("h264_qsv")].Problem, THardwareProblem::NotListed);
    EXPECT_EQ(testsupport::loggedFFmpegCalls(log).size(), 1);
    // Asked again, and stored on disk for the next start: no new test encode.
    EXPECT_EQ(CheckHardwareEncoders(ffmpeg, root), states);
    EXPECT_EQ(KnownHardwareEncoders(ffmpeg, root), states);
    EXPECT_EQ(testsupport::loggedFFmpegCalls(log).size(), 1);

    // The NVIDIA driver appears: both listed encoders are tested now.
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("proc/driver/nvidia")));
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/proc/driver/nvidia/version"), "NVRM version: 550.54\n"));
    // The driver changes the device part of the key, so the earlier result no longer applies and
    // both listed encoders are tested: 1 + 2 = 3 calls.
    EXPECT_FALSE(KnownHardwareEncoders(ffmpeg, root));
    states = CheckHardwareEncoders(ffmpeg, root);
    EXPECT_TRUE(states[QStringLiteral("h264_nvenc")].Usable());
    EXPECT_EQ(testsupport::loggedFFmpegCalls(log).size(), 3);

    // Another FFmpeg in the same place (a new time stamp) whose test encode fails.
    writeScript("err No device available for encoder\\n\nexit 1");
    QFile exe(ffmpeg);
    ASSERT_TRUE(exe.open(QIODevice::ReadWrite));
    // Setting the modification time an hour back changes the key though the path is the same, so
    // both encoders are tested again: 3 + 2 = 5 calls.
    ASSERT_TRUE(exe.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    exe.close();
    states = CheckHardwareEncoders(ffmpeg, root);
    EXPECT_EQ(states[QStringLiteral("h264_vaapi")],
              (THardwareState{THardwareProblem::TestFailed, QStringLiteral("No device available for encoder")}));
    EXPECT_EQ(testsupport::loggedFFmpegCalls(log).size(), 5);
}

TEST(HardwareCheck, RealFFmpegWithoutTheHardwareFailsEachTestEncodeWithItsLastErrorLine)
{
    ensureApplication();
    // On a machine with a GPU device the expectations below need not hold, so it skips.
    if (QFileInfo::exists(RenderNodePath) || QFileInfo::exists(QStringLiteral("/proc/driver/nvidia/version")))
        GTEST_SKIP() << "this machine has a GPU device";
    const QString ffmpeg = testsupport::realFFmpeg();
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "needs FFmpeg";
    // The devices only seem to be there: FFmpeg itself finds none.
    QTemporaryDir dir;
    // The folder makes every device look present, so each listed encoder reaches its test encode.
    makeDevices(dir.path(), true);
    const TEncoderNames names = EncodersOf(ffmpeg);
    const THardwareStates states = TestHardwareEncoders(ffmpeg, names, dir.path());
    for (const THardwareEncoder &e : HardwareEncoderTable()) {
        const THardwareState state = states.value(e.Name);
        if (!names.Offers(e.Name)) {
            EXPECT_EQ(state.Problem, THardwareProblem::NotListed) << e.Name.toStdString();
            continue;
        }
        EXPECT_EQ(state.Problem, THardwareProblem::TestFailed) << e.Name.toStdString();
        // A failed test encode always carries its error text.
        EXPECT_FALSE(state.Detail.isEmpty()) << e.Name.toStdString();
    }
    // On the machine as it is, nothing is even tried.
    for (const THardwareState &state : TestHardwareEncoders(ffmpeg, names))
        EXPECT_TRUE(state.Problem == THardwareProblem::NoRenderDevice
                    || state.Problem == THardwareProblem::NoNvidiaDriver
                    || state.Problem == THardwareProblem::NotListed);
}

TEST(HardwareCheck, DiskCacheKeepsReasonsAndRefusesWhatItCannotRead)
{
    // The reason holds %, quotes, a tab and %s, and these must survive storing and reading back
    // unchanged.
    const THardwareStates states{
        {QStringLiteral("h264_vaapi"), {THardwareProblem::TestFailed, QStringLiteral("50% \"odd\"\tline %s")}},
        {QStringLiteral("h264_nvenc"), {THardwareProblem::None, {}}}};
    // The key has the current time in it, so no entry from an earlier run matches.
    const QString key = QStringLiteral("/tmp/x/ffmpeg|1|2|render=none;nvidia=none ")
                        + QString::number(QDateTime::currentMSecsSinceEpoch());
    StoreHardwareStates(key, states);
    EXPECT_EQ(CachedHardwareStates(key), states);
    // A key with nothing stored gives no states.
    EXPECT_FALSE(CachedHardwareStates(key + QStringLiteral("other")));

    // A file far larger than any our program writes is not read, and is written afresh.
    const QByteArray entry = QJsonDocument(QJsonObject{{key, QJsonObject{}}}).toJson(QJsonDocument::Compact);
    // The stored entry loses its closing brace and gains a pad string of 2 << 20 = 2097152 bytes.
    // This keeps the JSON valid but puts the file over 2 MiB.
    ASSERT_TRUE(testsupport::writeFile(HardwareCacheFile(), entry.left(entry.size() - 1) + ",\"pad\":\""
                                                                + QByteArray(2 << 20, 'x') + "\"}"));
    // The oversized file is not read, so even the stored key is missing. The next store replaces
    // the file with one under 4096 bytes.
    EXPECT_FALSE(CachedHardwareStates(key));
    StoreHardwareStates(key, states);
    EXPECT_EQ(CachedHardwareStates(key), states);
    EXPECT_LT(QFileInfo(HardwareCacheFile()).size(), 4096);
}

TEST(HardwareCodecList, HardwareEntriesOfferedOnlyWhenUsableWithTheirState)
{
    // Every table entry is in the MP4 list, once, under its own name.
    for (const THardwareEncoder &e : HardwareEncoderTable()) {
        int found = 0;
        for (int i = 0; i < Mp4VideoCodecCount; ++i)
            found += Mp4VideoCodecEncoder(i) == e.Name;
        EXPECT_EQ(found, 1) << e.Name.toStdString();
        // The name gives the index back, and the index gives the name written for it in the ini.
        const int index = GetMp4VideoCodecIndexByName(e.Name, -1);
        EXPECT_EQ(Mp4VideoCodecEncoder(index), e.Name);
        EXPECT_EQ(GetMp4VideoCodecIniName(index, QString()), e.Name);
    }
    const THardwareStates states{{QStringLiteral("h264_nvenc"), {THardwareProblem::None, {}}},
                                 {QStringLiteral("h264_vaapi"), {THardwareProblem::NoRenderDevice, {}}}};
    // There is one offer per MP4 codec. Software entries are enabled without a note, and a usable
    // hardware entry says "usable". One with a problem is disabled with its reason, and one
    // missing from the states reads "checking…".
    const QList<TMp4CodecOffer> offers = Mp4CodecOffers(states);
    ASSERT_EQ(offers.size(), Mp4VideoCodecCount);
    EXPECT_TRUE(offers[mvcH264].Enabled && offers[mvcH264].Note.isEmpty());
    EXPECT_TRUE(offers[mvcH265].Enabled && offers[mvcH265].Note.isEmpty());
    EXPECT_TRUE(offers[mvcH264Nvenc].Enabled);
    EXPECT_EQ(offers[mvcH264Nvenc].Note, QStringLiteral("usable"));
    EXPECT_FALSE(offers[mvcH264Vaapi].Enabled);
    EXPECT_EQ(offers[mvcH264Vaapi].Note, QStringLiteral("not usable: no render device /dev/dri/renderD128"));
    EXPECT_FALSE(offers[mvcH265Qsv].Enabled);   // not checked yet
    EXPECT_EQ(offers[mvcH265Qsv].Note, QStringLiteral("checking…"));
}

// The pieces of a 640 x 480 clip scaled to 320 x 240 at CRF 27.6 with each MP4 encoder, usable
// or not.
TEST(HardwarePieces, EachEncoderGetsItsPiecesOrGivesWayToSoftware)
{
    struct Case {
        int codec;
        bool usable;
        const char *commandHas;   // in order: the pieces that matter
        const char *fallback;
    };
    // The CRF of 27.6 stays as is for libx264 and libx265 and is rounded to 28 for the hardware
    // quality options (-qp, -global_quality, -cq). An encoder that is not usable gives way to the
    // software encoder its table entry names, with the reason in Fallback().
    const Case cases[] = {
        {mvcH264, true, "-y -i IN -c:v libx264 -preset:v medium -crf 27.6 -profile:v high -pix_fmt yuv420p", ""},
        {mvcH264Vaapi, true,
         "-y -vaapi_device /dev/dri/renderD128 -hwaccel vaapi -i IN -c:v h264_vaapi -qp 28 -profile:v high -r 25.000",
         ""},
        {mvcH265Vaapi, true, "-c:v hevc_vaapi -qp 28 -profile:v main -tag:v hvc1", ""},
        {mvcH264Qsv, true, "-y -i IN -c:v h264_qsv -global_quality 28 -profile:v high -pix_fmt nv12", ""},
        {mvcH265Qsv, true, "-c:v hevc_qsv -global_quality 28 -profile:v main -pix_fmt nv12 -tag:v hvc1", ""},
        {mvcH264Nvenc, true, "-y -hwaccel cuda -i IN -c:v h264_nvenc -cq 28 -b:v 0 -profile:v high -pix_fmt yuv420p",
         ""},
        {mvcH265Nvenc, true, "-c:v hevc_nvenc -cq 28 -b:v 0 -profile:v main -pix_fmt yuv420p -tag:v hvc1", ""},
        {mvcH264Vaapi, false, "-y -i IN -c:v libx264 -preset:v medium -crf 27.6 -profile:v high -pix_fmt yuv420p",
         "libx264 instead of h264_vaapi: no render device /dev/dri/renderD128"},
        {mvcH265Nvenc, false,
         "-y -i IN -c:v libx265 -preset:v medium -crf 27.6 -profile:v main -pix_fmt yuv420p -tag:v hvc1",
         "libx265 instead of hevc_nvenc: no NVIDIA driver"},
    };
    const TVideoFileInfo info = infoFromReport(vgaH264AacReport());
    for (const Case &c : cases) {
        const QString chosen = Mp4VideoCodecEncoder(c.codec);
        SCOPED_TRACE(chosen.toStdString() + (c.usable ? " usable" : " not usable"));
        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        s.OutputFormat = ofMP4;
        s.Mp4.VideoCodec = c.codec;
        s.Mp4.VideoQuality = TAutoText::Value(QStringLiteral("27.6"));
        s.Advanced.Resolution = int(ResolutionList(BuiltInResolutions()).indexOf(QStringLiteral("320 x 240 - QVGA")));
        TBuildEnvironment env = environment();
        THardwareStates states;
        // All hardware is usable at first, and a case marked not usable gets the problem that fits
        // its device kind.
        for (const THardwareEncoder &e : HardwareEncoderTable())
            states.insert(e.Name, {THardwareProblem::None, {}});
        if (!c.usable)
            states[chosen] = {FindHardwareEncoder(chosen)->Device == THardwareDevice::RenderNode
                                  ? THardwareProblem::NoRenderDevice
                                  : THardwareProblem::NoNvidiaDriver,
                              {}};
        // Only the chosen encoder, both software video encoders and aac are offered.
        env.Encoders = TEncoderNames::FromNames(
            {QStringLiteral("libx264"), QStringLiteral("libx265"), chosen, QStringLiteral("aac")});
        env.Encoders.SetHardware(states);

        const TFFmpegCommand command = ConversionCommand(s, info, env);
        ASSERT_FALSE(command.Failed());
        // " file:" is taken out so the cases can name the input as plain IN.
        const QString line = command.ArgumentList(QStringLiteral("IN"), QStringLiteral("OUT"), 0)
                                 .join(QLatin1Char(' '))
                                 .replace(QStringLiteral(" file:"), QStringLiteral(" "));
        EXPECT_TRUE(line.contains(QString::fromLatin1(c.commandHas))) << line.toStdString();
        EXPECT_EQ(command.Fallback(), QString::fromUtf8(c.fallback));
        // The preview shows what runs.
        const THardwareEncoder *entry = FindHardwareEncoder(chosen);
        // A software choice has no table entry and is its own encoder in the preview.
        const QString used = c.usable || !entry ? chosen : entry->Software;
        EXPECT_TRUE(PreviewCommand(s, info, env).PreviewText().contains(QStringLiteral("-c:v ") + used));
        // The size: scaled before the upload to the device, "-s" everywhere else.
        const THardwareEncoder *hw = c.usable ? FindHardwareEncoder(chosen) : nullptr;
        if (hw && !hw->FilterTail.isEmpty()) {
            EXPECT_TRUE(line.contains(QStringLiteral("-vf scale=320:240,format=nv12,hwupload "))) << line.toStdString();
            EXPECT_FALSE(line.contains(QStringLiteral(" -s "))) << line.toStdString();
        } else {
            EXPECT_TRUE(line.contains(QStringLiteral(" -s 320x240 "))) << line.toStdString();
        }
    }
}

}   // namespace
