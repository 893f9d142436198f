// The global options as every command applies them: --lang, --profile, --ffmpeg and
// --mediainfo, with their exit statuses and messages.
#include "cli/FakeProbeFFmpeg.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder holding a fake FFmpeg that answers every call from its
// script as if reading a 3GP, plus a placeholder clip.3gp.
class GlobalOptions : public ::testing::Test
{
protected:
    // The folder must exist before the fake is copied into it. A fatal failure here stops the test
    // before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ffmpeg = clitest::makeFakeProbeFFmpeg(dir.path());
        ASSERT_FALSE(ffmpeg.isEmpty());
        // The clip's bytes never matter, because the fake FFmpeg prints its scripted probe output
        // whatever file it is given.
        input = path("clip.3gp");
        ASSERT_TRUE(testsupport::writeFile(input, "not really a clip"));
    }

    // Only joins the name onto the temporary folder. It neither checks nor creates anything.
    QString path(const QString &name) const { return dir.filePath(name); }

    // Runs the built program with a limit of 120000 ms, in workDir when one is given. A crash is
    // recorded without stopping the test, and the result is still returned so the caller can check
    // the exit code and output.
    testsupport::ProcessResult cli(const QStringList &args, const QString &workDir = QString())
    {
        const auto r = testsupport::runProgram(testsupport::cliPath(), args, 120000, workDir);
        EXPECT_FALSE(r.crashed) << r.err.constData();
        return r;
    }

    // Each command with its arguments; the encoder settings are in use where marked.
    struct Command {
        // The first argument is the command name, which the tests use in expected messages and
        // traces.
        QStringList args;
        // Commands that stop with exit status 3 when the named FFmpeg is missing. The others
        // (tools, profile) succeed without it.
        bool needsFFmpeg;
        // Commands for which an unreadable --profile is bad usage (exit status 2).
        bool usesSettings;
    };
    // A new list is built on each call, with every output path inside the temporary folder. The
    // outputs "out", "run.sh" and "written.ini" are later checked to be absent.
    QList<Command> commands() const
    {
        return {
            {{"probe", input}, true, false},
            {{"command", input}, true, true},
            {{"convert", "--output-dir", path("out"), input}, true, true},
            {{"script", "--out", path("run.sh"), input}, true, true},
            {{"info", input}, true, false},
            {{"tools"}, false, false},
            {{"profile", "--out", path("written.ini")}, false, true},
        };
    }

    QTemporaryDir dir;
    QString ffmpeg;
    QString input;
};

}   // namespace

// Three unreadable language values are tried: a missing path, a folder with an .ini name, and a
// bare name that matches no language. Each must give exit status 2, empty stdout, and a message
// naming the command and the value as given.
TEST_F(GlobalOptions, LanguageFileThatCannotBeReadIsBadUsageForEveryCommand)
{
    // The folder exists but cannot be read as a file, so the test covers more than the
    // missing-file case.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    for (const QString &lang : {path("missing.ini"), path("folder.ini"), QStringLiteral("NoSuchLanguage.ini")}) {
        for (const Command &c : commands()) {
            SCOPED_TRACE((lang + " " + c.args.first()).toStdString());
            // The global options come before the command name, and --mediainfo none keeps any
            // MediaInfo library out of the run.
            const auto r = cli(QStringList{"--ffmpeg", ffmpeg, "--mediainfo", "none", "--lang", lang} + c.args);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_EQ(QString::fromUtf8(r.err),
                      QStringLiteral("tavrin-cli %1: cannot read language file %2\n").arg(c.args.first(), lang));
        }
    }
    // The profile and script commands wrote nothing, so the language fault stops a command before
    // it produces output.
    EXPECT_FALSE(QFile::exists(path("written.ini")));
    EXPECT_FALSE(QFile::exists(path("run.sh")));
}

TEST_F(GlobalOptions, LanguageChangesMessagesAndResults)
{
    const QString profile = path("bad fps.ini");
    // A non-numeric VideoFPS makes "command" fail with exit status 2, and its message shows the
    // translated text.
    ASSERT_TRUE(testsupport::writeFile(profile, "[AVI]\nVideoFPS=fast\n"));
    const QString german = testsupport::appDir() + "/lang/German.ini";
    const QString expected = QStringLiteral("Video-Bildrate: fast\nDie Bildrate muss eine Zahl sein!\n");
    // A path, the name of one of the program's language files, or the language's name as the
    // Options window lists it, native or English.
    for (const QString &lang : {german, QStringLiteral("German.ini"), QStringLiteral("German"),
                                QStringLiteral("Deutsch"), QStringLiteral("german")}) {
        SCOPED_TRACE(lang.toStdString());
        const auto r =
            cli({"--ffmpeg", ffmpeg, "--mediainfo", "none", "--profile", profile, "--lang", lang, "command", input});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(QString::fromUtf8(r.err), expected);
    }
    const auto english = cli({"--ffmpeg", ffmpeg, "--mediainfo", "none", "--profile", profile, "command", input});
    EXPECT_EQ(QString::fromUtf8(english.err), QStringLiteral("Video FPS: fast\nFPS must be a float value!\n"));

    // An existing clip.avi beside the input, together with --if-exists skip, makes convert skip
    // the file with exit status 0. Even the per-file status word is translated.
    ASSERT_TRUE(testsupport::writeFile(path("clip.avi"), "old"));
    const auto skipped = cli(
        {"--ffmpeg", ffmpeg, "--mediainfo", "none", "--lang", "German.ini", "convert", "--if-exists", "skip", input});
    EXPECT_EQ(skipped.exitCode, 0) << skipped.err.constData();
    EXPECT_EQ(QString::fromUtf8(skipped.out), input + " -> " + path("clip.avi") + QStringLiteral(": Übersprungen\n"));

    // A language file in the working directory wins over the program's own.
    ASSERT_TRUE(testsupport::writeFile(path("German.ini"), "[MAIN]\nFPSMustBeFloat=Mine: %s\n"));
    const auto local =
        cli({"--ffmpeg", ffmpeg, "--mediainfo", "none", "--profile", profile, "--lang", "German.ini", "command", input},
            dir.path());
    // The whole error is the local file's single line, and none of the program's German text
    // appears.
    EXPECT_EQ(QString::fromUtf8(local.err), QStringLiteral("Mine: fast\n"));
}

TEST_F(GlobalOptions, ProfileThatCannotBeReadIsBadUsageWhereSettingsAreUsed)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    for (const QString &profile : {path("missing.ini"), path("folder.ini")}) {
        for (const Command &c : commands()) {
            // Only commands whose usesSettings flag is set are checked here.
            if (!c.usesSettings)
                continue;   // probe, info and tools have no encoder settings
            SCOPED_TRACE((profile + " " + c.args.first()).toStdString());
            const auto r = cli(QStringList{"--ffmpeg", ffmpeg, "--mediainfo", "none", "--profile", profile} + c.args);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_EQ(QString::fromUtf8(r.err),
                      QStringLiteral("tavrin-cli %1: cannot read profile %2\n").arg(c.args.first(), profile));
        }
    }
    // The profile command must not have written its output after failing to read the profile.
    EXPECT_FALSE(QFile::exists(path("written.ini")));
}

TEST_F(GlobalOptions, NamedFFmpegThatIsMissingIsNeverReplaced)
{
    for (const Command &c : commands()) {
        SCOPED_TRACE(c.args.first().toStdString());
        // A relative name is taken from the working directory and reported in full.
        const auto r = cli(QStringList{"--ffmpeg", "no-ffmpeg", "--mediainfo", "none"} + c.args, dir.path());
        // Only commands that need FFmpeg fail, with status 3. tools and profile still exit with 0.
        if (c.needsFFmpeg) {
            EXPECT_EQ(r.exitCode, 3);
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_EQ(QString::fromUtf8(r.err),
                      QStringLiteral("tavrin-cli %1: FFmpeg not found: %2\n").arg(c.args.first(), path("no-ffmpeg")));
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        }
    }
    // convert never created its output folder, which shows it stopped before doing any work.
    EXPECT_FALSE(QDir(path("out")).exists());
}

TEST_F(GlobalOptions, RelativeToolPathsAreTakenFromTheWorkingDirectory)
{
    const QString library = testsupport::realMediaInfoLibrary();
    // Both real tools are required, so the test is skipped when either is absent.
    if (testsupport::realFFmpeg().isEmpty() || library.isEmpty())
        GTEST_SKIP() << "needs FFmpeg and the MediaInfo library";
    // The tools are copied under new names into the working folder, so they can only be found
    // through the relative names given below.
    ASSERT_TRUE(QFile::copy(library, path("mi.so")));
    ASSERT_TRUE(QFile::copy(testsupport::realFFmpeg(), path("my-ffmpeg")));
    // This overwrites the placeholder with a real one-second 3GP clip for the real FFmpeg to read.
    ASSERT_TRUE(testsupport::make3gpClip(input, 1));
    // The tools and the clip are all named relative to dir.path(), which is the working directory.
    const auto r = cli({"--ffmpeg", "my-ffmpeg", "--mediainfo", "mi.so", "probe", "clip.3gp"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject rec = QJsonDocument::fromJson(r.out).array().at(0).toObject();
    EXPECT_EQ(rec["format"].toString(), QStringLiteral("MPEG-4"));   // MediaInfo was loaded
    EXPECT_EQ(rec["numberOfVideoStreams"].toInt(), 1);
}

TEST_F(GlobalOptions, UnnamedToolsFollowTheSettingsFileBesideTheProgram)
{
    // The program's directory is where the program is: a copy of it in a folder of our own.
    const QString app = path("app");
    ASSERT_TRUE(QDir(dir.path()).mkdir("app"));
    // The copy must keep the original's permissions, or it could not be run as a program.
    ASSERT_TRUE(QFile::copy(testsupport::cliPath(), app + "/tavrin-cli"));
    ASSERT_TRUE(QFile::setPermissions(app + "/tavrin-cli", QFile::permissions(testsupport::cliPath())));
    // The settings file beside the copied program names the fake FFmpeg (key "ffmpeg") and the
    // fake MediaInfo (key "MediaInfoDll").
    ASSERT_TRUE(testsupport::writeFile(app + "/tavrin.ini", "[MAIN]\nffmpeg=" + ffmpeg.toUtf8() + "\nMediaInfoDll="
                                                                + testsupport::fakeMediaInfoPath().toUtf8() + "\n"));
    // No tool is named on the command line, so the tools command must report the ones from
    // tavrin.ini.
    const auto r = testsupport::runProgram(app + "/tavrin-cli", {"tools"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QString out = QString::fromUtf8(r.out);
    // The tools report ends its lines with "\r\n", so the match includes it.
    EXPECT_TRUE(out.contains("        File name: " + ffmpeg + "\r\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("        File name: " + testsupport::fakeMediaInfoPath() + "\r\n")) << out.toStdString();

    // A named tool still wins over the settings file.
    const auto named = testsupport::runProgram(app + "/tavrin-cli", {"--mediainfo", "none", "tools"});
    // With --mediainfo none given, the fake MediaInfo path from the settings file must not appear
    // at all.
    EXPECT_FALSE(QString::fromUtf8(named.out).contains(testsupport::fakeMediaInfoPath()));
}
