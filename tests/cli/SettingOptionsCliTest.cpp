// Encoder settings given as options: over --profile, before or after the command name, saved by
// profile --out; a bad value is a usage error naming the option.
#include "core/app/IniDocument.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the real tavrin-cli with arguments in a temporary folder that is removed with the fixture.
class SettingOptionsCli : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    testsupport::ProcessResult cli(const QStringList &args)
    {
        const auto r = testsupport::runProgram(testsupport::cliPath(), args);
        // A crash is reported, but the result is still returned so each test checks the exit code
        // itself.
        EXPECT_FALSE(r.crashed) << r.err.constData();
        return r;
    }
    QString key(const QString &file, const char *section, const char *key)
    {
        // "-" is the default, so a missing key fails the comparison visibly instead of matching an
        // empty value.
        return IniDocument::fromFile(file).ReadString(QLatin1String(section), QLatin1String(key), QStringLiteral("-"));
    }
    QTemporaryDir dir;
};

}   // namespace

// The HandBrakeCLI-style preset export: a profile, two options, saved as a new profile.
TEST_F(SettingOptionsCli, ProfileWithOptionsSavesAsANewProfile)
{
    // The first profile sets quality 26, so each later layer of options has a value to override.
    ASSERT_EQ(
        cli({"--format", "mp4", "--quality", "26", "--preset", "fast", "profile", "--out", path("a.ini")}).exitCode, 0);
    // Quality appears three times: 26 in the profile, 20 before the command name, then 21 after
    // it.
    const auto r = cli({"--profile", path("a.ini"), "--quality", "20", "profile", "--out", path("b.ini"),
                        "--audio-bitrate", "96", "--quality", "21"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QString b = path("b.ini");
    EXPECT_EQ(key(b, "MAIN", "OutputFormat"), "MP4");
    EXPECT_EQ(key(b, "MP4", "Preset"), "fast");       // from the profile
    // 21 wins over both the profile's 26 and the earlier 20, so position on the line decides, not
    // where the option sits relative to the command.
    EXPECT_EQ(key(b, "MP4", "VideoQuality"), "21");   // the last one given wins
    EXPECT_EQ(key(b, "AUDIO", "AudioBitrate"), "96");
    // Read back, the new profile is exactly what was saved.
    ASSERT_EQ(cli({"--profile", b, "profile", "--out", path("c.ini")}).exitCode, 0);
    // Saving the saved profile again with no options must give the same bytes, so a load-and-save
    // round trip loses or adds nothing.
    EXPECT_EQ(testsupport::readFile(b), testsupport::readFile(path("c.ini")));
}

TEST_F(SettingOptionsCli, BadValueIsAUsageErrorNamingTheOption)
{
    // The same bad value given before the command and in the --quality=99 form after it must give
    // one identical message.
    for (const QStringList &args : {QStringList{"--quality", "99", "profile", "--out", path("x.ini")},
                                    QStringList{"profile", "--out", path("x.ini"), "--quality=99"}}) {
        const auto r = cli(args);
        // 2 marks a usage error, apart from the 1 the CLI returns for a failed input.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(QString::fromUtf8(r.err),
                  "tavrin-cli profile: --quality takes auto or a whole number from 0 to 51\n");
    }
    // Validation ends the run before anything is written.
    EXPECT_FALSE(QFileInfo::exists(path("x.ini")));
}

TEST_F(SettingOptionsCli, HelpFitsEightyColumnsAndListsTheSettings)
{
    QStringList topics{"--help"};
    for (const char *command : {"convert", "script", "profile", "command", "probe", "info", "tools", "thumbnail"})
        topics << QString::fromLatin1(command);
    for (const QString &topic : topics) {
        // The top-level help takes --help alone; each command takes its name followed by --help.
        const auto r = cli(topic == "--help" ? QStringList{topic} : QStringList{topic, "--help"});
        ASSERT_EQ(r.exitCode, 0) << topic.toStdString();
        for (const QString &line : QString::fromUtf8(r.out).split('\n'))
            EXPECT_LE(line.size(), 80) << topic.toStdString() << ": " << line.toStdString();
    }
    const QString help = QString::fromUtf8(cli({"convert", "--help"}).out);
    // Group headings are matched with their leading space so an option name alone cannot satisfy
    // them.
    for (const char *option : {"--video-codec", "--quality", "--size WxH", "--crop T:B:L:R", "--audio-bitrate",
                               "--set SECTION.Key=VALUE", " Audio:", " Picture size and crop:"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

// The cut's options are listed in their own group and reach the command of every input.
TEST_F(SettingOptionsCli, CutOptionsReachTheCommandAndTheHelp)
{
    const QString help = QString::fromUtf8(cli({"convert", "--help"}).out);
    for (const char *option : {" Cut (every input; never kept in a profile):", "--start TIME", "--end TIME"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    const QString clip = path("clip.3gp");
    ASSERT_TRUE(testsupport::make3gpClip(clip, 2));
    // The cut is given before the command name; 0:00.5 and 1.5 become -ss 0.5 and -t 1, the length
    // being end minus start.
    auto r = cli({"--ffmpeg", testsupport::realFFmpeg(), "--mediainfo", "none", "--start", "0:00.5", "--end", "1.5",
                  "command", clip});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.out.startsWith("-y -i \"" + clip.toUtf8() + "\" -ss 0.5 -t 1 -c:v ")) << r.out.constData();
    // The order of --end and --start on the line does not matter; their values are compared, and
    // an end before the start is a usage error.
    r = cli({"--end", "1", "--start", "2", "command", clip});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(QString::fromUtf8(r.err), "tavrin-cli command: --end takes a time after --start\n");
}
