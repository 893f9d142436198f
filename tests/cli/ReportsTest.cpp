// tavrin-cli info and tools: the reports the file information and tools windows show.
#include "core/app/AppText.h"
#include "core/encoder/HardwareCheck.h"
#include "core/reports/FileCrc32.h"
#include "core/reports/ToolsInfo.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The reports end each line with CR LF, and Lines splits on exactly this.
const QString LineBreak = QStringLiteral("\r\n");
// A row of 83 dashes, as the tools report closes each tool's block with.
const QString ToolsSeparator(83, QLatin1Char('-'));

// Tests that compare against real tool output need both the FFmpeg program and the MediaInfo
// library to be found.
bool HaveRealTools()
{
    return !testsupport::realFFmpeg().isEmpty() && !testsupport::realMediaInfoLibrary().isEmpty();
}

// Runs the CLI with a 120-second limit, optionally in another working folder. A crash fails the
// test, but the exit code is left to the caller.
testsupport::ProcessResult Cli(const QStringList &args, const QString &workDir = QString())
{
    const testsupport::ProcessResult r = testsupport::runProgram(testsupport::cliPath(), args, 120000, workDir);
    EXPECT_FALSE(r.crashed) << r.err.constData();
    return r;
}

QStringList Lines(const QByteArray &out)
{
    // Splitting "a\r\nb\r\n" gives ["a", "b", ""]. The empty last element comes from the final CR
    // LF and is dropped.
    QStringList lines = QString::fromUtf8(out).split(LineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}   // namespace

TEST(ToolsCli, ReportsTheNamedTools)
{
    if (!HaveRealTools())
        GTEST_SKIP() << "needs FFmpeg and the MediaInfo library";
    const QString ffmpeg = testsupport::realFFmpeg();
    const QString library = testsupport::realMediaInfoLibrary();
    const testsupport::ProcessResult r =
        Cli({QStringLiteral("--ffmpeg"), ffmpeg, QStringLiteral("--mediainfo"), library, QStringLiteral("tools")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // The whole output must equal the report built in this process by the same functions with the
    // same paths, plus one final CR LF.
    EXPECT_EQ(QString::fromUtf8(r.out),
              GetToolsInfoStr(ToolsInfoLabelWidth, ffmpeg, library, nullptr, ToolVersionsAsked(ffmpeg, library),
                              CheckHardwareEncoders(ffmpeg))
                  + LineBreak);
    const QStringList lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[1], QStringLiteral("        File name: ") + ffmpeg);
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("      Binary type: ")));
    // Each tool's own word on its version, read from it.
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("          Version: ffmpeg version "))) << lines[5].toStdString();
    EXPECT_EQ(lines[8], QStringLiteral("        File name: ") + library);
    EXPECT_TRUE(lines[11].contains(QStringLiteral("Library / ELF")));
    EXPECT_TRUE(lines[12].startsWith(QStringLiteral("          Version: MediaInfoLib - v"))) << lines[12].toStdString();

    // The six hardware encoders with their state; on a machine without the device, the reason.
    EXPECT_EQ(lines[14], QStringLiteral("Hardware encoders"));
    // Whether the device is present decides which check applies to each encoder.
    const bool renderNode = QFileInfo::exists(QStringLiteral("/dev/dri/renderD128"));
    const bool nvidia = QFileInfo::exists(QStringLiteral("/proc/driver/nvidia/version"));
    const struct {
        const char *name;
        bool deviceThere;
        const char *reason;
    } hardware[] = {{"h264_vaapi", renderNode, "no render device /dev/dri/renderD128"},
                    {"hevc_vaapi", renderNode, "no render device /dev/dri/renderD128"},
                    {"h264_qsv", renderNode, "no render device /dev/dri/renderD128"},
                    {"hevc_qsv", renderNode, "no render device /dev/dri/renderD128"},
                    {"h264_nvenc", nvidia, "no NVIDIA driver"},
                    {"hevc_nvenc", nvidia, "no NVIDIA driver"}};
    for (int i = 0; i < 6; ++i) {
        const auto &h = hardware[i];
        // Each name with its colon is right-justified to ToolsInfoLabelWidth and followed by one
        // space, so the state starts at the same column on every line.
        const QString label =
            (QLatin1String(h.name) + QLatin1Char(':')).rightJustified(ToolsInfoLabelWidth) + QLatin1Char(' ');
        const QString &line = lines[15 + i];
        ASSERT_TRUE(line.startsWith(label)) << line.toStdString();
        // With the device present, either state is accepted. Without it, the exact reason text is
        // required.
        if (h.deviceThere)
            EXPECT_TRUE(line.mid(label.size()).startsWith(QLatin1String("usable"))
                        || line.mid(label.size()).startsWith(QLatin1String("not usable: ")))
                << line.toStdString();
        else
            EXPECT_EQ(line.mid(label.size()), QStringLiteral("not usable: ") + QLatin1String(h.reason));
    }
}

TEST(ToolsCli, MissingOrDisabledToolsHaveEmptyBlocks)
{
    QTemporaryDir dir;
    const struct {
        const char *Name;
        QStringList Args;
    } cases[] = {
        {"missing FFmpeg, no MediaInfo",
         {QStringLiteral("--ffmpeg"), dir.filePath(QStringLiteral("nothing")), QStringLiteral("--mediainfo"),
          QStringLiteral("none"), QStringLiteral("tools")}},
        {"missing MediaInfo",
         {QStringLiteral("--ffmpeg"), dir.filePath(QStringLiteral("nothing")), QStringLiteral("--mediainfo"),
          dir.filePath(QStringLiteral("libnothing.so")), QStringLiteral("tools")}},
    };
    // With no usable tools, each block shrinks to its heading and separator. Neither case fails
    // the command.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const testsupport::ProcessResult r = Cli(c.Args);
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("FFmpeg") + LineBreak + ToolsSeparator + LineBreak
                                                + QStringLiteral("MediaInfo") + LineBreak + ToolsSeparator + LineBreak);
    }
    // An argument after tools is a usage error, status 2.
    EXPECT_EQ(Cli({QStringLiteral("tools"), QStringLiteral("extra")}).exitCode, 2);
}

class InfoCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HaveRealTools())
            GTEST_SKIP() << "needs FFmpeg and the MediaInfo library";
        ASSERT_TRUE(dir.isValid());
        clip = dir.filePath(QStringLiteral("one.3gp"));
        ASSERT_TRUE(testsupport::make3gpClip(clip));
    }
    // Passes the real FFmpeg first, then the real MediaInfo library unless the options name
    // --mediainfo, then the options, "info" and the file arguments.
    testsupport::ProcessResult Info(const QStringList &options, const QStringList &args,
                                    const QString &workDir = QString())
    {
        QStringList all = {QStringLiteral("--ffmpeg"), testsupport::realFFmpeg()};
        if (!options.contains(QStringLiteral("--mediainfo")))
            all << QStringLiteral("--mediainfo") << testsupport::realMediaInfoLibrary();
        return Cli(all + options + QStringList{QStringLiteral("info")} + args, workDir);
    }
    QTemporaryDir dir;
    QString clip;
};

TEST_F(InfoCli, PrintsTheReportOfTheFile)
{
    const testsupport::ProcessResult r = Info({}, {clip});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.out.endsWith("\r\n"));
    const QStringList lines = Lines(r.out);
    quint32 crc = 0;
    QString error;
    // The expected CRC32 is computed in this process by the same function the report uses.
    ASSERT_TRUE(FileCrc32(clip, crc, error));
    ASSERT_GT(lines.size(), 20);
    EXPECT_EQ(lines[0], QLatin1String(ProductCaption) + QStringLiteral(" - Video file information report"));
    EXPECT_EQ(lines[3], QStringLiteral("File: ") + clip);
    EXPECT_EQ(lines[6], QStringLiteral("GENERAL INFO"));
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("File size: ")));
    EXPECT_EQ(lines[9], QStringLiteral("CRC32: ") + Crc32Text(crc));
    EXPECT_TRUE(lines.contains(QStringLiteral("VIDEO STREAM")));
    EXPECT_TRUE(lines.contains(QStringLiteral("AUDIO STREAM 1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("DATA STREAMS:   (FFmpeg)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("MediaInfo")));
}

TEST_F(InfoCli, RelativeNameWithoutMediaInfoAndInAnotherLanguage)
{
    const QString lang = dir.filePath(QStringLiteral("Test.ini"));
    // The language file replaces only two strings: the file-size label and the general heading.
    ASSERT_TRUE(testsupport::writeFile(lang, "[FileInfo]\nlblFileSize=Taille :\nReport_GeneralInfo=GENERAL\n"));
    const testsupport::ProcessResult r =
        Info({QStringLiteral("--mediainfo"), QStringLiteral("none"), QStringLiteral("--lang"), lang},
             {QStringLiteral("one.3gp")}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QStringList lines = Lines(r.out);
    EXPECT_EQ(lines[3], QStringLiteral("File: ") + clip);
    EXPECT_EQ(lines[6], QStringLiteral("GENERAL"));
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("Taille : ")));
    EXPECT_FALSE(lines.contains(QStringLiteral("MediaInfo")));
    EXPECT_TRUE(lines.contains(QStringLiteral("VIDEO STREAM")));   // FFmpeg alone still finds the streams
}

TEST_F(InfoCli, SeveralFilesInTheirOrder)
{
    const QString second = dir.filePath(QStringLiteral("two.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(second, 1));
    const QString missing = dir.filePath(QStringLiteral("missing.3gp"));
    // The second clip appears twice and the missing file sits in the middle. The run exits with 1,
    // names the missing file on stderr, and writes the three reports in order.
    const testsupport::ProcessResult r = Info({}, {second, missing, clip, second});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("missing.3gp"));
    const QStringList files = Lines(r.out).filter(QRegularExpression(QStringLiteral("^File: ")));
    EXPECT_EQ(files, QStringList({"File: " + second, "File: " + clip, "File: " + second}));
    // A blank line comes before each report after the first, so three reports give two matches.
    EXPECT_EQ(r.out.count("\r\n\r\n" + QByteArray(ProductCaption) + " - Video file information report\r\n"), 2);
}

TEST_F(InfoCli, Failures)
{
    // No file gives a usage error (2). A missing file gives 1 with nothing on stdout. An unusable
    // FFmpeg gives 3.
    EXPECT_EQ(Info({}, {}).exitCode, 2);
    const testsupport::ProcessResult missing = Info({}, {dir.filePath(QStringLiteral("missing.3gp"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_TRUE(missing.err.contains("missing.3gp"));
    const testsupport::ProcessResult noFFmpeg =
        Cli({QStringLiteral("--ffmpeg"), dir.filePath(QStringLiteral("no-ffmpeg")), QStringLiteral("info"), clip});
    EXPECT_EQ(noFFmpeg.exitCode, 3);
}
