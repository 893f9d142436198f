/*
 * Shows one label and bar for each job slot and a batch row beneath them, all filled from the
 * run's state and its time-left estimate. Start must come first: it grows the row lists to the job
 * count, hides and empties every row, and places the batch row under the last job row. JobProgress
 * then fills or hides one slot's row. BatchProgress and FileDone update the batch share and the
 * count of finished files, and each redraws the batch row through showBatch.
 */
#include "ui/conversion/JobsPanel.h"

#include "core/app/AppText.h"
#include "core/lang/AppStrings.h"
#include "ui/conversion/LevelProgressBar.h"
#include "ui/kit/PartNames.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

// The batch label and bar are created here but only placed in the grid by Start, because their row
// depends on the job count.
TJobsPanel::TJobsPanel(const TConversionRun &run, QWidget *parent) : QWidget(parent), m_run(run)
{
    setObjectName(QStringLiteral("pnJobs"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 0);
    // Column 1 takes all the extra width, so the bars widen while the labels keep their size.
    grid->setColumnStretch(1, 1);
    lblBatch = new QLabel(this);
    pbBatch = new TLevelProgressBar(this);
    NameParts({{lblBatch, "lblBatch"}, {pbBatch, "pbBatch"}});
}

void TJobsPanel::Start(int jobs)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    // The lists only grow: with jobs 3 after a run of 2, only row 2 is added; with jobs 2 after a
    // run of 3, row 2 is kept and stays hidden.
    while (lblJobs.size() < jobs) {
        const int row = int(lblJobs.size());
        lblJobs << new QLabel(this);
        pbJobs << new TLevelProgressBar(this);
        lblJobs.last()->setObjectName(QStringLiteral("lblJob%1").arg(row));
        pbJobs.last()->setObjectName(QStringLiteral("pbJob%1").arg(row));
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
    // The batch row goes at row jobs, just under job rows 0 to jobs-1.
    grid->addWidget(lblBatch, jobs, 0);
    grid->addWidget(pbBatch, jobs, 1);
    pbBatch->setValue(0);
    // Reset here because BatchProgress only ever raises the percent, so a new batch must not start
    // from the last run's share.
    m_batchPercent = 0;
    m_lastFileNo = 0;
    m_filesDone = 0;
    m_batchLeftText.Forget();
    // With a single job nothing is drawn here yet.
    if (jobs > 1)
        showBatch();
}

void TJobsPanel::JobProgress(int slot, int fileNo, const QString &inputFile, qint32 percent, const QString &speed)
{
    // A slot outside the rows Start made is ignored.
    if (slot < 0 || slot >= lblJobs.size())
        return;
    // A negative percent marks an idle slot: its row is hidden and keeps its old text.
    lblJobs[slot]->setVisible(percent >= 0);
    pbJobs[slot]->setVisible(percent >= 0);
    if (percent < 0)
        return;
    // This is the highest file number any slot has reported, because slots can report their files
    // in any order.
    m_lastFileNo = std::max(m_lastFileNo, fileNo);
    const QString dot = QStringLiteral("  ·  ");
    // For example, file 3 of 10 called movie.mkv at 42 gives "3 / 10  movie.mkv  ·  42 %",
    // followed by the speed and the file's time left when they are known.
    QString text =
        QStringLiteral("%1 / %2  %3").arg(fileNo).arg(m_run.State().RunFileCount).arg(QFileInfo(inputFile).fileName())
        + dot + QString::number(percent) + QStringLiteral(" %");
    if (!speed.isEmpty())
        text += dot + FormatMessageText(AppStrings().Progress.JobSpeed, speed);
    // When the estimate is negative, the time-left part is left off.
    if (const qint64 fileMs = m_run.TimeLeft().FileRemainingMs(fileNo); fileMs >= 0)
        text += dot + TimeLeftText(fileMs, std::nullopt);
    lblJobs[slot]->setText(text);
    pbJobs[slot]->setValue(percent);
}

void TJobsPanel::BatchProgress(qint32 percent)
{
    // A lower value that arrives late from any job never moves the bar back: 40 followed by 38
    // leaves 40.
    m_batchPercent = std::max(m_batchPercent, percent);
    showBatch();
}

void TJobsPanel::FileDone()
{
    ++m_filesDone;
    showBatch();
}

// The time text is also kept in m_timeLeft so the window's status line can show the same words.
void TJobsPanel::showBatch()
{
    const qint32 count = m_run.State().RunFileCount;
    m_timeLeft = m_batchLeftText.For(std::nullopt, m_run.TimeLeft().RemainingMs());
    lblBatch->setText(
        FormatMessageText(AppStrings().Progress.BatchFiles, QString::number(m_filesDone), QString::number(count))
        + QStringLiteral("  ·  ") + QString::number(m_batchPercent) + QStringLiteral(" %  ·  ") + m_timeLeft);
    pbBatch->setValue(m_batchPercent);
}
