// The progress window, its bar and the error window on their own.
#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "ui/conversion/FormErrors.h"
#include "ui/conversion/FormProgress.h"
#include "ui/conversion/LevelProgressBar.h"

#include "support/RecordingMessages.h"
#include "support/TestSupport.h"
#include "support/gui/WindowParts.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::part;

namespace {

// Lines as the run's one encoder would give them.
struct LineFedRun : TConversionRun {
    using TConversionRun::AddEncoderLine;
};

class ProgressWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary directory must exist before it becomes the program directory; if it could
        // not be created, the test stops here.
        ASSERT_TRUE(appDir.isValid());
        SetAppDir(appDir.path());
        // The parameters are reset after the directory is set. The two colours are then fixed so
        // that ResultColoursAndEndOfRun can compare the status label's palette against exact
        // values.
        InitAppParams(AppParams);
        AppParams.ColorOK = RGBColor(0, 0, 255);
        AppParams.ColorError = RGBColor(255, 0, 0);
        // The parent's title starts as the bare product caption; the tests check that a running
        // window adds a percentage in front of it and that the end of a run removes it.
        main.setWindowTitle(QLatin1String(ProductCaption));
    }
    // Puts the run's state back to a default-constructed TRunState, undoing the Converting flag,
    // counters and abort requests a test set.
    void TearDown() override { run.State() = TRunState(); }
    // A run in progress on file 2 of 3 with a probed total of 600 frames.
    void FakeRunningState()
    {
        TRunState &s = run.State();
        s.Converting = true;
        s.RunFileNo = 2;
        s.RunFileCount = 3;
        // The probed frame total is what the status line's "~600" and the percentage divide by:
        // frame 150 of 600 gives 25 %.
        s.CurrentFileInfo.VideoStreams[0].Frames = 600;
    }
    // The run's time left as it is when file fileNo of a batch with these durations begins.
    void FakeBatch(const QList<qint64> &durationsMs, int fileNo)
    {
        // The time left is rebuilt for the number of durations given, so a batch of three files
        // gets three slots before any duration is set.
        TBatchTimeLeft &left = run.TimeLeft();
        left = TBatchTimeLeft(durationsMs.size());
        // SetDuration takes file numbers from 1, so list index i goes to file i + 1.
        for (int i = 0; i < durationsMs.size(); ++i)
            left.SetDuration(i + 1, durationsMs[i]);
        // Start is called before FileStarts(fileNo), so the batch clock is already running when
        // the file's start is recorded.
        left.Start();
        left.FileStarts(fileNo);
    }

    // A new directory for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir appDir;
    // This is the parent of every window under test, and its title is the one the progress window
    // prefixes with the percentage.
    QWidget main;
    // The windows under test are built on this run; AddEncoderLine on it is how the tests drive
    // them.
    LineFedRun run;
};

// A version banner line that the output box is expected to leave out.
const QString Banner = QStringLiteral("  libavcodec     59. 37.100 / 59. 37.100");
// A progress line at frame 150, 25 fps and 6 s. Against 600 probed frames that is 25 %, and
// against a 24 s duration it is also a quarter.
const QString Progress150 =
    QStringLiteral("frame=  150 fps= 25 q=2.0 size=     120kB time=00:00:06.00 bitrate= 163.8kbits/s speed=1.0x");

}   // namespace

TEST_F(ProgressWindowTest, DesignDefaultsAndSettingsFile)
{
    // No settings file has been written yet, so the window comes up with its designed defaults.
    TFormProgress p(run, &main);
    EXPECT_FALSE(part<QCheckBox>(p, "chHideEncoderOutput")->isChecked());
    EXPECT_TRUE(part<QCheckBox>(p, "chCloseAfterConversion")->isChecked());
    EXPECT_EQ(p.minimumSize(), QSize(600, 300));
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Conversion"));
    EXPECT_EQ(part<QPushButton>(p, "btnAbort")->text(), QStringLiteral("Close"));
    EXPECT_EQ(part<QCheckBox>(p, "chHideEncoderOutput")->text(), QStringLiteral("Don't show encoder output"));
    EXPECT_TRUE(part<QPlainTextEdit>(p, "me")->isReadOnly());

    // The window reads the [PROGRESS] section when it is built, so a second window is needed to
    // see the written values; the file uses CRLF line ends.
    ASSERT_TRUE(testsupport::writeFile(
        AppParams.IniName,
        "[PROGRESS]\r\nDontShowEncoderOutput=1\r\nWidth=800\r\nHeight=450\r\nCloseAfterConversion=0\r\n"));
    TFormProgress q(run, &main);
    EXPECT_TRUE(part<QCheckBox>(q, "chHideEncoderOutput")->isChecked());
    EXPECT_FALSE(part<QCheckBox>(q, "chCloseAfterConversion")->isChecked());
    EXPECT_EQ(q.size(), QSize(800, 450));
    // Settings() gives back the values the window now holds, here the ones read from the file.
    const TProgressSettings s = q.Settings();
    EXPECT_TRUE(s.DontShowEncoderOutput);
    EXPECT_FALSE(s.CloseAfterConversion);
    EXPECT_EQ(s.Width, 800);
}

TEST_F(ProgressWindowTest, EncoderLinesMoveStatusBarCaptionsAndOutput)
{
    TFormProgress p(run, &main);
    // Outside a run nothing moves.
    run.State().CurrentFileInfo.VideoStreams[0].Frames = 150;
    // Converting is still false, so even a progress line with a known frame total leaves the
    // titles and the status untouched.
    run.AddEncoderLine(Progress150);
    EXPECT_EQ(main.windowTitle(), QLatin1String(ProductCaption));
    EXPECT_TRUE(part<QLabel>(p, "lblStatus")->text().isEmpty());

    FakeRunningState();
    // The output is cleared first so that the box holds only this test's lines.
    run.State().ClearEncoderOutput();
    run.AddEncoderLine(Banner);
    run.AddEncoderLine(Progress150);
    // Traced: file 2 of 3, fps=25, and frame=150 against ~600 probed frames, which gives 150 / 600
    // = 25 %.
    EXPECT_EQ(part<QLabel>(p, "lblStatus")->text(),
              QStringLiteral(
                  "Converting file: 2 / 3  ::::  Speed: 25 frames/sec  ::::  Frame: 150 / ~600  ::::  Complete: 25 %"));
    EXPECT_EQ(part<TLevelProgressBar>(p, "pbFile")->value(), 25);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Progress: 25%"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("25% ") + QLatin1String(ProductCaption));
    // The box is refreshed on a timer; FlushOutput forces the refresh so the text can be read at
    // once.
    p.FlushOutput();
    EXPECT_EQ(part<QPlainTextEdit>(p, "me")->toPlainText(), Progress150);   // the banner was filtered out

    // Hidden output: the waiting text until the closing summary arrives.
    part<QCheckBox>(p, "chHideEncoderOutput")->setChecked(true);
    run.State().ClearEncoderOutput();
    run.AddEncoderLine(Banner);
    run.AddEncoderLine(Progress150);
    // While output is hidden, the box holds only the waiting text, even without a flush.
    EXPECT_EQ(part<QPlainTextEdit>(p, "me")->toPlainText(), QStringLiteral("Please wait..."));
    run.AddEncoderLine(QStringLiteral("video:46kB audio:16kB global headers:0kB muxing overhead: 2%"));
    // The summary line ends the hiding. After a flush the box shows the kept progress line and the
    // summary, still without the banner.
    p.FlushOutput();
    EXPECT_EQ(part<QPlainTextEdit>(p, "me")->toPlainText(),
              Progress150 + QStringLiteral("\nvideo:46kB audio:16kB global headers:0kB muxing overhead: 2%"));

    // Audio-only output hides the bar; the status shows only the counter.
    p.RunStarting(true);
    // RunStarting(true) hides the bar and its label before any line arrives.
    EXPECT_TRUE(part<TLevelProgressBar>(p, "pbFile")->isHidden());
    EXPECT_TRUE(part<QLabel>(p, "lblProgress")->isHidden());
    // With AudioOnlyOutput set, the next line drops the speed, frame and percentage parts from the
    // status.
    run.State().AudioOnlyOutput = true;
    run.AddEncoderLine(Progress150);
    EXPECT_EQ(part<QLabel>(p, "lblStatus")->text(), QStringLiteral("Converting file: 2 / 3"));
}

TEST_F(ProgressWindowTest, TimeLeftOfTheFileAndTheBatchInTheWindowAndItsCaption)
{
    TFormProgress p(run, &main);
    FakeRunningState();
    // 6 s done of 24 s is a quarter, the same as frame 150 of 600.
    run.State().CurrentFileInfo.Duration = 24000;   // 6 s of 24: a quarter
    // BatchStarting takes the number of jobs; with 1 the window keeps its single-file layout.
    p.BatchStarting(1);
    // File 2 of three starts, and the middle file's duration is 0.
    FakeBatch({24000, 0, 24000}, 2);
    run.AddEncoderLine(Progress150);
    // The batch's figure waits for the run's first two seconds: "?" until then.
    const QRegularExpression timeLeft(QStringLiteral("^this file \\d+:\\d\\d · all files (\\d+:\\d\\d|\\?)$"));
    EXPECT_TRUE(timeLeft.match(part<QLabel>(p, "lblTimeLeft")->text()).hasMatch())
        << part<QLabel>(p, "lblTimeLeft")->text().toStdString();
    EXPECT_EQ(part<QLabel>(p, "lblTimeLeftDesc")->text(), QStringLiteral("Time left:"));
    // The window title repeats the label text after the percentage, joined by " · ".
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Progress: 25% · Time left: ") + part<QLabel>(p, "lblTimeLeft")->text());

    // A run of one file names no batch.
    run.State().RunFileCount = 1;
    FakeBatch({24000}, 1);
    // With a single file, the label names only this file and has no "all files" part.
    run.State().RunFileNo = 1;
    run.AddEncoderLine(Progress150);
    EXPECT_TRUE(part<QLabel>(p, "lblTimeLeft")->text().startsWith(QStringLiteral("this file ")))
        << part<QLabel>(p, "lblTimeLeft")->text().toStdString();
    EXPECT_FALSE(part<QLabel>(p, "lblTimeLeft")->text().contains(QStringLiteral("all files")));

    // The end of the run takes the time left away.
    TRunSummary summary;
    summary.NormalEnd = true;
    // A normal end clears the time left and returns the window title to the plain caption, with no
    // percentage.
    p.RunFinished(summary, false);
    EXPECT_TRUE(part<QLabel>(p, "lblTimeLeft")->text().isEmpty());
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Conversion"));
}

// The box follows the output by its changes, at most every OutputRefreshMs: whatever the
// lines do (new entries, updates in place, noise over an update, a new pass), it ends up
// showing what the run keeps.
TEST_F(ProgressWindowTest, OutputBoxAppendsAndRefreshesOnATimer)
{
    TFormProgress p(run, &main);
    FakeRunningState();
    // Each line is paired with whether it replaces the previous line in place. The noise line
    // replaces the update before it, and the next update starts a new entry.
    const QList<std::pair<QString, bool>> lines = {
        {QStringLiteral("Input #0"), false},
        {QStringLiteral("frame=  1 fps=0"), false},
        {QStringLiteral("frame=  2 fps=0"), true},
        {QStringLiteral("Past duration 0.9 too large"), true},   // noise over the update: it goes
        {QStringLiteral("[h264 @ 0x1] error while decoding"), false},
        {QStringLiteral("frame=  3 fps=0"), false},
        {QStringLiteral("frame=  4 fps=0"), true},
    };
    // The box must equal the run's kept lines as JoinOutputLines joins them, whatever mix of
    // appends and replacements led there.
    auto expectBoxShowsTheOutput = [&](const char *when) {
        EXPECT_EQ(part<QPlainTextEdit>(p, "me")->toPlainText(), JoinOutputLines(run.State().EncoderOutput.Lines()))
            << when;
    };
    // The second pass clears the output and feeds the same lines again, so the box must start over
    // rather than append to the first pass.
    for (int pass = 0; pass < 2; ++pass) {
        run.State().ClearEncoderOutput();
        for (const auto &[line, replaces] : lines) {
            run.AddEncoderLine(line, replaces);
            // The box is flushed after every line, so each intermediate state is checked, not only
            // the last one.
            p.FlushOutput();
            expectBoxShowsTheOutput(qPrintable(line));
        }
    }
    // A burst of lines reaches the box on the next refresh, not line by line.
    const QString before = part<QPlainTextEdit>(p, "me")->toPlainText();
    // Without a flush, 500 lines added in one go leave the box as it was.
    for (int i = 0; i < 500; ++i)
        run.AddEncoderLine(QStringLiteral("[h264 @ 0x1] error %1").arg(i));
    EXPECT_EQ(part<QPlainTextEdit>(p, "me")->toPlainText(), before);
    // Waiting three refresh periods gives the timer room to fire at least once.
    QTest::qWait(TFormProgress::OutputRefreshMs * 3);
    expectBoxShowsTheOutput("after the refresh");
    // A flood (more lines than the output keeps) starts the box over from the kept output,
    // and the lines after it are appended again.
    for (int i = 0; i < 3 * TFormProgress::FloodLines; ++i)
        run.AddEncoderLine(QStringLiteral("[h264 @ 0x1] flood %1").arg(i));
    // 3 × FloodLines is more than the output keeps, so the box has to be rebuilt from the kept
    // lines instead of being appended to.
    p.FlushOutput();
    expectBoxShowsTheOutput("after a flood");
    run.AddEncoderLine(QStringLiteral("frame=  5 fps=0"));
    // An update that replaces the line added just before it, after the flood.
    run.AddEncoderLine(QStringLiteral("frame=  6 fps=0"), true);
    p.FlushOutput();
    // The kept output's count of dropped lines moves on; the box goes on from where it was.
    const QStringList box = part<QPlainTextEdit>(p, "me")->toPlainText().split(QLatin1Char('\n'));
    const QStringList kept = run.State().EncoderOutput.Lines();
    // Only the last 1000 lines are compared, and the tail must match line for line.
    EXPECT_EQ(box.mid(box.size() - 1000), kept.mid(kept.size() - 1000));
    // The replacing line is the last one shown, so the in-place update reached the box.
    EXPECT_EQ(box.last(), QStringLiteral("frame=  6 fps=0"));
}

TEST_F(ProgressWindowTest, ResultColoursAndEndOfRun)
{
    TFormProgress p(run, &main);
    // The window is shown so that isVisible can reveal whether the end of the run closes it.
    p.show();
    // An error result paints the status in ColorError from SetUp and fills the bar to 100.
    p.ShowResult(QStringLiteral("Error (1)"), TStatusColor::Error, true);
    EXPECT_EQ(part<QLabel>(p, "lblStatus")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(part<TLevelProgressBar>(p, "pbFile")->value(), 100);
    // Starting a file puts the status colour back to the window's own text colour.
    p.FileStarting(QStringLiteral("/v/b.3gp"));
    EXPECT_EQ(part<QLabel>(p, "lblInputFile")->text(), QStringLiteral("/v/b.3gp"));
    EXPECT_EQ(part<QLabel>(p, "lblStatus")->palette().color(QPalette::WindowText),
              p.palette().color(QPalette::WindowText));
    p.ShowResult(QStringLiteral("Done"), TStatusColor::OK, true);
    // An OK result uses ColorOK, which SetUp sets to (0, 0, 255).
    EXPECT_EQ(part<QLabel>(p, "lblStatus")->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    TRunSummary summary;
    summary.NormalEnd = true;
    // A normal end leaves the button reading Close and puts the parent's caption back without a
    // percentage.
    p.RunFinished(summary, false);
    EXPECT_EQ(part<QPushButton>(p, "btnAbort")->text(), QStringLiteral("Close"));
    EXPECT_EQ(main.windowTitle(), QLatin1String(ProductCaption));
    EXPECT_FALSE(p.isVisible());   // "Close after conversion" is checked
}

TEST_F(ProgressWindowTest, CloseBoxAbortsDuringARunAndOnlyHidesOtherwise)
{
    TFormProgress p(run, &main);
    p.show();
    // Outside a run, closing only hides the window and requests no abort.
    p.close();
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(run.State().AbortRequested);

    FakeRunningState();
    // RunStarting(false) turns the button into Abort; with Converting set, the close box now
    // requests the abort.
    p.RunStarting(false);
    EXPECT_EQ(part<QPushButton>(p, "btnAbort")->text(), QStringLiteral("Abort"));
    p.show();
    p.close();
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(run.State().AbortRequested);
    part<QPushButton>(p, "btnAbort")->click();   // a second press changes nothing
    EXPECT_TRUE(run.State().AbortRequested);
    // Repeating the request does not turn it into a forced abort.
    EXPECT_FALSE(run.State().ForceAbort);
}

TEST_F(ProgressWindowTest, BarShowsTheThreeColourLevels)
{
    TLevelProgressBar bar;
    // At 202 × 20 with no text, the pixels sampled below fall in the part filled up to 95 and in
    // the empty part beyond it.
    bar.resize(202, 20);
    bar.setTextVisible(false);
    bar.setValue(95);
    // grab renders the widget into a pixmap even though the bar is never shown.
    const QImage image = bar.grab().toImage();
    const int y = 10;
    // A pixel belongs to a level when each channel lies between the level's From and To values,
    // with one step of slack for rounding.
    auto between = [](const QColor &c, const TLevelProgressBar::Level &l) {
        auto in = [](int v, int a, int b) { return v >= qMin(a, b) - 1 && v <= qMax(a, b) + 1; };
        return in(c.red(), l.From.red(), l.To.red()) && in(c.green(), l.From.green(), l.To.green())
               && in(c.blue(), l.From.blue(), l.To.blue());
    };
    // x = 40, 160 and 186 fall in the first, second and third levels of the filled part.
    EXPECT_TRUE(between(image.pixelColor(40, y), TLevelProgressBar::Levels[0]));
    EXPECT_TRUE(between(image.pixelColor(160, y), TLevelProgressBar::Levels[1]));
    EXPECT_TRUE(between(image.pixelColor(186, y), TLevelProgressBar::Levels[2]));
    // x = 197 lies past the fill at 95 and x = 0 is at the edge; both are compared against exact
    // colours.
    EXPECT_EQ(image.pixelColor(197, y), QColor(247, 247, 247));
    EXPECT_EQ(image.pixelColor(0, y), QColor(157, 175, 152));
}

TEST_F(ProgressWindowTest, ErrorWindowShowsClearsAndSaves)
{
    TErrorLog log;
    // Entries added to the log appear in the box with no further call on the window.
    TFormErrors w(log, &main);
    auto *box = testsupport::part<QPlainTextEdit>(w, "me");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Errors"));
    EXPECT_EQ(w.minimumSize(), QSize(400, 200));
    // The caller increments ErrorCount and passes it as the entry number, here 1.
    log.AddErrorEntry(EncoderFailureText(1, QStringLiteral("Conversion failed!")), QStringLiteral("/v/a.3gp"),
                      QStringLiteral("/v/a.avi"), ++log.ErrorCount);
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("Error # 1\n----------\nDate & Time: ")));
    EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("ExitCode: 1\nConversion failed!\n---")));

    // Clearing empties the box but leaves ErrorCount at 1, so the next entry is numbered 2.
    testsupport::part<QPushButton>(w, "btnClearLog")->click();
    EXPECT_TRUE(box->toPlainText().isEmpty());
    EXPECT_EQ(log.ErrorCount, 1);
    log.AddErrorEntry(QStringLiteral("x"), QStringLiteral("in"), QStringLiteral("out"), ++log.ErrorCount);
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("Error # 2")));

    // The save dialog proposes the program directory and asks before replacing a file.
    std::unique_ptr<QFileDialog> dlg = w.MakeSaveDialog();
    EXPECT_EQ(dlg->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dlg->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dlg->defaultSuffix(), QStringLiteral("log"));
    EXPECT_EQ(QDir(dlg->directory()).absolutePath(), QDir(AppDir()).absolutePath());
    EXPECT_EQ(dlg->selectedFiles().value(0), AppDir() + QStringLiteral("/Tavrin_Errors.log"));

    // SaveLogTo writes the box's text, so a line typed into the box is saved after the entry,
    // ending with a newline.
    box->appendPlainText(QStringLiteral("typed by the user"));
    const QString file = appDir.filePath(QStringLiteral("saved.log"));
    ASSERT_TRUE(w.SaveLogTo(file));
    const QString saved = QString::fromUtf8(testsupport::readFile(file));
    EXPECT_TRUE(saved.startsWith(QStringLiteral("Error # 2\n")));
    EXPECT_TRUE(saved.endsWith(QStringLiteral("typed by the user\n")));

    // RecordingMessages catches message boxes instead of showing them and records their kinds.
    testsupport::RecordingMessages boxes;
    // A path inside a missing folder fails with one error message, and the box keeps its text.
    EXPECT_FALSE(w.SaveLogTo(appDir.filePath(QStringLiteral("no/such/dir/e.log"))));
    EXPECT_EQ(boxes.kinds, QList<TMessageKind>{TMessageKind::Error});
    EXPECT_FALSE(box->toPlainText().isEmpty());

    w.show();
    w.activateWindow();
    // Escape reaches the window only once it is active; the test fails if it never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// Two jobs: a row for each running job, a labelled batch row; the status line and the titles
// follow the batch and never go back, whichever job printed last; idle rows are hidden.
TEST_F(ProgressWindowTest, TwoJobsShowARowEachAndTheBatchLeads)
{
    TFormProgress p(run, &main);
    p.show();
    run.State().Converting = true;
    run.State().RunFileCount = 4;
    // A run of four files with two jobs at a time. File 2 starts after file 1, so the batch time
    // left has both files running.
    p.RunStarting(false);
    p.BatchStarting(2);
    FakeBatch({10000, 10000, 10000, 10000}, 1);
    run.TimeLeft().FileStarts(2);
    // Before any job reports, the job rows, the single-file label and the file bar are all hidden.
    EXPECT_FALSE(part<QLabel>(p, "lblJob0")->isVisible());
    EXPECT_FALSE(part<QLabel>(p, "lblInputFile")->isVisible());
    EXPECT_FALSE(part<TLevelProgressBar>(p, "pbFile")->isVisible());
    EXPECT_TRUE(part<QLabel>(p, "lblBatch")->text().startsWith(QStringLiteral("All files: 0 / 4 done")))
        << part<QLabel>(p, "lblBatch")->text().toStdString();

    // Row 0 gets file 1 at 30 % and 25 fps, and row 1 gets file 2 at 40 % and 20 fps.
    p.JobProgress(0, 1, QStringLiteral("/v/a.3gp"), 30, QStringLiteral("25"));
    p.JobProgress(1, 2, QStringLiteral("/v/b.3gp"), 40, QStringLiteral("20"));
    // The status line and the titles take the batch's 35 %, not either job's figure.
    p.BatchProgress(35);
    EXPECT_TRUE(part<QLabel>(p, "lblJob0")->isVisible());
    EXPECT_TRUE(part<QLabel>(p, "lblJob0")->text().startsWith(QStringLiteral("1 / 4  a.3gp  ·  30 %  ·  25 fps")))
        << part<QLabel>(p, "lblJob0")->text().toStdString();
    EXPECT_TRUE(part<QLabel>(p, "lblJob1")->text().startsWith(QStringLiteral("2 / 4  b.3gp  ·  40 %  ·  20 fps")));
    EXPECT_EQ(part<QLabel>(p, "lblStatus")->text(), QStringLiteral("Converting file: 2 / 4  ::::  Complete: 35 %"));
    EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("35% "))) << main.windowTitle().toStdString();
    EXPECT_TRUE(p.windowTitle().startsWith(QStringLiteral("Progress: 35% · Time left: ")));

    // A job that moves less, and one that finished: nothing goes back, the idle row hides.
    p.BatchProgress(30);
    p.JobProgress(0, 1, QStringLiteral("/v/a.3gp"), -1, QString());
    TRowResult done;
    done.FileNo = 1;
    done.Text = QStringLiteral("Done");
    // Ending file 1 hides its row and counts it as done in the batch label, while the batch
    // percentage stays at 35.
    p.FileEnded(done);
    EXPECT_FALSE(part<QLabel>(p, "lblJob0")->isVisible());
    EXPECT_TRUE(part<QLabel>(p, "lblJob1")->isVisible());
    EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("35% ")));
    EXPECT_TRUE(part<QLabel>(p, "lblBatch")->text().startsWith(QStringLiteral("All files: 1 / 4 done  ·  35 %")))
        << part<QLabel>(p, "lblBatch")->text().toStdString();

    // One job again: the window looks as it always did.
    p.BatchStarting(1);
    EXPECT_FALSE(part<QWidget>(p, "pnJobs")->isVisible());
    EXPECT_TRUE(part<QLabel>(p, "lblInputFile")->isVisible());
}
