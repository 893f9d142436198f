// What people expect of a command-line program: the language of the locale, "-" for names on
// standard input, and usage errors of the desktop program answered without a display.
#include "cli/FakeProbeFFmpeg.h"

#include "support/TestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// exitCode stays -1 when the program crashed or never finished normally, so that case cannot pass
// for a real status.
struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

// The program with the locale variables set as given (the rest of them unset) and stdin.
Run run(const QString &program, const QStringList &args, const QMap<QString, QString> &locale,
        const QByteArray &input = QByteArray(), bool noDisplay = false)
{
    // Every locale variable of the test's own environment is removed first, so only the variables
    // a row gives decide the language.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    for (auto it = locale.begin(); it != locale.end(); ++it)
        env.insert(it.key(), it.value());
    // With the display variables and QT_QPA_PLATFORM gone, a desktop program that tried to open a
    // window could not. Usage answers must therefore come before any window is needed.
    if (noDisplay) {
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForStarted());
    // stdin is closed after writing, so a program reading names from "-" sees the end of input and
    // does not wait forever.
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    // A crash or kill is turned into -1, and the output read so far is still returned.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// clip.avi already exists with content "old", so convert --if-exists skip gives a result line with
// no encoding. Only the language of the word Skipped changes between the locale rows.
class Conventions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ffmpeg = clitest::makeFakeProbeFFmpeg(dir.path());
        ASSERT_FALSE(ffmpeg.isEmpty());
        input = dir.filePath("clip.3gp");
        ASSERT_TRUE(testsupport::writeFile(input, "not really a clip"));
        ASSERT_TRUE(testsupport::writeFile(dir.filePath("clip.avi"), "old"));
    }
    QTemporaryDir dir;
    QString ffmpeg, input;
};

}   // namespace

TEST_F(Conventions, LanguageFollowsTheLocaleAndLangWins)
{
    const QStringList args{"--ffmpeg", ffmpeg, "--mediainfo", "none", "convert", "--if-exists", "skip", input};
    const QString line = input + " -> " + dir.filePath("clip.avi") + ": %1\n";
    // Rows in order: LANG alone decides; LC_MESSAGES beats LANG; LC_ALL beats both; --lang English
    // beats the locale; with no locale the text is English.
    const struct {
        QMap<QString, QString> locale;
        QStringList extra;
        QString status;
    } rows[] = {
        {{{"LANG", "de_DE.UTF-8"}}, {}, QStringLiteral("Übersprungen")},
        {{{"LANG", "C.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, {}, QStringLiteral("Übersprungen")},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C.UTF-8"}}, {}, QStringLiteral("Skipped")},
        {{{"LANG", "de_DE.UTF-8"}}, {"--lang", "English"}, QStringLiteral("Skipped")},
        {{}, {}, QStringLiteral("Skipped")},
    };
    for (const auto &row : rows) {
        const auto r = run(testsupport::cliPath(), row.extra + args, row.locale);
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        // When a row fails, its locale keys are printed, so the failing row can be told apart from
        // the others.
        EXPECT_EQ(QString::fromUtf8(r.out), line.arg(row.status)) << row.locale.keys().join(' ').toStdString();
    }
}

TEST_F(Conventions, DashReadsNamesFromStandardInput)
{
    const QString second = dir.filePath("second clip.3gp");
    ASSERT_TRUE(testsupport::writeFile(second, "not really a clip"));
    ASSERT_TRUE(testsupport::writeFile(dir.filePath("second clip.avi"), "old"));
    // The names come on stdin with a blank line between them and a CRLF after the second. Two
    // result lines with both names show that the blank line was skipped and that the CR was not
    // taken as part of the name.
    const auto r = run(testsupport::cliPath(),
                       {"--ffmpeg", ffmpeg, "--mediainfo", "none", "convert", "--json", "--if-exists", "skip", "-"},
                       {{"LANG", "C.UTF-8"}}, (input + "\n\n" + second + "\r\n").toUtf8());
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << r.out.constData();
    EXPECT_TRUE(lines[0].contains(input.toUtf8()));
    EXPECT_TRUE(lines[1].contains(second.toUtf8()));
}

TEST(DesktopCommandLine, UsageErrorsNeedNoDisplay)
{
    // This is the desktop program, not tavrin-cli, and every run has its display variables
    // removed.
    const QString desktop = testsupport::appDir() + "/tavrin";
    const auto bogus = run(desktop, {"--bogus"}, {}, {}, true);
    EXPECT_EQ(bogus.exitCode, 2);
    // An unknown option gives status 2 and exactly this two-line message on stderr.
    EXPECT_EQ(bogus.err, "tavrin: Unknown option 'bogus'.\nTry 'tavrin --help'.\n");
    // Both the short and the long version option must print the version and exit 0 without a
    // display.
    for (const char *version : {"-v", "--version"}) {
        const auto r = run(desktop, {QString::fromLatin1(version)}, {}, {}, true);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.contains(TAVRIN_VERSION_STRING)) << r.out.constData();
    }
}
