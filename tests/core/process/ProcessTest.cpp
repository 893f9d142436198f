/*
 * Exercises TChildProcess and the blocking RunChildProcess on Linux with a fake FFmpeg that
 * follows a script named by FAKE_FFMPEG_SCRIPT. The script's commands write output, sleep, wait
 * for or ignore the quit key, spawn a child, exit or crash. Most behaviour is checked twice: once
 * through RunChildProcess filling a TOutputLines, and once through Driven, where the event loop
 * delivers lineRead and finished. The tests read /proc to see whether processes ended, descriptors
 * were released, memory stayed bounded and niceness was applied.
 */
#include "core/process/ChildProcess.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Alive: the process exists and is not a zombie waiting for its parent.
bool processAlive(qint64 pid)
{
    // The state letter follows the closing parenthesis of the command name and a blank;
    // lastIndexOf is used because the name itself may hold a parenthesis. An empty read means
    // there is no such process.
    const QByteArray stat = testsupport::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    return !stat.isEmpty() && stat.mid(stat.lastIndexOf(')') + 2, 1) != "Z";
}

// Polls every 20 ms and returns false if the process is still alive after ms.
bool waitUntilGone(qint64 pid, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (processAlive(pid)) {
        if (clock.elapsed() > ms)
            return false;
        usleep(20000);
    }
    return true;
}

int openDescriptors()
{
    // Counts the entries of /proc/self/fd; since every count is taken the same way, the listing's
    // own descriptor cancels out between counts.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// A child started and driven by the event loop, as the run drives its encoders.
struct Driven {
    TChildProcess child;
    QStringList lines;     // every line in order
    QStringList entries;   // the lines as the console shows them
    QList<quint32> finishes;
    int linesAtFinish = -1;

    Driven()
    {
        // lines keeps every line as delivered, while entries applies replacesLast the way the
        // console does.
        QObject::connect(&child, &TChildProcess::lineRead, [this](const QString &line, bool replacesLast) {
            lines << line;
            PutConsoleLine(entries, line, replacesLast);
        });
        // Recording the line count here lets a test check that no line arrives after finished.
        QObject::connect(&child, &TChildProcess::finished, [this](quint32 code) {
            finishes << code;
            linesAtFinish = int(lines.size());
        });
    }
    // Processes events until the child has finished or ms have passed.
    void wait(int ms = 10000)
    {
        QEventLoop loop;
        QObject::connect(&child, &TChildProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        // The child may have finished before the loop starts; without this check the wait would
        // last the full ms.
        if (!child.HasFinished())
            loop.exec();
    }
};

class ProcessTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Driven's event loop needs an application object. argc and argv are static because
        // QCoreApplication keeps referring to them, and the object is never deleted.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_core_process";
            static char *argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { qunsetenv("FAKE_FFMPEG_SCRIPT"); }

    // Makes the fake FFmpeg follow these script lines.
    void script(const QStringList &lines)
    {
        // Makes a new file for each call, numbered by scripts, so each case reads its own script.
        // encodeName gives the path in the file system's encoding.
        const QString path = dir.filePath(QStringLiteral("run%1.script").arg(++scripts));
        ASSERT_TRUE(testsupport::writeFile(path, lines.join(QLatin1Char('\n')).toUtf8()));
        qputenv("FAKE_FFMPEG_SCRIPT", QFile::encodeName(path));
    }

    quint32 run(QStringList *out, const QStringList &args = {}, const QString &workDir = QString(), int timeLimitMs = 0)
    {
        TOutputLines lines;
        // Blocks until the child ends and returns its exit code; out receives the kept lines.
        const quint32 code = RunChildProcess(testsupport::fakeFFmpegPath(), args, &lines, workDir, timeLimitMs);
        if (out)
            *out = lines.Lines();
        return code;
    }

    QTemporaryDir dir;
    int scripts = 0;
};

TEST_F(ProcessTest, CutsTheChildsBytesIntoEntriesWaitedForOrDriven)
{
    // Script lines spell CR and LF as backslash escapes, which the fake writes as the real bytes.
    // The expected lists end in an empty entry from the final flush, except where the last output
    // had no line end.
    struct Case {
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
        // Names the case by the first 80 characters of its script, for failure messages.
        const std::string name = c.script.join(" | ").left(80).toStdString();
        script(c.script);
        QStringList out;
        EXPECT_EQ(run(&out), 0u);
        EXPECT_EQ(out, c.expected) << name;

        // The same script again, now driven by the event loop. Both paths must give the same
        // entries, and so must the child's own Output.
        Driven d;
        d.child.Start(testsupport::fakeFFmpegPath(), {});
        d.wait();
        EXPECT_EQ(d.finishes, QList<quint32>{0u}) << name;
        EXPECT_EQ(d.entries, c.expected) << name;
        EXPECT_EQ(d.child.Output().Lines(), c.expected) << name;
        EXPECT_EQ(d.linesAtFinish, d.lines.size()) << "every line comes before finished";
    }
}

TEST_F(ProcessTest, ReturnsTheExitCodeAndKeepsNoDescriptor)
{
    // A crash is reported as 128 plus the signal number, here SIGABRT, the way shells report a
    // death by signal.
    const std::pair<QString, quint32> cases[] = {
        {"exit 0", 0u}, {"exit 3", 3u}, {"exit 255", 255u}, {"crash", 128u + SIGABRT}};
    script({"exit 0"});
    run(nullptr);   // Qt opens what it keeps for every later child
    const int before = openDescriptors();
    for (const auto &[command, code] : cases) {
        // Each child prints a line before exiting, so its output pipe is really used before the
        // descriptors are counted again.
        script({"out x\\r\\n", command});
        EXPECT_EQ(run(nullptr), code) << command.toStdString();
        Driven d;
        d.child.Start(testsupport::fakeFFmpegPath(), {});
        d.wait();
        EXPECT_EQ(d.finishes, QList<quint32>{code}) << command.toStdString();
    }
    // A missing program throws. After all of this the descriptor count must be what it was, so
    // neither finished runs nor failed starts may leave a pipe open.
    EXPECT_THROW(RunChildProcess(dir.filePath(QStringLiteral("missing")), {}, nullptr), TConsoleStartError);
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(ProcessTest, ArgumentsArriveUntouchedAtAProgramWhosePathHasSpaces)
{
    // A copy of the fake whose name and folder hold spaces, with its script beside it.
    const QString folder = dir.filePath(QStringLiteral("tools dir"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Both the folder and the file name hold a space. This test sets no FAKE_FFMPEG_SCRIPT, so the
    // copy reads the script named after itself.
    const QString exe = folder + QStringLiteral("/my ffmpeg");
    ASSERT_TRUE(QFile::copy(testsupport::fakeFFmpegPath(), exe));
    ASSERT_TRUE(testsupport::writeFile(exe + QStringLiteral(".script"), "out spaced\\n\nechoargs\n"));
    // Decoys a split command line would start instead.
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("tools")), "#!/bin/sh\necho decoy\n"));
    // If the command line were split at the blank, tools would run and print decoy instead of the
    // expected lines.
    QFile::setPermissions(dir.filePath(QStringLiteral("tools")), QFile::ReadOwner | QFile::ExeOwner);

    // Quotes, the dollar sign, the semicolon and backticks must reach the child as they are,
    // showing that no shell reads the arguments; echoargs prints each argument on its own line.
    const QStringList args{"-i", "in file \"quoted\" 'x'.3gp", "$HOME;`id`", "-"};
    TOutputLines out;
    EXPECT_EQ(RunChildProcess(exe, args, &out), 0u);
    EXPECT_EQ(out.Lines(), QStringList{"spaced"} + args + QStringList{""});
}

TEST_F(ProcessTest, WorkingDirectoryIsTheGivenOneElseTheProgramsDirectory)
{
    script({"pwd"});
    const std::pair<QString, QString> cases[] = {
        {dir.path(), dir.path()},
        {QString(), QCoreApplication::applicationDirPath()},
    };
    // pwd prints the child's directory, and the second entry is the final empty one. Canonical
    // paths are compared so that a symlinked temporary folder still matches.
    for (const auto &[given, expected] : cases) {
        QStringList out;
        run(&out, {}, given);
        ASSERT_EQ(out.size(), 2);
        EXPECT_EQ(QDir(out[0]).canonicalPath(), QDir(expected).canonicalPath());
    }
}

TEST_F(ProcessTest, StartFailureThrowsTheSystemErrorAndProducesNothing)
{
    const QString notExecutable = dir.filePath(QStringLiteral("plain file"));
    ASSERT_TRUE(testsupport::writeFile(notExecutable, "data"));
    const std::pair<QString, int> cases[] = {
        {dir.filePath(QStringLiteral("no such ffmpeg")), ENOENT},
        {notExecutable, EACCES},
    };
    // Start must throw with the errno for each case, and with a message that holds the system's
    // text for that errno.
    for (const auto &[exe, code] : cases) {
        Driven d;
        try {
            d.child.Start(exe, {"-i", "x"});
            ADD_FAILURE() << "no error for " << exe.toStdString();
        } catch (const TConsoleStartError &e) {
            EXPECT_EQ(e.Code(), code);
            EXPECT_TRUE(e.Message().contains(QString::fromLocal8Bit(strerror(code)))) << e.what();
        }
        // Processes events so that any queued lineRead or finished would arrive before the checks.
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.lines.isEmpty());
        EXPECT_TRUE(d.finishes.isEmpty());
        EXPECT_FALSE(d.child.IsRunning());
        EXPECT_FALSE(d.child.WriteInput("q"));
    }
}

TEST_F(ProcessTest, InputReachesOnlyItsOwnChildAndOnlyWhileItRuns)
{
    // Both children print ready and block until they read q, then exit with 7.
    script({"out ready\\r\\n", "waitq", "out got q\\r\\n", "exit 7"});
    Driven first, second;
    EXPECT_FALSE(first.child.WriteInput("q"));
    first.child.Start(testsupport::fakeFFmpegPath(), {});
    second.child.Start(testsupport::fakeFFmpegPath(), {});
    EXPECT_NE(first.child.Pid(), second.child.Pid());
    // Events keep flowing while both wait: a timer answers the second child only.
    QTimer::singleShot(100, [&] { EXPECT_TRUE(second.child.WriteInput("q")); });
    second.wait();
    EXPECT_EQ(second.finishes, QList<quint32>{7u});
    EXPECT_EQ(second.entries, QStringList({"ready", "got q", ""}));
    // Once the child has finished, WriteInput refuses.
    EXPECT_FALSE(second.child.WriteInput("q"));

    EXPECT_TRUE(first.child.IsRunning());
    EXPECT_EQ(first.entries, QStringList{"ready"});
    EXPECT_TRUE(first.child.WriteInput("q"));
    first.wait();
    EXPECT_EQ(first.finishes, QList<quint32>{7u});
}

TEST_F(ProcessTest, StopSendsTheQuitKeyThenKillsTheWholeGroup)
{
    struct Case {
        const char *name;
        QStringList script;
        quint32 code;
        bool graceUsed;
    } cases[] = {
        {"obeys", {"out working\\r\\n", "waitq", "out stopped\\r\\n", "exit 0"}, 0u, false},
        {"ignores", {"out working\\r\\n", "ignoreq"}, TerminatedExitCode, true},
        {"goes silent", {"out working\\r\\n", "sleep 60000"}, TerminatedExitCode, true},
        // Whatever it started holds our pipe: only the group's end closes it.
        {"leaves a child", {"spawn", "waitq", "exit 0"}, 0u, false},
    };
    // Grace is the time in ms between sending the quit key and killing the group; the checks allow
    // the end to come 20 ms early for timer jitter.
    constexpr int Grace = 300;
    for (const Case &c : cases) {
        script(c.script);
        Driven d;
        d.child.Start(testsupport::fakeFFmpegPath(), {});
        const qint64 pid = d.child.Pid();
        QElapsedTimer clock;
        // Stop is called from inside the event loop 50 ms after start, and the clock starts there,
        // so the elapsed time measures the stop alone.
        QTimer::singleShot(50, [&] {
            clock.start();
            d.child.Stop(Grace);
            d.child.Stop(Grace);   // a second request changes nothing
        });
        d.wait();
        const qint64 ms = clock.elapsed();
        EXPECT_EQ(d.finishes.size(), 1) << c.name;
        // The spawn command's first output line is the word child and a blank, followed by the
        // grandchild's pid; mid(6) takes the number.
        if (QString(c.name) == QLatin1String("leaves a child")) {
            // The child obeyed, but its own child kept the output open until the grace ended.
            EXPECT_GE(ms, Grace - 20) << c.name;
            ASSERT_TRUE(d.entries.first().startsWith(QLatin1String("child "))) << c.name;
            EXPECT_TRUE(waitUntilGone(d.entries.first().mid(6).toLongLong(), 2000)) << c.name;
        } else {
            EXPECT_EQ(d.finishes.value(0), c.code) << c.name;
            // Children that ignore q or stay silent end only when the grace runs out, with
            // TerminatedExitCode; a child that obeys ends well before it.
            if (c.graceUsed)
                EXPECT_GE(ms, Grace - 20) << c.name;
            else
                EXPECT_LT(ms, Grace) << c.name;
        }
        // The child itself must be gone, not left as a zombie.
        EXPECT_TRUE(waitUntilGone(pid, 2000)) << c.name;
    }
}

TEST_F(ProcessTest, TimeLimitTerminatesAStalledChildAndKeepsItsLines)
{
    script({"out Duration: 1\\r\\n", "ignoreq"});
    QStringList out;
    QElapsedTimer clock;
    clock.start();
    // A 300 ms limit on a child that ignores q: it ends with TerminatedExitCode well under 3 s.
    // The line it printed before stays, followed by the final empty entry.
    EXPECT_EQ(run(&out, {}, QString(), 300), TerminatedExitCode);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(out, QStringList({"Duration: 1", ""}));

    Driven d;
    // The driven path takes the limit through SetTimeLimit before Start and reports it through
    // TimedOut.
    d.child.SetTimeLimit(300);
    d.child.Start(testsupport::fakeFFmpegPath(), {});
    d.wait();
    EXPECT_EQ(d.finishes, QList<quint32>{TerminatedExitCode});
    EXPECT_TRUE(d.child.TimedOut());
    EXPECT_EQ(d.entries, QStringList({"Duration: 1", ""}));
}

TEST_F(ProcessTest, DestroyingTheObjectEndsTheChildAndItsGroup)
{
    script({"spawn", "ignoreq"});
    qint64 pid = 0, grandchild = 0;
    {
        // Leaving this block destroys d while its child and grandchild still run; both must be
        // gone soon after.
        Driven d;
        d.child.Start(testsupport::fakeFFmpegPath(), {});
        pid = d.child.Pid();
        QEventLoop loop;
        QObject::connect(&d.child, &TChildProcess::lineRead, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_FALSE(d.lines.isEmpty());
        // The first line names the grandchild's pid after the six characters of the child prefix.
        grandchild = d.lines.first().mid(6).toLongLong();
        ASSERT_TRUE(processAlive(grandchild));
    }
    EXPECT_TRUE(waitUntilGone(pid, 2000));
    EXPECT_TRUE(waitUntilGone(grandchild, 2000));
}

// The parent of ChildDiesWithItsParent, run in a process of its own: starts a child that
// ignores everything, tells its pid, and waits to be killed.
TEST_F(ProcessTest, DISABLED_ParentHoldingAChild)
{
    // Runs only when ChildDiesWithItsParent starts this program with disabled tests allowed and
    // this filter.
    const QString pidFile = qEnvironmentVariable("TAVRIN_TEST_PID_FILE");
    ASSERT_FALSE(pidFile.isEmpty());
    TChildProcess child;
    child.Start(testsupport::fakeFFmpegPath(), {});
    // The pid goes to a .part file that is then renamed, so the waiting test never reads a
    // half-written number.
    ASSERT_TRUE(testsupport::writeFile(pidFile + QStringLiteral(".part"), QByteArray::number(child.Pid())));
    ASSERT_TRUE(QFile::rename(pidFile + QStringLiteral(".part"), pidFile));
    // Holds the child until this process is killed.
    for (;;)
        pause();
}

TEST_F(ProcessTest, ChildDiesWithItsParent)
{
    script({"out started\\r\\n", "ignoreq"});
    const QString pidFile = dir.filePath(QStringLiteral("child.pid"));
    QProcess parent;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVRIN_TEST_PID_FILE"), pidFile);
    parent.setProcessEnvironment(env);
    parent.setProgram(QCoreApplication::applicationFilePath());
    parent.setArguments({"--gtest_also_run_disabled_tests", "--gtest_filter=ProcessTest.DISABLED_ParentHoldingAChild"});
    parent.start();
    ASSERT_TRUE(parent.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    // Polls for up to 20 s for the pid file, stopping early if the parent has exited.
    while (!QFile::exists(pidFile) && clock.elapsed() < 20000 && parent.state() == QProcess::Running)
        usleep(20000);
    const qint64 child = testsupport::readFile(pidFile).toLongLong();
    ASSERT_GT(child, 0) << parent.readAll().toStdString();
    EXPECT_TRUE(processAlive(child));
    ::kill(pid_t(parent.processId()), SIGKILL);
    // The parent was killed with SIGKILL, which runs no handler or destructor in it, so the child
    // must end without any TChildProcess cleanup in the parent.
    parent.waitForFinished();
    EXPECT_TRUE(waitUntilGone(child, 3000));
    // Leaves no stray child behind when the check failed.
    if (processAlive(child))
        ::kill(pid_t(child), SIGKILL);
}

TEST_F(ProcessTest, ChildThatClosesItsOutputButKeepsRunningReportsStillActive)
{
    // The child closes its output, then sleeps for a minute.
    script({"out started\\r\\n", "closeout", "sleep 60000"});
    Driven d;
    QElapsedTimer clock;
    clock.start();
    d.child.Start(testsupport::fakeFFmpegPath(), {});
    const qint64 pid = d.child.Pid();
    d.wait(20000);
    const qint64 elapsed = clock.elapsed();
    ASSERT_GT(pid, 0);
    const bool alive = processAlive(pid);
    ::kill(pid_t(pid), SIGKILL);

    // finished arrives with StillActiveExitCode between 4900 and 15000 ms after start, while the
    // process is still alive; the test kills it itself.
    EXPECT_EQ(d.finishes, QList<quint32>{StillActiveExitCode});
    EXPECT_GE(elapsed, 4900);
    EXPECT_LT(elapsed, 15000);
    EXPECT_TRUE(alive);
    EXPECT_EQ(d.entries, QStringList({"started", ""}));
}

// A flood of distinct lines: what is kept stays within the budget, the rest is counted, and
// memory does not grow with the output.
TEST_F(ProcessTest, FloodingChildIsKeptWithinTheBudget)
{
    // Each line is 99 letters and a newline, so 100 bytes.
    constexpr long Lines = 400000;   // 40 MB of output
    script({"repeat " + QString::number(Lines) + " " + QString(99, QLatin1Char('w')) + "\\n"});
    // Reads VmHWM, the peak resident size in kB, from /proc/self/status; returns 0 if the field is
    // absent.
    auto highWaterKb = [] {
        const QByteArray status = testsupport::readFile(QStringLiteral("/proc/self/status"));
        const qsizetype at = status.indexOf("VmHWM:");
        return at < 0 ? 0L
                      : QByteArray(status.mid(at + 6, status.indexOf('\n', at) - at - 6))
                            .trimmed()
                            .split(' ')
                            .first()
                            .toLong();
    };
    // Resets the high-water mark to the present size.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to clear_refs resets the peak resident size; if that fails, the peak check is
    // skipped.
    const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    const long before = highWaterKb();

    TChildProcess child;
    long lines = 0;
    QObject::connect(&child, &TChildProcess::lineRead, [&] { ++lines; });
    QEventLoop loop;
    QObject::connect(&child, &TChildProcess::finished, &loop, &QEventLoop::quit);
    child.Start(testsupport::fakeFFmpegPath(), {});
    loop.exec();
    EXPECT_EQ(child.ExitCode(), 0u);
    // One more than the repeated lines: the final empty entry from the flush.
    EXPECT_EQ(lines, Lines + 1);
    const TOutputLines &out = child.Output();
    // Only two parts of DefaultPartLines entries are kept. The marker for the dropped count sits
    // right after the first part, at index DefaultPartLines.
    EXPECT_EQ(out.Count(), 2 * TOutputLines::DefaultPartLines);
    EXPECT_EQ(out.Dropped(), Lines + 1 - out.Count());
    EXPECT_EQ(out.Lines().value(TOutputLines::DefaultPartLines), DroppedLinesText(out.Dropped()));
    // AddressSanitizer keeps freed memory in quarantine, so the peak says nothing there.
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool peakMeans = false;
#else
    constexpr bool peakMeans = true;
#endif
    if (peakMeans && reset) {
        // The peak may grow by less than 20 MB, half of the 40 MB the child wrote.
        EXPECT_LT(highWaterKb() - before, 20 * 1024) << "peak grew by " << highWaterKb() - before << " kB";
    }
}

TEST_F(ProcessTest, RealFFmpegLinesArriveOneEntryEach)
{
    const QString ffmpeg = testsupport::realFFmpeg();
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "no FFmpeg on PATH";
    TOutputLines lines;
    // -stats_period 0.05 makes FFmpeg print many progress updates during the 2 s test source, so
    // their replacement is really exercised.
    EXPECT_EQ(RunChildProcess(ffmpeg,
                              {"-hide_banner", "-f", "lavfi", "-i", "testsrc=size=64x64:rate=25:duration=2",
                               "-stats_period", "0.05", "-f", "null", "-"},
                              &lines),
              0u);
    const QStringList out = lines.Lines();
    const auto starting = [&](const char *prefix) {
        return std::count_if(out.begin(), out.end(),
                             [&](const QString &s) { return s.startsWith(QLatin1String(prefix)); });
    };
    EXPECT_EQ(starting("  Duration:"), 1) << out.join("\n").toStdString();
    EXPECT_GE(starting("  Stream #0:0"), 1);
    EXPECT_EQ(starting("frame="), 1);   // progress updates overwrite one another
    EXPECT_TRUE(out.last().isEmpty());
}

}   // namespace

// Every child runs below the program (the windows answer at once during a run), background
// work further below; a program started niced keeps its children below itself.
TEST_F(ProcessTest, ChildrenRunNicedBackgroundWorkFurther)
{
    // The niceness of this test process; the child reads its own from field 19 of /proc/self/stat.
    const int ours = ::getpriority(PRIO_PROCESS, 0);
    for (const bool background : {false, true}) {
        Driven d;
        d.child.SetLowPriority(background);
        d.child.Start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("cut -d' ' -f19 /proc/self/stat")});
        d.wait();
        const int step = background ? TChildProcess::BackgroundNiceness : TChildProcess::ChildNiceness;
        // Niceness cannot go past 19, so the expected value is capped there.
        EXPECT_EQ(d.lines.join(QString()).trimmed(), QString::number(std::min(19, ours + step))) << background;
    }
}
