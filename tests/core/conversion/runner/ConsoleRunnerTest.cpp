/*
 * RunConsoleProcess is exercised against a fake FFmpeg that follows a script file named by the
 * FAKE_FFMPEG_SCRIPT variable, so each test decides what the child writes, when it waits and how
 * it ends. The runner cuts the child's combined output into entries appended to a list. It hands
 * each line first to the per-run callback and then to the process-wide listener, and it exposes
 * the running child through CurrentConsoleChildPid, WriteConsoleInput and TerminateConsoleChild.
 * The fixture makes one QCoreApplication for the suite, and TearDown clears the listener and the
 * script variable so neither reaches the next test.
 */
#include "conversion/runner/ConsoleRunner.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <signal.h>

namespace {

// Keeps every line and pid in arrival order so tests can compare the listener with the callback.
struct RecordingListener : IConsoleLineListener
{
    QStringList lines;
    QList<qint64> pids;
    void conev(qint64 pID, const QString &OutputLine) override
    {
        pids << pID;
        lines << OutputLine;
    }
};

class ConsoleRunnerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Qt allows one application object, so it is made once and never deleted. argc and argv
        // are static because QCoreApplication keeps referring to them.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_core_conversion_runner";
            static char *argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override
    {
        SetConsoleLineListener(nullptr);
        qunsetenv("FAKE_FFMPEG_SCRIPT");
    }

    // Makes the fake FFmpeg follow these script lines.
    void script(const QStringList &lines)
    {
        // The counter gives every script in a test its own file name.
        const QString path = dir.filePath(QStringLiteral("run%1.script").arg(++scripts));
        ASSERT_TRUE(testsupport::writeFile(path, lines.join(QLatin1Char('\n')).toUtf8()));
        qputenv("FAKE_FFMPEG_SCRIPT", QFile::encodeName(path));
    }

    // An empty workDir lets the runner choose the directory, which a later test checks.
    quint32 run(QStringList *out, const TConsoleLineEvent &onLine = nullptr, const QStringList &args = {},
                const QString &workDir = QString())
    {
        return RunConsoleProcess(testsupport::fakeFFmpegPath(), args, out, onLine, workDir);
    }

    QTemporaryDir dir;
    int scripts = 0;
};

TEST_F(ConsoleRunnerTest, CutsTheChildsBytesIntoEntries)
{
    // Script escapes such as \r and \n reach the child's output as those bytes. Text ended by a
    // lone CR is replaced by what follows, so frame=1..3 leave no entry in out. The last entry is
    // whatever follows the final line end: empty after a closing CRLF, or frame=3 when that text
    // is unterminated. A 30000-character line is split at ConsoleLineMax.
    struct Case
    {
        QStringList script;
        QStringList expected;
    } cases[] = {
        {{"out a\\r\\nb\\r\\n"}, {"a", "b", ""}},
        {{"out head\\r\\n", "out frame=1\\r", "sleep 20", "out frame=2\\r", "sleep 20", "out frame=3\\r"},
         {"head", ""}},
        {{"out head\\r\\n", "out frame=1\\r", "out frame=2\\r", "out frame=3"}, {"head", "frame=3"}},
        // An LF alone ends a line here, as FFmpeg's own lines end with one.
        {{"out x\\ny\\r\\n"}, {"x", "y", ""}},
        // Standard output and error share one pipe, in the order written.
        {{"out a\\r\\n", "err b\\r\\n", "out c\\r\\n"}, {"a", "b", "c", ""}},
        {{"out " + QString(30000, QLatin1Char('z')) + "\\r\\n"},
         {QString(ConsoleLineMax, QLatin1Char('z')), QString(30000 - ConsoleLineMax, QLatin1Char('z')), ""}},
    };
    for (const Case &c : cases) {
        script(c.script);
        // Starting with kept shows the runner appends to the caller's list rather than replacing
        // it.
        QStringList out{"kept"};
        EXPECT_EQ(run(&out), 0u);
        EXPECT_EQ(out, QStringList{"kept"} + c.expected) << c.script.join(" | ").left(80).toStdString();
    }
}

// Counts this process's open file descriptors through /proc/self/fd, so the test needs a
// Linux-style proc file system.
int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

TEST_F(ConsoleRunnerTest, ReturnsTheExitCodeAndKeepsNoDescriptor)
{
    // A child killed by a signal is reported as 128 plus the signal number, so crash maps to 128 +
    // SIGABRT.
    const std::pair<QString, quint32> cases[] = {
        {"exit 0", 0u}, {"exit 3", 3u}, {"exit 255", 255u}, {"crash", 128u + SIGABRT}};
    run(nullptr);   // Qt opens what it keeps for every later child
    const int before = openDescriptors();
    for (const auto &[command, code] : cases) {
        script({"out x\\r\\n", command});
        EXPECT_EQ(run(nullptr), code) << command.toStdString();
    }
    // A program that cannot start throws TConsoleStartError instead of returning a code. The
    // descriptor count after all these runs and the failed start must equal the count before.
    EXPECT_THROW(RunConsoleProcess(dir.filePath(QStringLiteral("missing")), {}, nullptr, nullptr, QString()),
                 TConsoleStartError);
    EXPECT_EQ(openDescriptors(), before);
}

// The progress pieces p1 and p2, each ended by a lone CR, reach the callback and the listener as
// lines, although out keeps neither. The pid given with each line matches CurrentConsoleChildPid
// while the child runs, and that call returns 0 afterwards.
TEST_F(ConsoleRunnerTest, CallbackAndListenerSeeEveryLineInOrderWithThePid)
{
    script({"out one\\r\\n", "out p1\\r", "sleep 30", "out p2\\r", "err two\\r\\n"});
    RecordingListener listener;
    SetConsoleLineListener(&listener);
    QStringList seen;
    qint64 seenPid = 0;
    qint64 currentDuringRun = 0;
    QStringList out;
    run(&out, [&](qint64 pid, const QString &line) {
        seen << line;
        seenPid = pid;
        currentDuringRun = CurrentConsoleChildPid();
        // Inside the callback the listener holds one line fewer, which shows the callback runs
        // first.
        EXPECT_EQ(listener.lines.size(), seen.size() - 1) << "callback before listener";
    });
    const QStringList expected{"one", "p1", "p2", "two", ""};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(listener.lines, expected);
    EXPECT_GT(seenPid, 0);
    EXPECT_EQ(currentDuringRun, seenPid);
    for (qint64 pid : listener.pids)
        EXPECT_EQ(pid, seenPid);
    EXPECT_EQ(out, QStringList({"one", "two", ""}));   // "two" completes the line p2 began
    EXPECT_EQ(CurrentConsoleChildPid(), 0);
}

// The arguments reach the child as separate words, not through a shell, so quotes, $HOME,
// backticks and semicolons arrive as typed. With FAKE_FFMPEG_SCRIPT unset, the copy runs the
// script stored beside it. Its echoargs command writes each argument as a line.
TEST_F(ConsoleRunnerTest, ArgumentsArriveUntouchedAtAProgramWhosePathHasSpaces)
{
    // A copy of the fake whose name and folder hold spaces, with its script beside it.
    const QString folder = dir.filePath(QStringLiteral("tools dir"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString exe = folder + QStringLiteral("/my ffmpeg");
    ASSERT_TRUE(QFile::copy(testsupport::fakeFFmpegPath(), exe));
    ASSERT_TRUE(testsupport::writeFile(exe + QStringLiteral(".script"), "out spaced\\n\nechoargs\n"));
    // Decoys a split command line would start instead.
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("tools")), "#!/bin/sh\necho decoy\n"));
    // The decoy is executable, so splitting the path at its first space would run it and print
    // decoy instead.
    QFile::setPermissions(dir.filePath(QStringLiteral("tools")), QFile::ReadOwner | QFile::ExeOwner);

    const QStringList args{"-i", "in file \"quoted\" 'x'.3gp", "$HOME;`id`", "-"};
    QStringList out;
    EXPECT_EQ(RunConsoleProcess(exe, args, &out, nullptr, QString()), 0u);
    EXPECT_EQ(out, QStringList{"spaced"} + args + QStringList{""});
}

// The script's pwd command prints the child's working directory. With no directory given, that is
// expected to be QCoreApplication::applicationDirPath(). Canonical paths are compared so symbolic
// links do not matter.
TEST_F(ConsoleRunnerTest, WorkingDirectoryIsTheGivenOneElseTheProgramsDirectory)
{
    script({"pwd"});
    const std::pair<QString, QString> cases[] = {
        {dir.path(), dir.path()},
        {QString(), QCoreApplication::applicationDirPath()},
    };
    for (const auto &[given, expected] : cases) {
        QStringList out;
        run(&out, nullptr, {}, given);
        // The directory line plus the empty entry after its line end.
        ASSERT_EQ(out.size(), 2);
        EXPECT_EQ(QDir(out[0]).canonicalPath(), QDir(expected).canonicalPath());
    }
}

// ENOENT comes from a missing file and EACCES from a file without execute permission. The error
// carries that code and a message holding the system's text for it. out, the callback, the current
// pid and the listener all stay untouched.
TEST_F(ConsoleRunnerTest, StartFailureThrowsTheSystemErrorAndProducesNoLine)
{
    const QString notExecutable = dir.filePath(QStringLiteral("plain file"));
    ASSERT_TRUE(testsupport::writeFile(notExecutable, "data"));
    const std::pair<QString, int> cases[] = {
        {dir.filePath(QStringLiteral("no such ffmpeg")), ENOENT},
        {notExecutable, EACCES},
    };
    RecordingListener listener;
    SetConsoleLineListener(&listener);
    for (const auto &[exe, code] : cases) {
        QStringList out{"kept"};
        int called = 0;
        try {
            RunConsoleProcess(exe, {"-i", "x"}, &out, [&](qint64, const QString &) { ++called; }, QString());
            ADD_FAILURE() << "no error for " << exe.toStdString();
        } catch (const TConsoleStartError &e) {
            EXPECT_EQ(e.Code(), code);
            EXPECT_TRUE(e.Message().contains(QString::fromLocal8Bit(strerror(code)))) << e.what();
        }
        EXPECT_EQ(out, QStringList{"kept"});
        EXPECT_EQ(called, 0);
        EXPECT_EQ(CurrentConsoleChildPid(), 0);
    }
    EXPECT_TRUE(listener.lines.isEmpty());
}

TEST_F(ConsoleRunnerTest, QuitKeyReachesTheChildOnlyWhileItRuns)
{
    // With no child running, both calls return false.
    EXPECT_FALSE(WriteConsoleInput(QStringLiteral("q")));
    EXPECT_FALSE(TerminateConsoleChild());

    // waitq holds the child until it reads q, so got q only appears if the key written from the
    // callback reached it.
    script({"out ready\\r\\n", "waitq", "out got q\\r\\n", "exit 0"});
    bool delivered = false;
    QStringList out;
    EXPECT_EQ(run(&out, [&](qint64, const QString &line) {
                  if (line == QLatin1String("ready"))
                      delivered = WriteConsoleInput(QStringLiteral("q"));
              }),
              0u);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(out, QStringList({"ready", "got q", ""}));
    EXPECT_FALSE(WriteConsoleInput(QStringLiteral("q")));
}

// The timer fires inside RunConsoleProcess while the child writes nothing, so the runner keeps
// processing events between reads.
TEST_F(ConsoleRunnerTest, QuitKeyFromATimerWhileTheChildIsSilent)
{
    script({"waitq", "out stopped\\r\\n"});
    bool delivered = false;
    QTimer::singleShot(100, [&] { delivered = WriteConsoleInput(QStringLiteral("q")); });
    QStringList out;
    EXPECT_EQ(run(&out), 0u);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(out, QStringList({"stopped", ""}));
}

TEST_F(ConsoleRunnerTest, TerminatedChildReportsExitCodeOne)
{
    // ignoreq keeps the child running without reading its input. Writing q still succeeds, but
    // only TerminateConsoleChild ends the child, and the run returns TerminatedExitCode with the
    // lines read so far.
    script({"out working\\r\\n", "ignoreq"});
    QTimer::singleShot(100, [] {
        EXPECT_TRUE(WriteConsoleInput(QStringLiteral("q")));   // read by nobody
        EXPECT_TRUE(TerminateConsoleChild());
    });
    QStringList out;
    EXPECT_EQ(run(&out), TerminatedExitCode);
    EXPECT_EQ(out, QStringList({"working", ""}));
}

TEST_F(ConsoleRunnerTest, TimeLimitKillsAStalledChildAndKeepsItsLines)
{
    script({"out Duration: 1\\r\\n", "ignoreq"});
    QStringList out;
    QElapsedTimer clock;
    clock.start();
    // The last argument, 300, is the time limit. The stalled child is killed, and the run must
    // finish well inside 3000 ms of QElapsedTimer time.
    EXPECT_EQ(RunConsoleProcess(testsupport::fakeFFmpegPath(), {}, &out, nullptr, QString(), 300),
              TerminatedExitCode);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(out, QStringList({"Duration: 1", ""}));
}

TEST_F(ConsoleRunnerTest, EventsKeepBeingProcessedWhileTheChildIsSilent)
{
    // The 50 ms timer is due while the child sleeps, so its entry must come before done.
    script({"sleep 500", "out done\\r\\n"});
    QStringList order;
    QTimer::singleShot(50, [&] { order << "timer"; });
    run(nullptr, [&](qint64, const QString &line) { order << line; });
    EXPECT_EQ(order, QStringList({"timer", "done", ""}));
}

// A run started from inside another run's callback becomes the current child. When it returns,
// CurrentConsoleChildPid is 0 rather than the outer pid, so the later q meant for the outer child
// is not delivered.
TEST_F(ConsoleRunnerTest, NestedRunBecomesTheCurrentChildAndClearsItWhenDone)
{
    const QString inner = dir.filePath(QStringLiteral("inner.script"));
    ASSERT_TRUE(testsupport::writeFile(inner, "out inner\\r\\n\n"));
    script({"out first\\r\\n", "sleep 100", "out second\\r\\n", "out third\\r\\n"});
    const QByteArray outerScript = qgetenv("FAKE_FFMPEG_SCRIPT");

    RecordingListener listener;
    SetConsoleLineListener(&listener);
    QStringList out, innerOut;
    qint64 outerPid = 0, innerPid = 0, innerCurrent = 0, afterInner = -1;
    bool quitAfterInner = true;
    run(&out, [&](qint64 pid, const QString &line) {
        if (line == QLatin1String("first")) {
            outerPid = pid;
            qputenv("FAKE_FFMPEG_SCRIPT", QFile::encodeName(inner));
            RunConsoleProcess(testsupport::fakeFFmpegPath(), {}, &innerOut, [&](qint64 p, const QString &) {
                innerPid = p;
                innerCurrent = CurrentConsoleChildPid();
            }, QString());
            qputenv("FAKE_FFMPEG_SCRIPT", outerScript);
            afterInner = CurrentConsoleChildPid();
        } else if (line == QLatin1String("second")) {
            quitAfterInner = WriteConsoleInput(QStringLiteral("q"));
        }
    });
    EXPECT_EQ(out, QStringList({"first", "second", "third", ""}));
    EXPECT_EQ(innerOut, QStringList({"inner", ""}));
    // The callback comes before the listener, so the nested run's lines reach it first.
    EXPECT_EQ(listener.lines, QStringList({"inner", "", "first", "second", "third", ""}));
    EXPECT_NE(innerPid, outerPid);
    EXPECT_EQ(innerCurrent, innerPid);
    EXPECT_EQ(afterInner, 0);
    EXPECT_FALSE(quitAfterInner);
}

// An exception from the callback on line a stops the run and leaves RunConsoleProcess. out holds
// a, but neither b nor a final empty entry, and the current child pid is cleared.
TEST_F(ConsoleRunnerTest, HandlerExceptionEndsTheRunAndIsPassedOn)
{
    script({"out a\\r\\n", "out b\\r\\n", "sleep 200", "out c\\r\\n"});
    QStringList out;
    EXPECT_THROW(run(&out, [](qint64, const QString &line) {
                     if (line == QLatin1String("a"))
                         throw std::runtime_error("handler failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(out, QStringList{"a"});
    EXPECT_EQ(CurrentConsoleChildPid(), 0);
}

TEST_F(ConsoleRunnerTest, ChildThatClosesItsOutputButKeepsRunningReportsStillActive)
{
    // closeout shuts the child's output while the child keeps sleeping. Going by the checks below,
    // the runner gives up after 4900 to 15000 ms and returns StillActiveExitCode without killing
    // the child.
    script({"out started\\r\\n", "closeout", "sleep 60000"});
    qint64 pid = 0;
    QStringList out;
    QElapsedTimer clock;
    clock.start();
    const quint32 code = run(&out, [&](qint64 p, const QString &) { pid = p; });
    const qint64 elapsed = clock.elapsed();
    ASSERT_GT(pid, 0);
    // Signal 0 only tests that the process exists. The SIGKILL that follows ends the sleeper so it
    // does not outlive the test.
    const bool alive = ::kill(pid_t(pid), 0) == 0;
    ::kill(pid_t(pid), SIGKILL);

    EXPECT_EQ(code, StillActiveExitCode);
    EXPECT_GE(elapsed, 4900);
    EXPECT_LT(elapsed, 15000);
    EXPECT_TRUE(alive);
    EXPECT_EQ(out, QStringList({"started", ""}));
    EXPECT_EQ(CurrentConsoleChildPid(), 0);
}

} // namespace

namespace {

TEST_F(ConsoleRunnerTest, RealFFmpegLinesArriveOneEntryEach)
{
    const QString ffmpeg = testsupport::realFFmpeg();
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "no FFmpeg on PATH";
    QStringList out;
    EXPECT_EQ(RunConsoleProcess(ffmpeg, {"-hide_banner", "-f", "lavfi", "-i", "testsrc=size=64x64:rate=25:duration=2",
                                         "-stats_period", "0.05", "-f", "null", "-"},
                                &out, nullptr, QString()),
              0u);
    const auto starting = [&](const char *prefix) {
        return std::count_if(out.begin(), out.end(), [&](const QString &s) { return s.startsWith(QLatin1String(prefix)); });
    };
    EXPECT_EQ(starting("  Duration:"), 1) << out.join("\n").toStdString();
    EXPECT_GE(starting("  Stream #0:0"), 1);
    EXPECT_EQ(starting("frame="), 1);   // progress updates overwrite one another
    EXPECT_TRUE(out.last().isEmpty());
}

} // namespace
