#include "ui/conversion/FormProgress.h"

#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/app/IniDocument.h"
#include "core/conversion/RunTally.h"
#include "core/lang/AppStrings.h"
#include "core/platform/Platform.h"
#include "ui/conversion/LevelProgressBar.h"
#include "ui/kit/AuxWindowLook.h"
#include "ui/kit/ReportWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
constexpr int DesignWidth = 774;
constexpr int DesignHeight = 383;
}   // namespace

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
    chCloseAfterConversion->setChecked(true);
    auto *top = new QHBoxLayout(pnTop);
    top->setContentsMargins(8, 6, 8, 4);
    top->addWidget(lblEncoderOutput);
    top->addStretch();
    top->addWidget(chHideEncoderOutput);
    top->addSpacing(12);
    top->addWidget(chCloseAfterConversion);

    me = MakeReportBox(this, TReportBoxKind::ReadOnlyNoWrap);
    me->setMaximumBlockCount(OutputBoxLines);
    QPalette pal = me->palette();
    pal.setColor(QPalette::Base, QColor(53, 53, 53));
    pal.setColor(QPalette::Text, QColor(218, 215, 205));
    me->setPalette(pal);

    auto *pnBottom = new QWidget(this);
    lblStatusDesc = new QLabel(pnBottom);
    lblStatus = new QLabel(pnBottom);
    lblInputFileDesc = new QLabel(pnBottom);
    lblInputFile = new QLabel(pnBottom);
    lblOutputFileDesc = new QLabel(pnBottom);
    lblOutputFile = new QLabel(pnBottom);
    QFont bold = lblOutputFile->font();
    bold.setBold(true);
    lblOutputFile->setFont(bold);
    lblTimeLeftDesc = new QLabel(pnBottom);
    lblTimeLeft = new QLabel(pnBottom);
    lblProgress = new QLabel(pnBottom);
    pbFile = new TLevelProgressBar(pnBottom);
    for (QLabel *l : {lblStatus, lblInputFile, lblOutputFile})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    actAbort = new QAction(this);
    btnAbort = new QPushButton(pnBottom);
    connect(btnAbort, &QPushButton::clicked, actAbort, &QAction::trigger);
    connect(actAbort, &QAction::triggered, this, &TFormProgress::actAbortExecute);

    auto *grid = new QGridLayout(pnBottom);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setColumnStretch(1, 1);
    grid->addWidget(lblStatusDesc, 0, 0);
    grid->addWidget(lblStatus, 0, 1, 1, 2);
    grid->addWidget(lblInputFileDesc, 1, 0);
    grid->addWidget(lblInputFile, 1, 1, 1, 2);
    grid->addWidget(lblOutputFileDesc, 2, 0);
    grid->addWidget(lblOutputFile, 2, 1, 1, 2);
    grid->addWidget(lblTimeLeftDesc, 3, 0);
    grid->addWidget(lblTimeLeft, 3, 1, 1, 2);
    grid->addWidget(lblProgress, 4, 0);
    grid->addWidget(pbFile, 4, 1);
    grid->addWidget(btnAbort, 4, 2);

    pnSummary = new QWidget(pnBottom);
    pnSummary->setObjectName(QStringLiteral("pnSummary"));
    lblSummary = new QLabel(pnSummary);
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
    grid->addWidget(pnSummary, 5, 0, 1, 3);
    pnSummary->hide();
    connect(btnOpenOutputFolder, &QPushButton::clicked, this,
            [this] { ExploreFile(QFileInfo(m_outputFile).absolutePath(), m_outputFile); });
    connect(btnShowErrors, &QPushButton::clicked, this, &TFormProgress::showErrorsRequested);

    pnJobs = new QWidget(this);
    pnJobs->setObjectName(QStringLiteral("pnJobs"));
    auto *jobsGrid = new QGridLayout(pnJobs);
    jobsGrid->setContentsMargins(8, 6, 8, 0);
    jobsGrid->setColumnStretch(1, 1);
    lblBatch = new QLabel(pnJobs);
    pbBatch = new TLevelProgressBar(pnJobs);
    pnJobs->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnTop);
    layout->addWidget(me, 1);
    layout->addWidget(pnJobs);
    layout->addWidget(pnBottom);

    LoadSettings(AppParams.IniName);
    SetLang();
    connect(&m_run, &TConversionRun::encoderLineRead, this, &TFormProgress::conev);
    m_outputRefresh.setSingleShot(true);
    m_outputRefresh.setInterval(OutputRefreshMs);
    connect(&m_outputRefresh, &QTimer::timeout, this, &TFormProgress::FlushOutput);
}

void TFormProgress::LoadSettings(const QString &iniName)
{
    if (iniName.isEmpty() || !QFileInfo(iniName).isFile())
        return;
    const TProgressSettings s = ReadProgressSettings(IniDocument::fromFile(iniName), Settings());
    chHideEncoderOutput->setChecked(s.DontShowEncoderOutput);
    chCloseAfterConversion->setChecked(s.CloseAfterConversion);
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
    m_texts.Forget();
    m_timeLeftText.Forget();
    const TProgressModuleStrings &t = AppStrings().Progress;
    if (!m_run.State().Converting)
        setWindowTitle(t.Caption);
    lblEncoderOutput->setText(t.lblEncoderOutput);
    lblStatusDesc->setText(t.lblStatus);
    lblInputFileDesc->setText(t.lblInputFile);
    lblOutputFileDesc->setText(t.lblOutputFile);
    lblTimeLeftDesc->setText(t.lblTimeLeft);
    lblProgress->setText(t.lblProgress);
    btnOpenOutputFolder->setText(t.btnOpenOutputFolder);
    btnShowErrors->setText(t.btnShowErrors);
    chHideEncoderOutput->setText(t.chHideEncoderOutput);
    chCloseAfterConversion->setText(t.chCloseAfterConversion);
    const QString abort = m_run.State().Converting ? t.btnAbort : AppStrings().Main.Close;
    btnAbort->setText(abort);
    actAbort->setText(abort);
}

void TFormProgress::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        SetLang();
    QWidget::changeEvent(event);
}

void TFormProgress::conev(const QString &, const TRunState &s)
{
    if (!m_run.State().Converting)
        return;
    const TProgressView view = EncoderLineView(s, chHideEncoderOutput->isChecked(), s.LastChange);
    if (m_jobs > 1) {
        // The jobs' rows and the batch row follow the run's job events; the box shows output.
        if (view.Changed)
            followOutput(view);
        return;
    }
    // The time left follows every file's lines, whether the display moves or not.
    const TBatchTimeLeft &left = m_run.TimeLeft();
    QString timeLeft;
    if (left.FileStarted(s.RunFileNo) && !s.AudioOnlyOutput) {
        const bool batch = s.RunFileCount > 1;
        timeLeft = m_timeLeftText.For(left.FileRemainingMs(s.RunFileNo),
                                      batch ? std::optional(left.RemainingMs()) : std::nullopt);
        lblTimeLeft->setText(timeLeft);
    }
    if (!view.Changed)
        return;
    if (view.BarPosition >= 0)
        pbFile->setValue(view.BarPosition);
    const TProgressTexts &texts = m_texts.For(s, view.Percent);
    lblStatus->setText(texts.Status);
    if (view.Percent > 0) {
        setAppTitle(texts.AppTitle);
        setWindowTitle(timeLeft.isEmpty() ? texts.Caption
                                          : texts.Caption + QStringLiteral(" · ") + AppStrings().Progress.lblTimeLeft
                                                + QLatin1Char(' ') + timeLeft);
    }
    followOutput(view);
}

void TFormProgress::followOutput(const TProgressView &view)
{
    if (!view.ShowOutput) {
        m_pending.clear();
        m_resetOutput = false;
        if (m_boxShows != BoxShows::WaitText)
            setBoxText(AppStrings().Main.PleaseWait, BoxShows::WaitText);
        return;
    }
    if (m_boxShows != BoxShows::Output || view.Generation != m_generation) {
        m_generation = view.Generation;
        m_boxShows = BoxShows::Output;
        m_resetOutput = true;
        m_pending.clear();
    } else if (!m_resetOutput) {
        // Steps on a line not yet shown are merged into that line.
        const bool lastPendingIsNew = !m_pending.isEmpty() && m_pending.last().change == TOutputChange::Appended;
        switch (view.OutputChange) {
        case TOutputChange::None: break;
        case TOutputChange::Appended:
            m_pending.append({view.OutputChange, view.ChangedLine});
            // A flood: showing the kept output afresh costs less than laying out every line
            // and then trimming the box line by line.
            if (m_pending.size() > FloodLines) {
                m_pending.clear();
                m_resetOutput = true;
            }
            break;
        case TOutputChange::ReplacedLast:
            if (lastPendingIsNew)
                m_pending.last().line = view.ChangedLine;
            else
                m_pending.append({view.OutputChange, view.ChangedLine});
            break;
        case TOutputChange::RemovedLast:
            if (lastPendingIsNew)
                m_pending.removeLast();
            else
                m_pending.append({view.OutputChange, QString()});
            break;
        }
    }
    if (!m_outputRefresh.isActive() && (m_resetOutput || !m_pending.isEmpty()))
        m_outputRefresh.start();
}

void TFormProgress::FlushOutput()
{
    m_outputRefresh.stop();
    if (m_resetOutput) {
        m_resetOutput = false;
        m_pending.clear();
        me->setPlainText(JoinOutputLines(m_run.State().EncoderOutput.Lines()));
    }
    QStringList appended;
    auto appendNow = [&] {
        if (!appended.isEmpty())
            me->appendPlainText(appended.join(QLatin1Char('\n')));
        appended.clear();
    };
    for (const OutputStep &step : std::as_const(m_pending)) {
        if (step.change == TOutputChange::Appended) {
            appended << step.line;
            continue;
        }
        appendNow();
        QTextCursor last(me->document());
        last.movePosition(QTextCursor::End);
        last.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        if (step.change == TOutputChange::ReplacedLast) {
            last.insertText(step.line);
        } else {
            last.removeSelectedText();
            last.deletePreviousChar();   // the line break before it
        }
    }
    appendNow();
    m_pending.clear();
    me->verticalScrollBar()->setValue(me->verticalScrollBar()->maximum());
}

void TFormProgress::setBoxText(const QString &text, BoxShows shows)
{
    m_outputRefresh.stop();
    m_pending.clear();
    m_resetOutput = false;
    me->setPlainText(text);
    m_boxShows = shows;
}

void TFormProgress::ClearRun()
{
    m_texts.Forget();
    pbFile->setValue(0);
    for (QLabel *l : {lblStatus, lblInputFile, lblOutputFile, lblTimeLeft, lblSummary})
        l->clear();
    setStatusColor(TStatusColor::Normal);
    setBoxText(QString(), BoxShows::Unknown);
    pnSummary->hide();
    m_outputFile.clear();
}

void TFormProgress::RunStarting(bool audioOnly)
{
    pbFile->setValue(0);
    btnAbort->setText(AppStrings().Main.Abort);
    actAbort->setText(AppStrings().Main.Abort);
    pbFile->setVisible(!audioOnly);
    lblProgress->setVisible(!audioOnly);
}

void TFormProgress::FileStarting(const QString &inputFile)
{
    lblInputFile->setText(inputFile);
    setStatusColor(TStatusColor::Normal);
}

void TFormProgress::FileAnalysing(const QString &outputFile)
{
    pbFile->setValue(0);
    lblOutputFile->setText(outputFile);
    setBoxText(QString(), BoxShows::Unknown);
    lblStatus->setText(AppStrings().Main.PleaseWait);
}

void TFormProgress::ShowResult(const QString &text, TStatusColor color, bool moveBarToEnd)
{
    if (moveBarToEnd)
        pbFile->setValue(100);
    lblStatus->setText(text);
    setStatusColor(color);
}

void TFormProgress::FileEnded(const TRowResult &r)
{
    if (m_jobs > 1) {
        // The batch row counts it; the summary at the end names what failed.
        ++m_filesDone;
        showBatch();
        return;
    }
    if (r.Skipped) {
        lblOutputFile->setText(r.OutputFile);
        ShowResult(r.Text, TStatusColor::Normal, false);
        return;
    }
    ShowResult(r.Text, r.Color, !r.Aborted);
}

void TFormProgress::ShowOutput(const QStringList &lines)
{
    setBoxText(JoinOutputLines(lines), BoxShows::Unknown);
}

void TFormProgress::RunFinished(const TRunSummary &summary, bool batMode)
{
    if (summary.NormalEnd) {
        btnAbort->setText(AppStrings().Main.Close);
        actAbort->setText(AppStrings().Main.Close);
    }
    setAppTitle(QLatin1String(ProductCaption));
    setWindowTitle(AppStrings().Progress.Caption);
    lblTimeLeft->clear();
    const TRunTally tally = TallyRun(summary);
    if (!batMode) {
        // The status line says what the run did, not where its last file stood.
        lblStatus->setText(RunTallyText(tally));
        setStatusColor(tally.Failed > 0 ? TStatusColor::Error : TStatusColor::OK);
        lblSummary->setText(RunTallyText(tally));
        m_outputFile = tally.OutputFile;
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
    m_jobs = jobs;
    auto *grid = static_cast<QGridLayout *>(pnJobs->layout());
    while (lblJobs.size() < jobs) {
        const int row = int(lblJobs.size());
        lblJobs << new QLabel(pnJobs);
        pbJobs << new TLevelProgressBar(pnJobs);
        grid->addWidget(lblJobs.last(), row, 0);
        grid->addWidget(pbJobs.last(), row, 1);
    }
    // A row shows while its job converts a file; idle rows are hidden.
    for (int i = 0; i < lblJobs.size(); ++i) {
        lblJobs[i]->hide();
        pbJobs[i]->hide();
        lblJobs[i]->clear();
        pbJobs[i]->setValue(0);
    }
    grid->addWidget(lblBatch, jobs, 0);
    grid->addWidget(pbBatch, jobs, 1);
    pbBatch->setValue(0);
    m_batchPercent = 0;
    m_lastFileNo = 0;
    m_filesDone = 0;
    m_batchLeftText.Forget();
    pnJobs->setVisible(jobs > 1);
    // One file's input, output and bar would show whichever job moved last.
    for (QWidget *w : {lblInputFileDesc, lblInputFile, lblOutputFileDesc, lblOutputFile})
        w->setVisible(jobs == 1);
    if (jobs > 1) {
        pbFile->hide();
        lblProgress->hide();
        showBatch();
    }
}

void TFormProgress::JobProgress(int slot, int fileNo, const QString &inputFile, qint32 percent, const QString &speed)
{
    if (slot < 0 || slot >= lblJobs.size())
        return;
    lblJobs[slot]->setVisible(percent >= 0);
    pbJobs[slot]->setVisible(percent >= 0);
    if (percent < 0)
        return;
    m_lastFileNo = std::max(m_lastFileNo, fileNo);
    const QString dot = QStringLiteral("  ·  ");
    QString text =
        QStringLiteral("%1 / %2  %3").arg(fileNo).arg(m_run.State().RunFileCount).arg(QFileInfo(inputFile).fileName())
        + dot + QString::number(percent) + QStringLiteral(" %");
    if (!speed.isEmpty())
        text += dot + FormatMessageText(AppStrings().Progress.JobSpeed, speed);
    if (const qint64 fileMs = m_run.TimeLeft().FileRemainingMs(fileNo); fileMs >= 0)
        text += dot + TimeLeftText(fileMs, std::nullopt);
    lblJobs[slot]->setText(text);
    pbJobs[slot]->setValue(percent);
}

void TFormProgress::BatchProgress(qint32 percent)
{
    m_batchPercent = std::max(m_batchPercent, percent);
    showBatch();
}

void TFormProgress::showBatch()
{
    const TProgressModuleStrings &t = AppStrings().Progress;
    const qint32 count = m_run.State().RunFileCount;
    const QString left = m_batchLeftText.For(std::nullopt, m_run.TimeLeft().RemainingMs());
    lblBatch->setText(FormatMessageText(t.BatchFiles, QString::number(m_filesDone), QString::number(count))
                      + QStringLiteral("  ·  ") + QString::number(m_batchPercent) + QStringLiteral(" %  ·  ") + left);
    pbBatch->setValue(m_batchPercent);
    lblTimeLeft->setText(left);
    if (!m_run.State().Converting)
        return;
    const TProgressTexts texts = BatchProgressTexts(std::max(1, m_lastFileNo), count, m_batchPercent);
    lblStatus->setText(texts.Status);
    if (m_batchPercent > 0) {
        setAppTitle(texts.AppTitle);
        setWindowTitle(texts.Caption + QStringLiteral(" · ") + t.lblTimeLeft + QLatin1Char(' ') + left);
    }
}

void TFormProgress::actAbortExecute()
{
    if (!m_run.RequestAbort())
        close();
}

void TFormProgress::closeEvent(QCloseEvent *event)
{
    if (m_run.State().Converting)
        m_run.RequestAbort();
    event->accept();   // hidden, never destroyed
}

void TFormProgress::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        CentreOnOwner(this, m_mainWindow);
    }
    QWidget::showEvent(event);
}

void TFormProgress::setStatusColor(TStatusColor color)
{
    QPalette pal = lblStatus->palette();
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
    if (m_mainWindow)
        m_mainWindow->setWindowTitle(title);
}
