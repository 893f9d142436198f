// The Convert and Save BAT commands of the real main window, through to the grid, the
// progress window and the error window.
#include "core/app/AppText.h"
#include "core/conversion/ConversionTestSupport.h"
#include "core/filelist/FileListModel.h"
#include "core/lang/AppStrings.h"
#include "ui/conversion/ConversionController.h"
#include "ui/conversion/FormErrors.h"
#include "ui/conversion/FormProgress.h"
#include "ui/conversion/LevelProgressBar.h"
#include "ui/main/MainWindowFixture.h"

#include "support/gui/WindowParts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <iostream>

using testsupport::command;
using testsupport::part;

namespace {

// Tests of the Convert and Save BAT commands. Each helper looks up the controller, the progress
// and error windows and the grid row again on every call, so it reads the state as it is at that
// moment.
class ConvertCommandTest : public MainWindowTest
{
protected:
    // Starts the main window and points the run at the real FFmpeg and MediaInfo. It fixes the two
    // status colours, so a row can be compared exactly with AppParams.ColorOK or ColorError.
    TFormMain &startWithConversion()
    {
        TFormMain &w = start();
        AppParams.ffmpeg = testsupport::realFFmpeg();
        AppParams.MediaInfoDll = testsupport::realMediaInfoLibrary();
        // Blue for success and red for errors are two different values, so a row painted with the
        // wrong one fails its comparison.
        AppParams.ColorOK = RGBColor(0, 0, 255);
        AppParams.ColorError = RGBColor(255, 0, 0);
        // TMPDIR points into the test's own "tmp" folder, and the folder is made here so it exists
        // before a run looks for it. TearDown unsets it again.
        qputenv("TMPDIR", files.filePath(QStringLiteral("tmp")).toUtf8());
        QDir().mkpath(files.filePath(QStringLiteral("tmp")));
        return w;
    }
    void TearDown() override
    {
        // TMPDIR is unset before the base fixture tears down, so the next test starts without it.
        qunsetenv("TMPDIR");
        MainWindowTest::TearDown();
    }
    QString clip(const QString &name)
    {
        const QString p = files.filePath(name);
        // EXPECT rather than ASSERT: when FFmpeg fails, the failure is recorded and the path is
        // still returned. The AddToList check that follows then stops the test.
        EXPECT_TRUE(testsupport::make3gpClip(p, 1));
        return p;
    }
    static TConversionController *controller(TFormMain &w) { return w.findChild<TConversionController *>(); }
    // The run goes on in the event loop; the test waits for its end (at most a minute).
    static void waitForRun(TFormMain &w)
    {
        // Pumps the event loop, waiting at most 50 ms each round, until IsConverting turns false
        // or 60000 ms pass. After a timeout the test goes on and its status checks fail instead of
        // hanging.
        QElapsedTimer t;
        t.start();
        while (controller(w)->IsConverting() && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    static TFormProgress *progress(TFormMain &w) { return w.Progress(); }
    static TFormErrors *errors(TFormMain &w) { return w.Errors(); }
    // Status is the grid text in column colStatus. Colour is empty until a status colour is set,
    // so each check compares it with an optional holding the expected colour.
    static QString status(TFormMain &w, int row) { return w.FileList().Row(row).Text[colStatus]; }
    static std::optional<quint32> color(TFormMain &w, int row) { return w.FileList().Row(row).StatusColor; }
};

}   // namespace

TEST_F(ConvertCommandTest, ConvertFillsTheGridAndShowsTheErrorWindow)
{
    TFormMain &w = startWithConversion();
    ASSERT_NE(progress(w), nullptr);
    ASSERT_NE(errors(w), nullptr);
    // 3000 bytes of 'x' named as a 3GP file. The list accepts it, but its conversion fails, giving
    // one bad row between two good ones.
    const QString corrupt = makeFile(QStringLiteral("broken.3gp"), QByteArray(3000, 'x'));
    for (const QString &f : {clip(QStringLiteral("a.3gp")), corrupt, clip(QStringLiteral("c.3gp"))})
        ASSERT_EQ(w.AddToList(f), TAddResult::Added);
    // acCloseWindows would power the machine off after a clean run. The checks below show that it
    // is not applied once a file has failed.
    part<QComboBox>(w, "cbAfterConversion")->setCurrentIndex(acCloseWindows);
    ASSERT_TRUE(command(w, "actConvert")->isEnabled());
    command(w, "actConvert")->trigger();
    waitForRun(w);

    EXPECT_EQ(status(w, 0), QStringLiteral("Done"));
    EXPECT_EQ(color(w, 0), std::optional<quint32>(AppParams.ColorOK));
    EXPECT_TRUE(status(w, 1).startsWith(QStringLiteral("Error (")));
    EXPECT_EQ(color(w, 1), std::optional<quint32>(AppParams.ColorError));
    EXPECT_EQ(status(w, 2), QStringLiteral("Done"));
    // The good third clip leaves c.avi beside its input, larger than 1000 bytes.
    EXPECT_GT(QFileInfo(files.filePath(QStringLiteral("c.avi"))).size(), 1000);

    // A file failed: the window stays, whatever "Close after conversion" says.
    EXPECT_TRUE(part<QCheckBox>(*progress(w), "chCloseAfterConversion")->isChecked());
    EXPECT_TRUE(progress(w)->isVisible());
    // At the end of the run the Abort button reads "Close".
    EXPECT_EQ(part<QPushButton>(*progress(w), "btnAbort")->text(), QStringLiteral("Close"));
    EXPECT_EQ(progress(w)->windowTitle(), QStringLiteral("Conversion"));
    EXPECT_EQ(w.windowTitle(), QLatin1String(ProductCaption));
    EXPECT_TRUE(errors(w)->isVisible());
    // The error window's title counts the errors: one failed file gives "Errors (1)".
    EXPECT_EQ(errors(w)->windowTitle(), QStringLiteral("Errors (1)"));
    EXPECT_TRUE(part<QPlainTextEdit>(*errors(w), "me")->toPlainText().startsWith(QStringLiteral("Error # 1")));
    EXPECT_FALSE(platform.calls.contains(QStringLiteral("poweroff")));   // a run with an error
    EXPECT_TRUE(command(w, "actConvert")->isEnabled());
    EXPECT_FALSE(controller(w)->IsConverting());
}

TEST_F(ConvertCommandTest, ClosingTheProgressWindowAbortsTheRun)
{
    TFormMain &w = startWithConversion();
    QString slow;
    // The slow script prints frame 777, then sleeps 100 ms and prints frame 778 sixty times, about
    // 6 s of output in all.
    slow += QStringLiteral("out frame=  777 fps=5.0 q=1.0 size=1kB\\r\n");
    for (int i = 0; i < 60; ++i)
        slow += QStringLiteral("sleep 100\nout frame=  778 fps=5.0 q=1.0 size=1kB\\r\n");
    AppParams.ffmpeg = convtest::MakeScriptedFFmpeg(
        files.path(), QStringLiteral("out frame=    5 fps=5.0 q=1.0 size=1kB\\r\nwrite-avi\n"), slow);
    for (const char *name : {"a.3gp", "slow.3gp", "c.3gp"})
        ASSERT_EQ(w.AddToList(clip(QString::fromLatin1(name))), TAddResult::Added);
    part<QComboBox>(w, "cbAfterConversion")->setCurrentIndex(acCloseWindows);

    // The user closes the progress window once the slow file's encoder is printing.
    QTimer watcher;
    // Makes sure the progress window is closed only once, even though the timer keeps firing.
    bool closed = false;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        const TRunState &s = controller(w)->Run().State();
        // The prefix "frame=  77" matches both 777 and 778. The window is therefore closed while
        // the run is on file 2 and its encoder has printed.
        if (!closed && s.RunFileNo == 2 && !s.EncoderOutput.IsEmpty()
            && s.EncoderOutput.Last().startsWith(QLatin1String("frame=  77"))) {
            closed = true;
            progress(w)->close();
        }
    });
    // The state is polled every 20 ms while the run goes on in the event loop.
    watcher.start(20);
    command(w, "actConvert")->trigger();
    waitForRun(w);
    watcher.stop();

    // If the slow file never printed, nothing was closed and the remaining checks would be
    // meaningless, so the test stops here.
    ASSERT_TRUE(closed);
    EXPECT_EQ(status(w, 0), QStringLiteral("Done"));
    EXPECT_EQ(status(w, 1), QStringLiteral("Aborted"));
    EXPECT_EQ(color(w, 1), std::optional<quint32>(AppParams.ColorError));
    // The third file stays "Ready": the aborted run did not go on to it.
    EXPECT_EQ(status(w, 2), QStringLiteral("Ready"));
    // Terminated after the grace period: the forced end is logged, but the window stays shut.
    EXPECT_EQ(controller(w)->Log().ErrorCount, 1);
    // The error was logged, yet the error window is not opened after an abort.
    EXPECT_FALSE(errors(w)->isVisible());
    EXPECT_FALSE(platform.calls.contains(QStringLiteral("poweroff")));
    // The abort request is cleared when the run ends, so the next run does not start aborted.
    EXPECT_FALSE(controller(w)->Run().State().AbortRequested);
}

TEST_F(ConvertCommandTest, SaveBatWritesTheScriptAndLeavesTheGridAlone)
{
    TFormMain &w = startWithConversion();
    ASSERT_EQ(w.AddToList(clip(QStringLiteral("a.3gp"))), TAddResult::Added);
    part<QComboBox>(w, "cbAfterConversion")->setCurrentIndex(acCloseWindows);
    const QString script = files.filePath(QStringLiteral("run.sh"));
    // Converting with a script path writes the commands into that script. No file is encoded and
    // the grid is left as it was.
    controller(w)->Convert(script);
    waitForRun(w);
    // The script was written and is not empty.
    EXPECT_TRUE(QFileInfo(script).size() > 0);
    EXPECT_EQ(status(w, 0), QStringLiteral("Ready"));
    EXPECT_FALSE(progress(w)->isVisible());
    EXPECT_FALSE(QFileInfo::exists(files.filePath(QStringLiteral("a.avi"))));
    // A clean script-only run applies "Close Windows": power off, then the window closes.
    EXPECT_TRUE(platform.calls.contains(QStringLiteral("poweroff")));
}

// "Keep folder structure": a folder's tree is written again below the output folder, its
// folders made by the run, so two clips of one name keep it.
TEST_F(ConvertCommandTest, KeptFolderStructureReachesTheRun)
{
    TFormMain &w = startWithConversion();
    QDir().mkpath(files.filePath(QStringLiteral("phone/DCIM/100")));
    QDir().mkpath(files.filePath(QStringLiteral("phone/DCIM/101")));
    // Two clips with the same name, VID001.3gp, in the sibling folders 100 and 101.
    clip(QStringLiteral("phone/DCIM/100/VID001.3gp"));
    clip(QStringLiteral("phone/DCIM/101/VID001.3gp"));
    w.ProgramOptions().SetKeepFolderStructure(true);
    w.AddFolder(files.filePath(QStringLiteral("phone")));
    // Adding a folder finishes in the background, so the test waits for it before counting rows.
    waitForIntake(w);
    ASSERT_EQ(w.FileList().rowCount(), 2);
    part<QRadioButton>(w, "rbOutDir")->setChecked(true);
    part<QLineEdit>(w, "edOutDir")->setText(files.filePath(QStringLiteral("out")));
    command(w, "actConvert")->trigger();
    waitForRun(w);
    // The tree below "phone" is written again under "out": DCIM/100 and DCIM/101 each get their
    // own VID001.avi.
    for (const char *name : {"out/DCIM/100/VID001.avi", "out/DCIM/101/VID001.avi"})
        EXPECT_GT(QFileInfo(files.filePath(QLatin1String(name))).size(), 1000) << name;
    // No flattened copy appears directly in "out", where the second output would overwrite the
    // first.
    EXPECT_FALSE(QFileInfo::exists(files.filePath(QStringLiteral("out/VID001.avi"))));
}

TEST_F(ConvertCommandTest, WindowStaysLiveDuringATwentyFileRun)
{
    TFormMain &w = startWithConversion();
    // Each file prints frame 5, sleeps 50 ms, prints frame 10 and writes its AVI. Twenty such
    // files keep the run busy for a while.
    AppParams.ffmpeg = convtest::MakeScriptedFFmpeg(
        files.path(), QStringLiteral("out frame=    5 fps=5.0 q=1.0 size=1kB\\r\nsleep 50\nout frame=   10 fps=5.0 "
                                     "q=1.0 size=1kB\\r\nwrite-avi\n"));
    const QString first = clip(QStringLiteral("c00.3gp"));
    ASSERT_EQ(w.AddToList(first), TAddResult::Added);
    for (int i = 1; i < 20; ++i) {
        // Copies are named with two zero-padded digits: i = 7 gives "c07.3gp".
        const QString name = files.filePath(QStringLiteral("c%1.3gp").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(QFile::copy(first, name));
        ASSERT_EQ(w.AddToList(name), TAddResult::Added);
    }
    // Half of the outputs exist and are skipped.
    for (int i = 0; i < 20; i += 2)
        testsupport::writeFile(files.filePath(QStringLiteral("c%1.avi").arg(i, 2, 10, QLatin1Char('0'))), "old");
    part<QComboBox>(w, "cbOutputExists")->setCurrentIndex(oeSkip);
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    // The ticker fires every 10 ms, and restart() returns the time since the last tick. A gap much
    // longer than 10 ms means the event loop was blocked for that long.
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    ticker.start(10);
    sinceTick.start();
    command(w, "actConvert")->trigger();
    longestGap = std::max(longestGap, sinceTick.restart());   // the command itself returns at once
    waitForRun(w);
    ticker.stop();
    EXPECT_EQ(status(w, 0), QStringLiteral("Skipped"));
    EXPECT_EQ(status(w, 19), QStringLiteral("Done"));
    std::cout << "longest event-loop gap during the run: " << longestGap << " ms\n";
    // Also stored as a property in gtest's XML report.
    RecordProperty("LongestGapMs", int(longestGap));
    // The goal is 200 ms on two idle cores; the bound leaves room for a loaded test machine.
    EXPECT_LT(longestGap, 1000);
}

TEST_F(ConvertCommandTest, ClosingTheMainWindowDuringARunAbortsAndEndsWithNoChildLeft)
{
    TFormMain &w = startWithConversion();
    const QString pids = files.filePath(QStringLiteral("pids"));
    const QString inner =
        convtest::MakeScriptedFFmpeg(files.path(), QStringLiteral("write-avi\n"),
                                     QStringLiteral("out frame=    1 fps=0.0 q=1.0 size=1kB\\r\nignoreq\n"));
    AppParams.ffmpeg = files.filePath(QStringLiteral("ffmpeg-noted"));
    // The wrapper appends its own PID ($$) to the pids file, then execs the inner script. The
    // recorded PID is therefore the process that runs the fake encoder.
    testsupport::writeFile(AppParams.ffmpeg,
                           QStringLiteral("#!/bin/sh\necho $$ >> '%1'\nexec '%2' \"$@\"\n").arg(pids, inner).toUtf8());
    QFile::setPermissions(AppParams.ffmpeg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char *name : {"a.3gp", "slow.3gp", "c.3gp"})
        ASSERT_EQ(w.AddToList(clip(QString::fromLatin1(name))), TAddResult::Added);
    w.show();
    // The recorder answers Yes to the question that closing during a run asks.
    messages.answerYes = true;
    command(w, "actConvert")->trigger();
    QElapsedTimer t;
    t.start();
    // Waits, at most 30 s, until the run reaches file 2 and that file's encoder has printed.
    while (!(controller(w)->Run().State().RunFileNo == 2 && !controller(w)->Run().State().EncoderOutput.IsEmpty())
           && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_TRUE(w.isVisible());
    // The first close is refused; the window hides by itself once the abort has finished.
    EXPECT_FALSE(w.close());   // not yet: the run is aborted first
    EXPECT_EQ(messages.kinds, QList<TMessageKind>{TMessageKind::Question});
    EXPECT_EQ(messages.captioned, QStringList{QStringLiteral("Tavrin: ") + AppStrings().Main.AbortRunToQuit});
    t.restart();
    // The window must go within 3000 ms of the refused close; the loop waits up to 10000 ms so a
    // slow abort is measured, not hung on.
    while (w.isVisible() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_FALSE(w.isVisible());
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_FALSE(controller(w)->IsConverting());
    EXPECT_EQ(status(w, 1), QStringLiteral("Aborted"));
    EXPECT_FALSE(QFileInfo::exists(files.filePath(QStringLiteral("slow.avi"))));
    for (const QString &pid :
         QString::fromUtf8(testsupport::readFile(pids)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QByteArray stat = testsupport::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        // The state letter follows ") " after the name in parentheses. For "1234 (sh) Z 1", ')' is
        // at 8 and the state at 10 is 'Z'. A missing /proc entry (close < 0) or a zombie both mean
        // the process no longer runs.
        const qsizetype close = stat.lastIndexOf(')');
        EXPECT_TRUE(close < 0 || stat.mid(close + 2, 1) == "Z") << pid.toStdString();
    }
}

TEST_F(ConvertCommandTest, EndOfRunSummaryWithOneFailedFile)
{
    TFormMain &w = startWithConversion();
    // The first script succeeds and the second prints "Conversion failed!" and exits 1. The checks
    // below expect slow.3gp to be the file that fails.
    AppParams.ffmpeg = convtest::MakeScriptedFFmpeg(
        files.path(), QStringLiteral("out frame=    5 fps=5.0 q=1.0 size=1kB time=00:00:00.20\\r\nwrite-avi\n"),
        QStringLiteral("err Conversion failed!\\n\nexit 1\n"));
    for (const char *name : {"a.3gp", "slow.3gp", "c.3gp"})
        ASSERT_EQ(w.AddToList(clip(QString::fromLatin1(name))), TAddResult::Added);
    // With c.avi already there and oeSkip, the tally is a converted, c skipped and slow failed: 1,
    // 1, 1.
    testsupport::writeFile(files.filePath(QStringLiteral("c.avi")), "old");
    part<QComboBox>(w, "cbOutputExists")->setCurrentIndex(oeSkip);
    command(w, "actConvert")->trigger();
    waitForRun(w);

    TFormProgress *p = progress(w);
    EXPECT_TRUE(part<QCheckBox>(*p, "chCloseAfterConversion")->isChecked());
    EXPECT_TRUE(p->isVisible());   // a file failed: the window stays
    EXPECT_TRUE(part<QWidget>(*p, "pnSummary")->isVisible());
    EXPECT_EQ(part<QLabel>(*p, "lblSummary")->text(), QStringLiteral("Converted: 1, skipped: 1, failed: 1"));
    // The time-left label is empty once the run has ended.
    EXPECT_TRUE(part<QLabel>(*p, "lblTimeLeft")->text().isEmpty());
    EXPECT_EQ(part<QPushButton>(*p, "btnOpenOutputFolder")->text(), QStringLiteral("Open output folder"));
    EXPECT_EQ(part<QPushButton>(*p, "btnShowErrors")->text(), QStringLiteral("Show errors"));
    ASSERT_TRUE(part<QPushButton>(*p, "btnOpenOutputFolder")->isEnabled());
    ASSERT_TRUE(part<QPushButton>(*p, "btnShowErrors")->isEnabled());

    // The main window was never shown: the desktop says the same.
    EXPECT_TRUE(
        platform.calls.contains(QStringLiteral("notify Conversion finished: Converted: 1, skipped: 1, failed: 1")))
        << platform.calls.join(QLatin1Char('\n')).toStdString();

    part<QPushButton>(*p, "btnOpenOutputFolder")->click();
    // Opening the output folder shows the first converted output, a.avi.
    EXPECT_EQ(platform.calls.last(), QStringLiteral("show ") + files.filePath(QStringLiteral("a.avi")));
    // The error window is hidden first, so the button has to show it again.
    errors(w)->hide();
    part<QPushButton>(*p, "btnShowErrors")->click();
    EXPECT_TRUE(errors(w)->isVisible());
    EXPECT_TRUE(part<QPlainTextEdit>(*errors(w), "me")->toPlainText().contains(QStringLiteral("slow.3gp")));

    // A clean run with the program in front: the window closes as asked, no notification, the
    // main window's status bar keeps the tally.
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Unchecking the failing row and overwriting gives a clean run of a and c: 2, 0, 0.
    w.FileList().SetChecked(1, false);
    part<QComboBox>(w, "cbOutputExists")->setCurrentIndex(oeOverwrite);
    platform.calls.clear();
    command(w, "actConvert")->trigger();
    // The old summary is hidden as soon as the command fires, before the new run does any work.
    EXPECT_FALSE(part<QWidget>(*p, "pnSummary")->isVisible());   // the last run's summary is gone at once
    waitForRun(w);
    EXPECT_EQ(part<QLabel>(*p, "lblSummary")->text(), QStringLiteral("Converted: 2, skipped: 0, failed: 0"));
    // This clean run honours "Close after conversion", so the progress window closes.
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(part<QPushButton>(*p, "btnShowErrors")->isEnabled());
    // No desktop notification is sent while the program's window is active.
    EXPECT_FALSE(platform.calls.join(QLatin1Char('\n')).contains(QStringLiteral("notify")));
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Converted: 2, skipped: 0, failed: 0"));
}

TEST_F(ConvertCommandTest, ARunThatEndsEarlyClearsTheLastRunFromTheProgressWindow)
{
    TFormMain &w = startWithConversion();
    AppParams.ffmpeg = convtest::MakeScriptedFFmpeg(
        files.path(), QStringLiteral("err Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'a.3gp':\\n\n"
                                     "out frame=  461 fps=25 q=1.0 size=1kB time=00:00:18.44\\r\nwrite-avi\n"));
    ASSERT_EQ(w.AddToList(clip(QStringLiteral("a.3gp"))), TAddResult::Added);
    TFormProgress *p = progress(w);
    // With both boxes unchecked, the window stays open and shows the encoder output.
    part<QCheckBox>(*p, "chCloseAfterConversion")->setChecked(false);
    part<QCheckBox>(*p, "chHideEncoderOutput")->setChecked(false);
    command(w, "actConvert")->trigger();
    waitForRun(w);
    ASSERT_TRUE(p->isVisible());
    ASSERT_TRUE(part<QPlainTextEdit>(*p, "me")->toPlainText().contains(QStringLiteral("Input #0")))
        << part<QPlainTextEdit>(*p, "me")->toPlainText().toStdString();
    // At the end of a run the status line repeats the summary.
    ASSERT_EQ(part<QLabel>(*p, "lblStatus")->text(),
              part<QLabel>(*p, "lblSummary")->text());   // at the end it tells the run

    // The output folder cannot be made: the run ends before its first file is analysed.
    part<QRadioButton>(w, "rbOutDir")->setChecked(true);
    // A path below a plain file cannot be made into a folder, so this run fails before analysing
    // anything.
    part<QLineEdit>(w, "edOutDir")->setText(makeFile(QStringLiteral("plain-file")) + QStringLiteral("/out"));
    messages.shown.clear();
    command(w, "actConvert")->trigger();
    waitForRun(w);
    // The failure is told in exactly one message.
    ASSERT_EQ(messages.shown.size(), 1);
    // The earlier run's output, status, output file name and progress are all cleared.
    EXPECT_FALSE(part<QPlainTextEdit>(*p, "me")->toPlainText().contains(QStringLiteral("Input #0")));
    EXPECT_FALSE(part<QLabel>(*p, "lblStatus")->text().contains(QStringLiteral("Frame")));
    EXPECT_TRUE(part<QLabel>(*p, "lblOutputFile")->text().isEmpty());
    EXPECT_EQ(part<TLevelProgressBar>(*p, "pbFile")->value(), 0);
    // The file that was never reached counts as "not converted".
    EXPECT_EQ(part<QLabel>(*p, "lblSummary")->text(),
              QStringLiteral("Converted: 0, skipped: 0, failed: 0, not converted: 1"));
}

TEST_F(ConvertCommandTest, InvalidSettingsAreToldBeforeAnyWindowOpens)
{
    TFormMain &w = startWithConversion();
    w.AddFileNames({makeFile("a.3gp")});
    // The row's status before any attempt; every spoiled attempt must leave it unchanged.
    const QString ready = status(w, 0);
    struct Case {
        const char *what;
        std::function<void(TEncoderSettings &)> spoil;
        const char *told;
    };
    const Case cases[] = {
        {"an audio codec MP4 cannot hold",
         [](TEncoderSettings &e) {
             e.OutputFormat = ofMP4;
             e.Audio.AudioCodec = acWma2;
         },
         "WMA"},
        {"a bitrate that is no number", [](TEncoderSettings &e) { e.Avi.VideoBitrate = TAutoText::Value("12x"); },
         "12x"},
    };
    for (const Case &c : cases) {
        // Each case starts from fresh defaults, so only its own fault is present.
        TEncoderSettings e = DefaultEncoderSettings(vcXvid);
        c.spoil(e);
        w.Conversion().SetEncoder(e);
        // Warnings are cleared so the count below belongs to this case alone.
        warnings.clear();
        command(w, "actConvert")->trigger();
        // Exactly one warning, and it names the bad value or codec.
        ASSERT_EQ(warnings.size(), 1) << c.what;
        EXPECT_TRUE(warnings[0].contains(c.told)) << warnings[0].toStdString();
        // Nothing started: no run, no progress window, the row unchanged and the command still
        // enabled.
        EXPECT_FALSE(controller(w)->IsConverting()) << c.what;
        EXPECT_FALSE(progress(w)->isVisible()) << c.what;
        EXPECT_EQ(status(w, 0), ready) << c.what;
        EXPECT_TRUE(command(w, "actConvert")->isEnabled()) << c.what;
    }
}
