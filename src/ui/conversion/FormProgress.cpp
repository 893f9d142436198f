/*
 * Shows one conversion run in a window. It holds the encoder output box, and either a single-file
 * panel or a jobs panel, chosen by the job count given to BatchStarting. It also has status and
 * time-left labels, and a summary row with buttons that appears once the run ends. Encoder lines
 * reach conev through the run's encoderLineRead signal; while the run converts, conev updates the
 * labels, titles and output box. File and job events arrive through the public methods. SetLang
 * rebuilds the texts on each language change, and the two checkboxes and the window size come from
 * the INI file when the window is built.
 */
#include "ui/conversion/FormProgress.h"

#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/app/IniDocument.h"
#include "core/conversion/RunTally.h"
#include "core/lang/AppStrings.h"
#include "core/platform/Platform.h"
#include "ui/conversion/JobsPanel.h"
#include "ui/conversion/SingleJobPanel.h"
#include "ui/kit/AuxWindowLook.h"
#include "ui/kit/LanguageChange.h"
#include "ui/kit/PartNames.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int DesignWidth = 774;
constexpr int DesignHeight = 383;
}   // namespace

// Swaps the lowest and third bytes, turning a colour kept with red in the lowest byte into the
// 0xRRGGBB order QColor::fromRgb reads. Example: 0x0000FF becomes 0xFF0000. The top byte is
// dropped.
quint32 ColorToRgb(quint32 c)
{
    return ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff);
}

TFormProgress::TFormProgress(TConversionRun &run, QWidget *mainWindow)
    : QWidget(mainWindow, AuxWindowFlags), m_run(run), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FormProgress"));
    setMinimumSize(600, 300);
    resize(DesignWidth, DesignHeight);

    auto *pnTop = new QWidget(this);
    lblEncoderOutput = new QLabel(pnTop);
    chHideEncoderOutput = new QCheckBox(pnTop);
    chCloseAfterConversion = new QCheckBox(pnTop);
    // Stays checked unless LoadSettings reads otherwise from the INI file.
    chCloseAfterConversion->setChecked(true);
    auto *top = new QHBoxLayout(pnTop);
    top->setContentsMargins(8, 6, 8, 4);
    top->addWidget(lblEncoderOutput);
    top->addStretch();
    top->addWidget(chHideEncoderOutput);
    top->addSpacing(12);
    top->addWidget(chCloseAfterConversion);

    m_box = new TEncoderOutputBox(m_run, this);
    m_jobsPanel = new TJobsPanel(m_run, this);
    // Hidden until BatchStarting is told of more than one job.
    m_jobsPanel->hide();

    auto *pnBottom = new QWidget(this);
    lblStatusDesc = new QLabel(pnBottom);
    lblStatus = new QLabel(pnBottom);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblTimeLeftDesc = new QLabel(pnBottom);
    lblTimeLeft = new QLabel(pnBottom);
    m_single = new TSingleJobPanel(pnBottom);
    actAbort = new QAction(this);
    btnAbort = new QPushButton(pnBottom);
    connect(btnAbort, &QPushButton::clicked, actAbort, &QAction::trigger);
    connect(actAbort, &QAction::triggered, this, &TFormProgress::actAbortExecute);

    // Row 2 holds the single-file panel across two columns, with the abort button in the third.
    // Row 3, the summary, spans all three columns and stays hidden until a run finishes.
    auto *grid = m_bottomGrid = new QGridLayout(pnBottom);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setColumnStretch(1, 1);
    grid->addWidget(lblStatusDesc, 0, 0);
    grid->addWidget(lblStatus, 0, 1, 1, 2);
    grid->addWidget(lblTimeLeftDesc, 1, 0);
    grid->addWidget(lblTimeLeft, 1, 1, 1, 2);
    grid->addWidget(m_single, 2, 0, 1, 2);
    grid->addWidget(btnAbort, 2, 2, Qt::AlignBottom);

    pnSummary = new QWidget(pnBottom);
    lblSummary = new QLabel(pnSummary);
    QFont bold = lblSummary->font();
    bold.setBold(true);
    lblSummary->setFont(bold);
    lblSummary->setWordWrap(true);
    lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnOpenOutputFolder = new QPushButton(pnSummary);
    btnShowErrors = new QPushButton(pnSummary);
    auto *summary = new QHBoxLayout(pnSummary);
    summary->setContentsMargins(0, 4, 0, 0);
    summary->addWidget(lblSummary, 1);
    summary->addWidget(btnOpenOutputFolder);
    summary->addWidget(btnShowErrors);
    grid->addWidget(pnSummary, 3, 0, 1, 3);
    pnSummary->hide();
    // m_outputFile is read at click time, so the button opens the folder of the last finished run.
    connect(btnOpenOutputFolder, &QPushButton::clicked, this,
            [this] { ExploreFile(QFileInfo(m_outputFile).absolutePath(), m_outputFile); });
    connect(btnShowErrors, &QPushButton::clicked, this, &TFormProgress::showErrorsRequested);

    NameParts({{lblEncoderOutput, "lblEncoderOutput"},
               {chHideEncoderOutput, "chHideEncoderOutput"},
               {chCloseAfterConversion, "chCloseAfterConversion"},
               {lblStatusDesc, "lblStatusDesc"},
               {lblStatus, "lblStatus"},
               {lblTimeLeftDesc, "lblTimeLeftDesc"},
               {lblTimeLeft, "lblTimeLeft"},
               {btnAbort, "btnAbort"},
               {actAbort, "actAbort"},
               {pnSummary, "pnSummary"},
               {lblSummary, "lblSummary"},
               {btnOpenOutputFolder, "btnOpenOutputFolder"},
               {btnShowErrors, "btnShowErrors"}});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnTop);
    layout->addWidget(m_box, 1);
    layout->addWidget(m_jobsPanel);
    layout->addWidget(pnBottom);

    LoadSettings(AppParams.IniName);
    SetLang();
    FollowLanguage(this, [this] { SetLang(); });
    CentreOnFirstShow(this, mainWindow);
    // Connected last, once every part that conev touches exists.
    connect(&m_run, &TConversionRun::encoderLineRead, this, &TFormProgress::conev);
}

void TFormProgress::LoadSettings(const QString &iniName)
{
    // Without an INI file, the defaults set in the constructor stay.
    if (iniName.isEmpty() || !QFileInfo(iniName).isFile())
        return;
    // The window's present values are passed to ReadProgressSettings along with the document.
    const TProgressSettings s = ReadProgressSettings(IniDocument::fromFile(iniName), Settings());
    chHideEncoderOutput->setChecked(s.DontShowEncoderOutput);
    chCloseAfterConversion->setChecked(s.CloseAfterConversion);
    // A stored size below the 600 by 300 minimum is raised to it; for example, 500x250 becomes
    // 600x300.
    resize(qMax(s.Width, minimumWidth()), qMax(s.Height, minimumHeight()));
}

TProgressSettings TFormProgress::Settings() const
{
    TProgressSettings s;
    s.DontShowEncoderOutput = chHideEncoderOutput->isChecked();
    s.CloseAfterConversion = chCloseAfterConversion->isChecked();
    s.Left = x();
    s.Top = y();
    s.Width = width();
    s.Height = height();
    return s;
}

void TFormProgress::SetLang()
{
    // The cached texts were built in the old language and must be made again.
    m_texts.Forget();
    m_timeLeftText.Forget();
    const TProgressModuleStrings &t = AppStrings().Progress;
    // During a run the caption carries the progress, so it is left for conev and showBatch to set.
    if (!m_run.State().Converting)
        setWindowTitle(t.Caption);
    lblEncoderOutput->setText(t.lblEncoderOutput);
    lblStatusDesc->setText(t.lblStatus);
    lblTimeLeftDesc->setText(t.lblTimeLeft);
    btnOpenOutputFolder->setText(t.btnOpenOutputFolder);
    btnShowErrors->setText(t.btnShowErrors);
    chHideEncoderOutput->setText(t.chHideEncoderOutput);
    chCloseAfterConversion->setText(t.chCloseAfterConversion);
    // One button aborts a running conversion and otherwise closes the window.
    const QString abort = m_run.State().Converting ? t.btnAbort : AppStrings().Main.Close;
    btnAbort->setText(abort);
    actAbort->setText(abort);
    // The panel's rows sit between the window's own; one label column for all of them.
    m_single->SetLang();
    // The widest of the panel's labels and the two status labels sets both the grid's first column
    // and the panel's label column, so every row lines up.
    const int labels =
        std::max({m_single->LabelWidth(), lblStatusDesc->sizeHint().width(), lblTimeLeftDesc->sizeHint().width()});
    m_bottomGrid->setColumnMinimumWidth(0, labels);
    m_single->AlignLabels(labels);
}

void TFormProgress::conev(const QString &, const TRunState &s)
{
    // Lines read after the run has stopped converting are ignored.
    if (!m_run.State().Converting)
        return;
    const TProgressView view = EncoderLineView(s, chHideEncoderOutput->isChecked(), s.LastChange);
    // With parallel jobs, the status and time left come from showBatch on job events, not from
    // single lines.
    if (m_jobs > 1) {
        // The jobs' rows and the batch row follow the run's job events; the box shows output.
        if (view.Changed)
            m_box->Follow(view);
        return;
    }
    // The time left follows every file's lines, whether the display moves or not.
    const TBatchTimeLeft &left = m_run.TimeLeft();
    QString timeLeft;
    // No time left is shown before a file has started timing, or for audio-only output. In a
    // one-file run the batch remainder is left out: RunFileCount 1 passes std::nullopt.
    if (left.FileStarted(s.RunFileNo) && !s.AudioOnlyOutput) {
        const bool batch = s.RunFileCount > 1;
        timeLeft = m_timeLeftText.For(left.FileRemainingMs(s.RunFileNo),
                                      batch ? std::optional(left.RemainingMs()) : std::nullopt);
        lblTimeLeft->setText(timeLeft);
    }
    if (!view.Changed)
        return;
    // A negative bar position leaves the bar where it is.
    if (view.BarPosition >= 0)
        m_single->SetBar(view.BarPosition);
    const TProgressTexts &texts = m_texts.For(s, view.Percent);
    lblStatus->setText(texts.Status);
    // At 0 percent the titles are left as they are. Above that, they carry the progress, followed
    // by the time left after a middle dot when it is known.
    if (view.Percent > 0) {
        setAppTitle(texts.AppTitle);
        setWindowTitle(timeLeft.isEmpty() ? texts.Caption
                                          : texts.Caption + QStringLiteral(" · ") + AppStrings().Progress.lblTimeLeft
                                                + QLatin1Char(' ') + timeLeft);
    }
    // The box gets the same view and itself chooses between showing output and the wait text.
    m_box->Follow(view);
}

void TFormProgress::FlushOutput()
{
    // Applies the box's pending output changes now rather than at the next timer tick.
    m_box->Flush();
}

void TFormProgress::ClearRun()
{
    m_texts.Forget();
    m_single->Clear();
    for (QLabel *l : {lblStatus, lblTimeLeft, lblSummary})
        l->clear();
    setStatusColor(TStatusColor::Normal);
    // An empty ShowText also marks the box as not showing output, so the next run's first line
    // reloads it in full.
    m_box->ShowText(QString());
    pnSummary->hide();
    m_outputFile.clear();
}

void TFormProgress::RunStarting(bool audioOnly)
{
    m_single->RunStarting(audioOnly);
    btnAbort->setText(AppStrings().Main.Abort);
    actAbort->setText(AppStrings().Main.Abort);
}

void TFormProgress::FileStarting(const QString &inputFile)
{
    m_single->FileStarting(inputFile);
    setStatusColor(TStatusColor::Normal);
}

void TFormProgress::FileAnalysing(const QString &outputFile)
{
    m_single->FileAnalysing(outputFile);
    // Status and box wait for the analysis; the next output line starts the box over.
    m_box->ShowText(QString());
    lblStatus->setText(AppStrings().Main.PleaseWait);
}

void TFormProgress::ShowResult(const QString &text, TStatusColor color, bool moveBarToEnd)
{
    // The bar moves to 100 only when asked, so skipped and aborted files keep its position.
    if (moveBarToEnd)
        m_single->SetBar(100);
    lblStatus->setText(text);
    setStatusColor(color);
}

void TFormProgress::FileEnded(const TRowResult &r)
{
    // With parallel jobs, one row's result is not shown on its own.
    if (m_jobs > 1) {
        // The batch row counts it; the summary at the end names what failed.
        m_jobsPanel->FileDone();
        showBatch();
        return;
    }
    // A skipped file shows its output file and its result in the normal colour, and the bar is not
    // moved.
    if (r.Skipped) {
        m_single->SetOutputFile(r.OutputFile);
        ShowResult(r.Text, TStatusColor::Normal, false);
        return;
    }
    // An aborted file keeps its bar where it stopped.
    ShowResult(r.Text, r.Color, !r.Aborted);
}

void TFormProgress::ShowOutput(const QStringList &lines)
{
    m_box->ShowText(JoinOutputLines(lines));
}

void TFormProgress::RunFinished(const TRunSummary &summary, bool batMode)
{
    // Only a normal end turns Abort into Close.
    if (summary.NormalEnd) {
        btnAbort->setText(AppStrings().Main.Close);
        actAbort->setText(AppStrings().Main.Close);
    }
    // The main window's title returns to the product caption after showing progress during the
    // run.
    setAppTitle(QLatin1String(ProductCaption));
    setWindowTitle(AppStrings().Progress.Caption);
    lblTimeLeft->clear();
    // The tally is computed even for a script, because the hide decision below needs it.
    const TRunTally tally = TallyRun(summary);
    if (!batMode) {
        // The status line says what the run did, not where its last file stood.
        lblStatus->setText(RunTallyText(tally));
        // ColorError when any file failed, otherwise ColorOK.
        setStatusColor(tally.Failed > 0 ? TStatusColor::Error : TStatusColor::OK);
        lblSummary->setText(RunTallyText(tally));
        m_outputFile = tally.OutputFile;
        // The folder button needs an output file; the errors button needs an error count above
        // zero.
        btnOpenOutputFolder->setEnabled(!m_outputFile.isEmpty());
        btnShowErrors->setEnabled(summary.ErrorCount > 0);
        pnSummary->show();
    }
    // A failure is never closed out of sight.
    if (chCloseAfterConversion->isChecked() && tally.Failed == 0)
        hide();
}

void TFormProgress::BatchStarting(int jobs)
{
    // conev and FileEnded read m_jobs to choose between the single-file and batch displays.
    m_jobs = jobs;
    m_jobsPanel->Start(jobs);
    // One file's input, output and bar would show whichever job moved last.
    m_jobsPanel->setVisible(jobs > 1);
    m_single->setVisible(jobs == 1);
    // The batch status is shown at once, not only after the first job event.
    if (jobs > 1)
        showBatch();
}

void TFormProgress::JobProgress(int slot, int fileNo, const QString &inputFile, qint32 percent, const QString &speed)
{
    m_jobsPanel->JobProgress(slot, fileNo, inputFile, percent, speed);
}

void TFormProgress::BatchProgress(qint32 percent)
{
    m_jobsPanel->BatchProgress(percent);
    showBatch();
}

void TFormProgress::showBatch()
{
    // The time left is set even after the run stops converting; the status and titles only while
    // it converts.
    const QString left = m_jobsPanel->BatchTimeLeftText();
    lblTimeLeft->setText(left);
    if (!m_run.State().Converting)
        return;
    const qint32 percent = m_jobsPanel->Percent();
    // A LastFileNo of 0, before any job has reported, shows as file 1 of RunFileCount.
    const TProgressTexts texts =
        BatchProgressTexts(std::max(1, m_jobsPanel->LastFileNo()), m_run.State().RunFileCount, percent);
    lblStatus->setText(texts.Status);
    if (percent > 0) {
        setAppTitle(texts.AppTitle);
        setWindowTitle(texts.Caption + QStringLiteral(" · ") + AppStrings().Progress.lblTimeLeft + QLatin1Char(' ')
                       + left);
    }
}

void TFormProgress::actAbortExecute()
{
    // When RequestAbort returns false, the button closes the window instead.
    if (!m_run.RequestAbort())
        close();
}

void TFormProgress::closeEvent(QCloseEvent *event)
{
    // Closing during a run first asks the run to abort.
    if (m_run.State().Converting)
        m_run.RequestAbort();
    event->accept();   // hidden, never destroyed
}

void TFormProgress::setStatusColor(TStatusColor color)
{
    QPalette pal = lblStatus->palette();
    // Normal uses the window's own text colour, so the theme's colour is kept.
    QColor c = palette().color(QPalette::WindowText);
    if (color == TStatusColor::OK)
        c = QColor::fromRgb(ColorToRgb(AppParams.ColorOK));
    else if (color == TStatusColor::Error)
        c = QColor::fromRgb(ColorToRgb(AppParams.ColorError));
    pal.setColor(QPalette::WindowText, c);
    lblStatus->setPalette(pal);
}

void TFormProgress::setAppTitle(const QString &title)
{
    // With no main window, the progress shows in this window's own title only.
    if (m_mainWindow)
        m_mainWindow->setWindowTitle(title);
}
