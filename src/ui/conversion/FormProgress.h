#pragma once
// The window that accompanies a conversion run: a status line, the time left, the file or the
// jobs converting (TSingleJobPanel or TJobsPanel, whichever the run uses) and the encoder's
// output; at the end, what the run did. Every line of the run's encoder arrives at conev; the
// abort button and the close box hand the abort to the run.
#include "core/app/SettingsFile.h"
#include "core/conversion/ConversionRun.h"
#include "ui/conversion/EncoderOutputBox.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class TJobsPanel;
class TSingleJobPanel;

class TFormProgress : public QWidget
{
    Q_OBJECT
public:
    // mainWindow: the owner it is centred on; its caption is the application title.
    TFormProgress(TConversionRun &run, QWidget *mainWindow);

    // Reads the PROGRESS section of the settings file (when it exists) over the current state.
    void LoadSettings(const QString &iniName);
    // What the settings file keeps of this window.
    TProgressSettings Settings() const;
    void SetLang();

    // The line handler of the run's encoder (connected to TConversionRun::encoderLineRead).
    void conev(const QString &OutputLine, const TRunState &state);

    // The run's steps (see IConversionObserver).
    // A new run: nothing of the last one stays in view, even if this one ends at once.
    void ClearRun();
    void RunStarting(bool audioOnly);
    void FileStarting(const QString &inputFile);
    void FileAnalysing(const QString &outputFile);
    void ShowResult(const QString &text, TStatusColor color, bool moveBarToEnd);
    void FileEnded(const TRowResult &result);
    void ShowOutput(const QStringList &lines);
    // The summary line and its buttons (not for a script-only run). The window closes when
    // "Close after conversion" says so and no file failed.
    void RunFinished(const TRunSummary &summary, bool batMode);
    // Several files at once: the jobs panel takes the one file's place when jobs > 1.
    void BatchStarting(int jobs);
    void JobProgress(int slot, int fileNo, const QString &inputFile, qint32 percent, const QString &speed);
    void BatchProgress(qint32 percent);

    void actAbortExecute();

    // Applies the output changes waiting for the next repaint of the output box now.
    void FlushOutput();

    static constexpr int OutputRefreshMs = TEncoderOutputBox::RefreshMs;
    static constexpr int OutputBoxLines = TEncoderOutputBox::BoxLines;
    static constexpr int FloodLines = TEncoderOutputBox::FloodLines;

signals:
    // "Show errors" was pressed.
    void showErrorsRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setStatusColor(TStatusColor color);
    void setAppTitle(const QString &title);
    // Several jobs: the status line, the time left and the titles say what the batch row says.
    void showBatch();

    TConversionRun &m_run;
    QWidget *m_mainWindow;
    QLabel *lblEncoderOutput, *lblStatusDesc, *lblStatus, *lblTimeLeftDesc, *lblTimeLeft;
    QCheckBox *chHideEncoderOutput, *chCloseAfterConversion;
    TEncoderOutputBox *m_box;
    TSingleJobPanel *m_single;
    TJobsPanel *m_jobsPanel;
    QGridLayout *m_bottomGrid;
    QPushButton *btnAbort;
    QAction *actAbort;
    // The end of a run: what it did, and where to look.
    QWidget *pnSummary;
    QLabel *lblSummary;
    QPushButton *btnOpenOutputFolder, *btnShowErrors;
    int m_jobs = 1;
    QString m_outputFile;   // what "Open output folder" shows
    TProgressTextsKept m_texts;
    TTimeLeftTextKept m_timeLeftText;
};

// A Windows colour value (red in the lowest byte) as 0xRRGGBB.
quint32 ColorToRgb(quint32 windowsColor);
