#pragma once
// Several files at once: a line with its own bar for each job converting a file, and one for
// the whole batch. The batch's share never goes back, whichever job moved.
#include "core/conversion/BatchTimeLeft.h"
#include "core/conversion/ConversionRun.h"

#include <QList>
#include <QWidget>

class QLabel;
class TLevelProgressBar;

class TJobsPanel : public QWidget
{
    Q_OBJECT
public:
    TJobsPanel(const TConversionRun &run, QWidget *parent);

    // A batch of jobs job slots begins: no job row shows yet.
    void Start(int jobs);
    // percent < 0: the slot is idle and its row hidden.
    void JobProgress(int slot, int fileNo, const QString &inputFile, qint32 percent, const QString &speed);
    void BatchProgress(qint32 percent);
    void FileDone();

    // What the batch row shows; the window's status line and titles say the same.
    qint32 Percent() const { return m_batchPercent; }
    qint32 LastFileNo() const { return m_lastFileNo; }
    QString BatchTimeLeftText() const { return m_timeLeft; }

private:
    void showBatch();

    const TConversionRun &m_run;
    QList<QLabel *> lblJobs;
    QList<TLevelProgressBar *> pbJobs;
    QLabel *lblBatch;
    TLevelProgressBar *pbBatch;
    qint32 m_batchPercent = 0;
    qint32 m_lastFileNo = 0;
    qint32 m_filesDone = 0;
    TTimeLeftTextKept m_batchLeftText;
    QString m_timeLeft;
};
