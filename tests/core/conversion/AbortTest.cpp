// Aborting a run, with a scripted stand-in for the encoder.
#include "core/conversion/ConversionTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

using namespace convtest;

namespace {

// The progress window's part: every encoder line reaches the run; the first progress line
// of the slow file presses Abort (twice, as an impatient user would).
struct AbortingListener {
    // Held by reference: the listener lives only inside RunWithSlowScript, while the fixture's run
    // outlives it.
    TConversionRun &run;
    // Started just before the first RequestAbort; if Abort is never pressed it stays invalid, and
    // RunWithSlowScript then reports -1.
    QElapsedTimer sinceAbort;
    int views = 0;
    // Kept so the destructor can disconnect: the lambda captures this, and its context object is
    // the run, which outlives the listener, so a later emission would otherwise call into a
    // destroyed listener.
    QMetaObject::Connection connection;
    explicit AbortingListener(TConversionRun &r)
        : run(r), connection(QObject::connect(&r, &TConversionRun::encoderLineRead, &r,
                                              [this](const QString &line, const TRunState &s) { conev(line, s); }))
    {}
    ~AbortingListener() { QObject::disconnect(connection); }
    // Called for each encoder line; it checks that the run still counts as converting, renders the
    // line as the progress window would, and counts the calls for the check in RunWithSlowScript.
    void conev(const QString &line, const TRunState &s)
    {
        EXPECT_TRUE(run.State().Converting);
        EncoderLineView(s, false, s.LastChange);
        ++views;
        // Only progress lines of file number 2 (slow.3gp, the second of the three clips) press
        // Abort, and only while no abort is pending, so Abort is pressed once per run. Both
        // presses must be accepted.
        if (line.startsWith(QLatin1String("frame=")) && run.State().RunFileNo == 2 && !run.State().AbortRequested) {
            sinceAbort.start();
            EXPECT_TRUE(run.RequestAbort());
            EXPECT_TRUE(run.RequestAbort());
        }
    }
};

// The script for every file but the slow one: a single progress line, an AVI output, and success.
const QString FastScript = QStringLiteral("out frame=    5 fps=5.0 q=1.0 size=1kB\\r\n"
                                          "write-avi\n"
                                          "exit 0\n");

class AbortTest : public ::testing::Test
{
protected:
    // Three one-second clips, with slow.3gp second. TMPDIR points into the test folder, so
    // temporary files that honour it are made there and go away with the folder.
    void SetUp() override
    {
        UseRealTools();
        for (const char *name : {"one.3gp", "slow.3gp", "three.3gp"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(testsupport::make3gpClip(path, 1));
            files << path;
        }
        run.SetObserver(&obs);
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        qputenv("TMPDIR", dir.filePath(QStringLiteral("tmp")).toUtf8());
    }
    // Restores the default temporary folder for tests that follow.
    void TearDown() override { qunsetenv("TMPDIR"); }

    // Runs the three clips and stores in *abortToEndMs the milliseconds from the first Abort press
    // until Run returned, or -1 if Abort was never pressed.
    TRunSummary RunWithSlowScript(const QString &slowScript, qint64 *abortToEndMs)
    {
        AppParams.ffmpeg = MakeScriptedFFmpeg(dir.path(), FastScript, slowScript);
        AbortingListener listener(run);
        TConversionOptions options = DefaultOptions();
        // An after-conversion action is set so ExpectSecondRowAborted can show that an aborted run
        // does not carry it out.
        options.AfterConversion = acCloseWindows;
        const TRunSummary summary = run.Run(Items(files), options);
        *abortToEndMs = listener.sinceAbort.isValid() ? listener.sinceAbort.elapsed() : -1;
        EXPECT_GT(listener.views, 0);
        return summary;
    }

    // Only two results: the third file never starts. Afterwards every abort flag and the
    // converting flag must be cleared again, so a following run starts fresh.
    void ExpectSecondRowAborted(const TRunSummary &summary)
    {
        ASSERT_EQ(summary.Results.size(), 2);
        EXPECT_EQ(obs.last(0), QStringLiteral("Done"));
        EXPECT_EQ(obs.last(1), QStringLiteral("Aborted"));
        EXPECT_EQ(obs.lastColor[1], TStatusColor::Error);
        // The third row waited, and shows what it showed before the run again.
        EXPECT_EQ(obs.statuses.value(2), (QStringList{QStringLiteral("Waiting"), QString()}));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("three.avi"))));
        EXPECT_TRUE(summary.Aborted);
        EXPECT_FALSE(RunEndedClean(summary));   // "After conversion" does not follow
        EXPECT_FALSE(run.State().AbortRequested);
        EXPECT_FALSE(run.State().ForceAbort);
        EXPECT_FALSE(run.State().Converting);
    }

    // Temporary outputs left in the folder.
    QStringList LeftOvers() const
    {
        // Hidden files are listed too, in case a temporary output is a dot file.
        return QDir(dir.path()).entryList({QStringLiteral("*.part.*")}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
    QStringList files;
    TConversionRun run;
    RecordingObserver obs;
    FakePower power;
};

}   // namespace

// The slow script waits for the quit key and then writes a partial file. The run must end within
// the grace period without forcing, count no error, and delete what was written.
TEST_F(AbortTest, EncoderThatObeysTheQuitKey)
{
    qint64 ms = 0;
    const TRunSummary summary = RunWithSlowScript(QStringLiteral("out frame=    1 fps=0.0 q=1.0 size=1kB\\r\n"
                                                                 "waitq\n"
                                                                 "touch-last-arg partial\n"
                                                                 "exit 0\n"),
                                                  &ms);
    ExpectSecondRowAborted(summary);
    EXPECT_FALSE(summary.ForceAbort);
    EXPECT_LT(ms, TConversionRun::AbortGraceMs);
    EXPECT_EQ(summary.ErrorCount, 0);
    // What the encoder wrote before it stopped is gone: no output, no temporary file.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("slow.avi"))));
    EXPECT_EQ(LeftOvers(), QStringList());
}

// About 12 s of progress lines (80 lines, 150 ms apart) with the quit key ignored. The run must
// terminate the encoder once the grace period has passed, well before the script would have ended
// (under 8 s).
TEST_F(AbortTest, EncoderThatIgnoresTheQuitKeyAndKeepsPrinting)
{
    QString script;
    for (int i = 1; i <= 80; ++i)
        script += QStringLiteral("out frame= %1 fps=5.0 q=1.0 size=1kB\\r\nsleep 150\n").arg(i);
    script += QStringLiteral("exit 0\n");
    qint64 ms = 0;
    const TRunSummary summary = RunWithSlowScript(script, &ms);
    ExpectSecondRowAborted(summary);
    EXPECT_TRUE(summary.ForceAbort);
    EXPECT_GE(ms, TConversionRun::AbortGraceMs);
    EXPECT_LT(ms, 8000);
    // The termination is a failed pass (exit code 1) recorded in the log.
    EXPECT_EQ(summary.ErrorCount, 1);
    ASSERT_EQ(run.ErrorLog().Entries().size(), 1);
    EXPECT_TRUE(run.ErrorLog().Entries()[0].Text.startsWith(QStringLiteral("ExitCode: 1")));
}

// No output after the first line, so no later line can trigger the termination; the grace-period
// timer alone must end the encoder.
TEST_F(AbortTest, SilentEncoderIsTerminatedWhenTheGracePeriodEnds)
{
    qint64 ms = 0;
    const TRunSummary summary = RunWithSlowScript(QStringLiteral("out frame=    1 fps=0.0 q=1.0 size=1kB\\r\n"
                                                                 "ignoreq\n"),
                                                  &ms);
    ExpectSecondRowAborted(summary);
    EXPECT_TRUE(summary.ForceAbort);
    EXPECT_GE(ms, TConversionRun::AbortGraceMs);
    EXPECT_LT(ms, 8000);
}

// With nothing converting, the request is refused and leaves no pending flag behind.
TEST_F(AbortTest, AbortOutsideARunIsNotTaken)
{
    EXPECT_FALSE(run.RequestAbort());
    EXPECT_FALSE(run.State().AbortRequested);
}

// Not an abort, but the same stand-in: encoders that leave a zero-length output.
TEST_F(AbortTest, EmptyOutputsAreDeletedAndNeverReportedAsDone)
{
    // The first script leaves an empty file and fails with exit code 1; the second leaves an empty
    // file but reports success, which must still count as an error.
    AppParams.ffmpeg = MakeScriptedFFmpeg(dir.path(), QStringLiteral("touch-last-arg\nexit 1\n"),
                                          QStringLiteral("touch-last-arg\nexit 0\n"));
    const TRunSummary summary = run.Run(Items(files.mid(0, 2)), DefaultOptions());
    ASSERT_EQ(summary.Results.size(), 2);
    EXPECT_EQ(obs.last(0), QStringLiteral("Error (1)"));
    EXPECT_EQ(obs.last(1), QStringLiteral("Error (0): FFmpeg wrote no output"));   // "success" without a file
    for (const TRowResult &r : summary.Results)
        EXPECT_FALSE(QFileInfo::exists(r.OutputFile)) << r.OutputFile.toStdString();
    EXPECT_EQ(LeftOvers(), QStringList());
    EXPECT_EQ(summary.ErrorCount, 2);
    EXPECT_FALSE(RunEndedClean(summary));
}
