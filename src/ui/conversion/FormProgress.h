#pragma once
// The window that accompanies a conversion run: input and output file, a status line, the
// time left, the progress bar and the encoder's output; at the end, what the run did. Every
// line of the run's encoder arrives at conev; the abort button and the close box hand the
// abort to the run.
#include "core/app/SettingsFile.h"
#include "core/conversion/ConversionRun.h"

#include <QHash>
#include <QTimer>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TLevelProgressBar;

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
    // Several files at once: a line with its own bar per job slot and one for the whole batch,
    // shown only when jobs > 1.
    void BatchStarting(int jobs);
    void JobProgress(int slot, int fileNo, const QString &inputFile, qint32 percent, const QString &speed);
    void BatchProgress(qint32 percent);

    void actAbortExecute();

    // Applies the output changes waiting for the next repaint of the output box now.
    void FlushOutput();

    // The output box is brought up to date at most this often.
    static constexpr int OutputRefreshMs = 100;
    // Lines the output box holds; older ones scroll away.
    static constexpr int OutputBoxLines = 5000;
    // More new lines than this between two refreshes are shown by starting the box over.
    static constexpr int FloodLines = 1000;

    QLabel *lblEncoderOutput, *lblStatusDesc, *lblStatus, *lblInputFileDesc, *lblInputFile, *lblOutputFileDesc,
        *lblOutputFile, *lblTimeLeftDesc, *lblTimeLeft, *lblProgress;
    QCheckBox *chHideEncoderOutput, *chCloseAfterConversion;
    QPlainTextEdit *me;
    TLevelProgressBar *pbFile;
    QWidget *pnJobs;
    QList<QLabel *> lblJobs;
    QList<TLevelProgressBar *> pbJobs;
    QLabel *lblBatch;
    TLevelProgressBar *pbBatch;
    QPushButton *btnAbort;
    QAction *actAbort;
    // The end of a run: what it did, and where to look.
    QWidget *pnSummary;
    QLabel *lblSummary;
    QPushButton *btnOpenOutputFolder, *btnShowErrors;

signals:
    // "Show errors" was pressed.
    void showErrorsRequested();

protected:
    // A language change: the texts of the current language (SetLang).
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct OutputStep {
        TOutputChange change;
        QString line;
    };
    enum class BoxShows { Unknown, Output, WaitText };

    void setStatusColor(TStatusColor color);
    void setAppTitle(const QString &title);
    // Several jobs: the batch row, the status line and the titles.
    void showBatch();
    void followOutput(const TProgressView &view);
    void setBoxText(const QString &text, BoxShows shows);

    TConversionRun &m_run;
    QWidget *m_mainWindow;
    bool m_placed = false;
    // The output box follows the run's output by its changes, applied on a timer.
    BoxShows m_boxShows = BoxShows::Unknown;
    quint32 m_generation = 0;
    bool m_resetOutput = false;   // show the whole kept output at the next refresh
    QList<OutputStep> m_pending;
    QTimer m_outputRefresh;
    int m_jobs = 1;
    // Several jobs: what the batch row shows. The share never goes back, whichever job moved.
    qint32 m_batchPercent = 0;
    qint32 m_lastFileNo = 0;
    qint32 m_filesDone = 0;
    TTimeLeftTextKept m_batchLeftText;
    QString m_outputFile;   // what "Open output folder" shows
    TProgressTextsKept m_texts;
    TTimeLeftTextKept m_timeLeftText;
};

// A Windows colour value (red in the lowest byte) as 0xRRGGBB.
quint32 ColorToRgb(quint32 windowsColor);
