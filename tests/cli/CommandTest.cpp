// tavrin-cli command and profile: the preview text for typical sources from a fake FFmpeg
// report, the exit statuses, and profiles written as the desktop program writes them.
#include "core/encoder/CommandBuilder.h"
#include "core/encoder/ResolutionList.h"

#include "support/GoldenTexts.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::DefaultProfileText;
using testsupport::QcifH263AmrReport;
using testsupport::VgaH264AacReport;

// Each test gets its own temporary folder holding a copy of the fake FFmpeg and an input whose
// name contains a space. The expected previews therefore also check how the name is quoted.
class CommandCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every later path is built inside this folder, so the test stops here if the folder could
        // not be made.
        ASSERT_TRUE(dir.isValid());
        ffmpeg = dir.filePath(QStringLiteral("ffmpeg"));
        // report() writes this copy's answers to the same path with ".script" added, so no test
        // can see another test's answers.
        ASSERT_TRUE(QFile::copy(testsupport::fakeFFmpegPath(), ffmpeg));
        input = dir.filePath(QStringLiteral("my clip.3gp"));
        // The content is not a clip. Everything the program learns about the source comes from the
        // report given to the fake.
        ASSERT_TRUE(testsupport::writeFile(input, "not really a clip"));
    }

    // The fake answers every call (the encoder listing and the probe) with this report.
    void report(const char *text)
    {
        // Each non-empty line of the report becomes one "err" line, ending in a literal
        // backslash-n for the fake to print as a line break. For example, the report "A\n\nB"
        // gives `err A\n`, then `err B\n`, then `exit 1`, and the blank line is dropped.
        QByteArray script;
        for (const QByteArray &line : QByteArray(text).split('\n')) {
            if (!line.isEmpty())
                script += "err " + line + "\\n\n";
        }
        // The script always ends with status 1, whatever the report holds.
        script += "exit 1\n";
        ASSERT_TRUE(testsupport::writeFile(ffmpeg + QStringLiteral(".script"), script));
    }

    // EXPECT is used rather than ASSERT because gtest's ASSERT macros can only be used in
    // functions returning void. Every call rewrites the same settings.ini.
    QString profile(const QByteArray &content)
    {
        const QString file = dir.filePath(QStringLiteral("settings.ini"));
        EXPECT_TRUE(testsupport::writeFile(file, content));
        return file;
    }

    // The global options go after the fixed --ffmpeg and --mediainfo pair and before the command
    // word, which is where the program reads options such as --profile.
    testsupport::ProcessResult cli(const QStringList &args, const QStringList &global = {})
    {
        return testsupport::runProgram(testsupport::cliPath(),
                                       QStringList{"--ffmpeg", ffmpeg, "--mediainfo", "none"} + global + args);
    }

    // The expected previews show the input inside double quotes, as in `"…/my clip.3gp"`.
    QString quotedInput() const { return QLatin1Char('"') + input + QLatin1Char('"'); }

    QTemporaryDir dir;
    QString ffmpeg;
    QString input;
};

// b is taken by value, so removing every CR changes only the copy. A profile written with CRLF or
// with LF then compares the same.
QByteArray withoutCr(QByteArray b)
{
    return b.replace("\r", "");
}

}   // namespace

// No profile is given, so the preview comes from the default settings applied to the QCIF
// H.263/AMR report. The output name stays the placeholder <output_file>.
TEST_F(CommandCli, AviDefaults)
{
    report(QcifH263AmrReport);
    const auto r = cli({"command", input});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out),
              "-y -i " + quotedInput()
                  + " -c:v libxvid -b:v 114k -r 15.000 -c:a libmp3lame -b:a 96k -async 1 <output_file>\n");
}

TEST_F(CommandCli, H264TwoPassesFromAProfile)
{
    report(VgaH264AacReport);
    // The profile stores Resolution as an entry's position in resolutions.txt plus 2. If QVGA is
    // entry 3, the profile gets Resolution=5.
    const QStringList entries = LoadResolutionEntries(testsupport::appDir() + "/data/resolutions.txt");
    const int qvga = int(entries.indexOf("320 x 240 - QVGA")) + 2;
    // indexOf returns -1 when the entry is missing, which makes qvga 1. The assert catches that
    // before a wrong profile is written.
    ASSERT_GE(qvga, 2);
    const QString settings = profile("[AVI]\nVideoCodec=H.264\nVideo2Pass=1\nVideoAspect=16:9\n[AUDIO]\nAudioCodec="
                                     "AAC\nAudioSampling=44100\nAudioChannels=2\n"
                                     "Volume=150\n[ADVANCED]\nResolution="
                                     + QByteArray::number(qvga)
                                     + "\nCropTop=8\nCropBottom=8\nInterlacing=1\n"
                                       "AdditionalParams=-pix_fmt yuv420p\n");
    // --profile is a global option, so it is passed before the command word.
    const auto r = cli({"command", input}, {"--profile", settings});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Only the thread count follows this machine.
    const QString line = QStringLiteral(
        "-y -i %1 -c:v libx264 -threads %2 -b:v 300k -vf setdar=16:9 -r 25.000 -c:a libfdk_aac -b:a 128k -ar 44100 "
        "-ac 2 -af volume=1.50 -async 1 -vf yadif,crop=640:464:0:8,scale=320:240 -pass %3  -preset:v faster "
        "-pix_fmt yuv420p <output_file>");
    // The preview asks for half the CPU count as threads. On 8 CPUs that is -threads 4.
    const QString threads = QString::number(GetCpuCount() / 2);
    // arg() with two strings fills %1 and %2, and the later arg(1) or arg(2) fills %3 with the
    // pass number. The second pass reads <input_file> in place of the quoted input, a blank line
    // separates the two passes, and the double space before -preset is part of the expected text.
    EXPECT_EQ(QString::fromUtf8(r.out),
              line.arg(quotedInput(), threads).arg(1) + "\n\n" + line.arg("<input_file>", threads).arg(2) + "\n");
}

TEST_F(CommandCli, MpgPalDvd)
{
    report(VgaH264AacReport);
    // This profile sets only the MPG section; with VideoFormat=0 the whole video setup is expected
    // to be the single -target pal-dvd.
    const auto r = cli({"command", input}, {"--profile", profile("[MAIN]\nOutputFormat=MPG\n[MPG]\nVideoFormat=0\n")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out),
              "-y -i " + quotedInput() + " -target pal-dvd -b:a 128k -ac 2 -async 1 <output_file>\n");
}

TEST_F(CommandCli, InvalidSettingAndMissingThings)
{
    report(QcifH263AmrReport);
    // A value with extra words after the number is refused with status 2 before anything reaches
    // stdout. stderr names the setting, repeats the value, and then gives the reason.
    auto r = cli({"command", input}, {"--profile", profile("[AVI]\nVideoFPS=25 -i /etc/passwd\n")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, QByteArray());
    EXPECT_EQ(QString::fromUtf8(r.err), QStringLiteral("Video FPS: 25 -i /etc/passwd\nFPS must be a float value!\n"));

    // runProgram is called directly because cli() would always add the working fake as --ffmpeg.
    // An FFmpeg that cannot be found gives status 3.
    r = testsupport::runProgram(testsupport::cliPath(), {"--ffmpeg", dir.filePath("missing"), "command", input});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(cli({"command", dir.filePath("missing.3gp")}).exitCode, 1);   // a file failed, as in every command
    // A command without an input, like a profile that does not exist, is a usage error with status
    // 2.
    EXPECT_EQ(cli({"command"}).exitCode, 2);
    EXPECT_EQ(cli({"command", input}, {"--profile", dir.filePath("missing.ini")}).exitCode, 2);
}

TEST_F(CommandCli, ProfileWritesTheSettingsInUse)
{
    const QString out = dir.filePath("out.ini");
    // With no --profile the program writes its current settings, which must match the golden
    // default text once CRs are removed.
    auto r = cli({"profile", "--out", out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(withoutCr(testsupport::readFile(out)), QByteArray(DefaultProfileText));

    // A loaded profile comes back with its values; other keys of the target stay.
    ASSERT_TRUE(testsupport::writeFile(out, "[MAIN]\nDisplayName=Mine\n"));
    // The values read from the profile come back as the program writes them: Volume=500 comes back
    // as 300, wav as PCM and 7 as Motion JPEG. DisplayName, which already stood in the target, is
    // kept at the top of [MAIN].
    r = cli({"profile", "--out", out},
            {"--profile", profile("[AUDIO]\nVolume=500\nAudioCodec=wav\n[AVI]\nVideoCodec=7\n")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray written = testsupport::readFile(out);
    EXPECT_TRUE(written.startsWith("[MAIN]\nDisplayName=Mine\nAppName=Tavrin\n")) << written.toStdString();
    for (const char *line : {"\nVolume=300\n", "\nAudioCodec=PCM\n", "\nVideoCodec=Motion JPEG\n"})
        EXPECT_TRUE(written.contains(line)) << line;

    // Without --out the profile command is a usage error with status 2. A target in a folder that
    // does not exist gives status 1.
    EXPECT_EQ(cli({"profile"}).exitCode, 2);
    EXPECT_EQ(cli({"profile", "--out", dir.filePath("no/such/dir/x.ini")}).exitCode, 1);
}
