// How tavrin-cli reads its command line (options anywhere, "=" form, "--", per-command help)
// and how it reports a file it cannot read: the same words and exit status in every command.
#include "cli/FakeProbeFFmpeg.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder holding a fake FFmpeg and two files that are not real
// clips; "-dash.3gp" is for names that begin with a dash.
class CommandLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // An empty path means the fake could not be made, and the test stops there.
        ffmpeg = clitest::makeFakeProbeFFmpeg(dir.path());
        ASSERT_FALSE(ffmpeg.isEmpty());
        for (const char *name : {"clip.3gp", "-dash.3gp"})
            ASSERT_TRUE(testsupport::writeFile(path(name), "not really a clip"));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Runs in the temporary folder with the fake FFmpeg and no MediaInfo.
    testsupport::ProcessResult cli(const QStringList &args)
    {
        // The fixture's global options come first, so each case's own options follow them. The run
        // works in the temporary folder, so relative names such as clip.3gp and a.sh resolve
        // there.
        const auto r = testsupport::runProgram(
            testsupport::cliPath(), QStringList{"--ffmpeg", ffmpeg, "--mediainfo", "none"} + args, 120000, dir.path());
        // EXPECT is used, not ASSERT, so the result still goes back for the caller's own checks.
        EXPECT_FALSE(r.crashed) << r.err.constData();
        return r;
    }

    QTemporaryDir dir;
    QString ffmpeg;
};

}   // namespace

TEST_F(CommandLine, TableOfCommandLines)
{
    struct Case {
        QStringList args;
        int exit;
        QByteArray err;   // words stderr holds (empty: stderr is empty)
        QByteArray out;   // words stdout holds
    };
    // Every row runs in the same folder, so the files written stay for the checks after the loop.
    // With --ffmpeg=no-ffmpeg after the command, the later value beats the fixture's fake and the
    // exit is 3. After "--", "--help" is a file name, and it is missing, so the exit is 1. Without
    // "--", "-dash.3gp" is read as options, the run fails on -d with exit 2, and f.sh is never
    // written.
    const Case cases[] = {
        // Options before and after the files, in both forms.
        {{"script", "--out", "a.sh", "clip.3gp"}, 0, "", "Script written: "},
        {{"script", "clip.3gp", "--out", "b.sh"}, 0, "", "Script written: "},
        {{"script", "--out=c.sh", "clip.3gp", "--if-exists=skip"}, 0, "", "Script written: "},
        {{"script", "-q", "clip.3gp", "--out", "d.sh"}, 0, "", ""},
        {{"command", "clip.3gp", "--profile=none.ini"}, 2, "tavrin-cli command: cannot read profile none.ini", ""},
        // A global option after the command name wins over the one before it.
        {{"command", "clip.3gp", "--ffmpeg=no-ffmpeg"}, 3, "FFmpeg not found", ""},
        // "--" ends the options: a name may begin with a dash.
        {{"script", "--out", "e.sh", "--", "-dash.3gp"}, 0, "", "Script written: "},
        {{"command", "--", "--help"}, 1, "tavrin-cli: --help: No such file or directory", ""},
        {{"script", "--out", "f.sh", "-dash.3gp"}, 2, "unknown option -d", ""},
        // Unknown options and missing values name the option.
        {{"convert", "--output", "out", "clip.3gp"},
         2,
         "tavrin-cli convert: unknown option --output\nTry 'tavrin-cli convert --help'.",
         ""},
        {{"--bogus", "tools"}, 2, "tavrin-cli: unknown option --bogus", ""},
        {{"probe", "clip.3gp", "-z"}, 2, "tavrin-cli probe: unknown option -z", ""},
        {{"convert", "clip.3gp", "--output-dir"}, 2, "Missing value after '--output-dir'", ""},
        {{"profile", "--out"}, 2, "Missing value after '--out'", ""},
        {{"--lang"}, 2, "Missing value after '--lang'", ""},
        {{"convert", "--quiet=yes", "clip.3gp"}, 2, "Unexpected value after '--quiet'", ""},
        {{"convert", "--json", "--out", "x.sh", "clip.3gp"}, 2, "unknown option --out", ""},
        {{"script", "--json", "--out", "x.sh", "clip.3gp"}, 2, "unknown option --json", ""},
        // Values and counts.
        {{"convert", "--audio-track", "one", "clip.3gp"}, 2, "--audio-track takes a number from 0 to 48", ""},
        {{"convert", "--if-exists=ask", "clip.3gp"}, 2, "--if-exists takes rename, overwrite or skip", ""},
        {{"script", "clip.3gp"}, 2, "--out FILE.sh|FILE.bat|FILE.jobs is required", ""},
        {{"convert"}, 2, "tavrin-cli convert: no file given", ""},
        {{"tools", "extra"}, 2, "tavrin-cli tools: takes no arguments", ""},
        {{"frobnicate"}, 2, "tavrin-cli: unknown command \"frobnicate\"", ""},
        // Help, globally and per command, on stdout.
        {{"-h"}, 0, "", "Commands:"},
        {{"--help"}, 0, "", "Exit status:\n  0  success"},
        {{"--version"}, 0, "", "Tavrin " TAVRIN_VERSION_STRING " (tavrin-cli)"},
        {{"-v"}, 0, "", "Tavrin " TAVRIN_VERSION_STRING " (tavrin-cli)"},
        {{"convert", "--help"}, 0, "", "Usage: tavrin-cli convert [options] FILE|FOLDER|LIST.lst..."},
        {{"convert", "clip.3gp", "-h"}, 0, "", "--audio-track N"},
        {{"info", "--help"}, 0, "", "Usage: tavrin-cli info FILE"},
        {{"probe", "--help"}, 0, "", "Usage: tavrin-cli probe FILE..."},
        {{"command", "-h"}, 0, "", "Usage: tavrin-cli command FILE"},
        {{"script", "--help"}, 0, "", ".jobs"},
        {{"profile", "--help"}, 0, "", "--out FILE.ini"},
        {{"profile", "--help"}, 0, "", "--list"},
        {{"--help"}, 0, "", "130"},
        {{"tools", "--help"}, 0, "", "Usage: tavrin-cli tools\n"},
        {{"help", "convert"}, 0, "", "--json"},
        {{"--help", "script"}, 0, "", "Usage: tavrin-cli script"},
    };
    for (const Case &c : cases) {
        // Each failure inside the loop is labelled with the row's arguments.
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const auto r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << r.err.constData();
        // An empty expected err means stderr must be empty as a whole, since contains with an
        // empty array always holds.
        if (c.err.isEmpty()) {
            EXPECT_EQ(r.err, QByteArray());
        } else {
            EXPECT_TRUE(r.err.contains(c.err)) << r.err.constData();
        }
        // An empty expected out matches any stdout; for exit-2 rows the next check still requires
        // stdout to be empty. The -q row thus leaves stdout unchecked, and the existence of d.sh
        // shows that it ran.
        EXPECT_TRUE(r.out.contains(c.out)) << r.out.constData();
        if (c.exit == 2) {
            EXPECT_EQ(r.out, QByteArray());
        }
    }
    // The options after the file took effect.
    EXPECT_TRUE(QFile::exists(path("b.sh")));
    // d.sh came from -q before the file and --out after it.
    EXPECT_TRUE(QFile::exists(path("d.sh")));
    // e.sh names the file passed after "--", with its path ending in /-dash.3gp followed by a
    // quote.
    EXPECT_TRUE(testsupport::readFile(path("e.sh")).contains("/-dash.3gp'"));
    // f.sh is absent because the command failed on -d before it wrote anything.
    EXPECT_FALSE(QFile::exists(path("f.sh")));
}

TEST_F(CommandLine, FileThatCannotBeReadGivesTheSameWordsInEveryCommand)
{
    // A folder with a clip's name, used for the Is a directory checks below.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.3gp"));
    const struct {
        QString name;
        QString reason;
    } files[] = {
        {"missing.3gp", "No such file or directory"},
        {"nodir/clip.3gp", "No such file or directory"},
        {"clip.3gp/inner.3gp", "Not a directory"},
    };
    // script is given --out, since without it the command stops at usage with exit 2 before it
    // reaches the file.
    const QList<QStringList> commands = {{"probe"}, {"command"}, {"info"}, {"convert"}, {"script", "--out", "s.sh"}};
    for (const auto &f : files) {
        for (const QStringList &command : commands) {
            SCOPED_TRACE((command.first() + " " + f.name).toStdString());
            const auto r = cli(command + QStringList{f.name});
            // Whatever the command, the result is the same exit 1 and a stderr that starts with
            // the tool name, the file name as given and the system's reason. For
            // clip.3gp/inner.3gp, clip.3gp is a plain file, so the reason is Not a directory.
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(
                QString::fromUtf8(r.err).startsWith(QStringLiteral("tavrin-cli: %1: %2\n").arg(f.name, f.reason)))
                << r.err.constData();
        }
    }
    // A folder where a file is expected; convert and script walk it instead.
    for (const char *command : {"probe", "command", "info"}) {
        const auto r = cli({command, "folder.3gp"});
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_TRUE(r.err.startsWith("tavrin-cli: folder.3gp: Is a directory\n")) << r.err.constData();
    }
    // An output folder that cannot be made, whoever runs the test: the described line, then
    // the system's reason; in the language chosen.
    const auto out = cli({"convert", "--output-dir", "clip.3gp/out", "clip.3gp"});
    EXPECT_EQ(out.exitCode, 1);
    // The whole stderr is compared, and the folder is named by its absolute path under the
    // temporary folder although it was given relatively.
    EXPECT_EQ(
        QString::fromUtf8(out.err),
        QStringLiteral("tavrin-cli: Couldn't create directory \"%1\" ! Not a directory\n").arg(path("clip.3gp/out")));
    // --lang comes before the command here; the expected German line still ends with the system's
    // reason exactly as in the run before.
    const auto german = cli({"--lang", "German.ini", "convert", "--output-dir", "clip.3gp/out", "clip.3gp"});
    EXPECT_EQ(QString::fromUtf8(german.err),
              QStringLiteral("tavrin-cli: Das Verzeichnis „%1“ konnte nicht erstellt werden! Not a directory\n")
                  .arg(path("clip.3gp/out")));
}

TEST_F(CommandLine, UnreadableFileGivesTheSystemsReason)
{
    const QString locked = path("locked.3gp");
    ASSERT_TRUE(testsupport::writeFile(locked, "x"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    QFile probe(locked);
    // If the file opens anyway, this user can read it regardless of its permissions, so the
    // expected error cannot come and the test is skipped.
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads every file";
    for (const char *command : {"info", "convert"}) {
        const auto r = cli({command, "locked.3gp"});
        EXPECT_EQ(r.exitCode, 1);
        // The exact stderr is compared, with the name as it was given.
        EXPECT_EQ(r.err, QByteArray("tavrin-cli: locked.3gp: Permission denied\n"));
    }
    // A read-only output folder fails the file before FFmpeg is asked.
    ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
    // The folder has read and enter rights but no write: it exists and can be listed, yet nothing
    // can be made in it.
    ASSERT_TRUE(QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto r = cli({"convert", "--output-dir", "ro", "clip.3gp"});
    EXPECT_EQ(r.exitCode, 1);
    // Here the failing file is named by its absolute path, followed by the output folder.
    EXPECT_EQ(
        QString::fromUtf8(r.err),
        QStringLiteral("tavrin-cli: %1: cannot write to %2: Permission denied\n").arg(path("clip.3gp"), path("ro")));
    // The owner's write right is given back to the folder once the checks are done.
    QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
