#pragma once
// The conversion run: every checked row in grid order, one FFmpeg call per file (two for
// two-pass encoding), or, in batch mode, the script of those calls instead. The run is driven
// by its children's signals and never waits on the main thread; up to Jobs files are encoded
// at once, while results, statuses and the error log follow grid order. It reports to an
// observer (the desktop's windows, or tavrin-cli's console output) and owns the abort
// procedure.
#include "core/conversion/BatchTimeLeft.h"
#include "core/conversion/ConversionTypes.h"
#include "core/conversion/EncoderProgress.h"
#include "core/conversion/ErrorLog.h"
#include "core/conversion/RunState.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

struct TAnalysisRequest;
class TConversionJob;

class IConversionObserver
{
public:
    virtual ~IConversionObserver() = default;
    // The run takes over: the main window's commands are disabled.
    virtual void RunBegins(const TRunState &) {}
    // Rows are waiting: bar at 0, abort caption "Abort", the progress display is shown
    // (not in batch mode); the bar is hidden for audio-only output.
    virtual void ProgressStarts(const TRunState &) {}
    // A row is taken up: its input name is shown, the status colour is normal again.
    virtual void FileStarts(const TRunState &, const QString &inputFile) {}
    // The grid's status cell of a row (never in batch mode).
    virtual void RowStatus(int row, const QString &text, TStatusColor color) {}
    // The file is being analysed: bar 0, output name shown, output box cleared, status
    // "Please wait...".
    virtual void FileAnalysing(const TRunState &, const QString &outputFile) {}
    // Unfinished outputs that killed runs left in this run's output folders were removed.
    virtual void LeftoversRemoved(const QStringList &names) {}
    // A row's result (also a skipped row), in grid order: the status label shows the text in
    // its colour; the bar goes to 100 unless the run was aborted.
    virtual void FileEnds(const TRunState &, const TRowResult &) {}
    // The output box shows the whole (filtered) encoder output.
    virtual void EncoderOutputShown(const QStringList &) {}
    // Several jobs: what one job slot (0 .. Jobs-1) is doing, with the encoder's speed (frames a
    // second); percent -1 when it fell free.
    virtual void JobProgress(int slot, int fileNo, const QString &inputFile, qint32 percent, const QString &speed) {}
    // Several jobs: the share of the whole batch's work done, 0..100.
    virtual void BatchProgress(qint32 percent) {}
    // The run is over (normal or early end); the commands are enabled again.
    virtual void RunEnds(const TRunState &, const TRunSummary &) {}
    // "Close application" / "Close Windows" after a clean run.
    virtual void CloseApplication() {}
};

class TConversionRun : public QObject
{
    Q_OBJECT
public:
    // errorLog may be null: the run then keeps a log of its own.
    explicit TConversionRun(TErrorLog *errorLog = nullptr, QObject *parent = nullptr);
    // Children still running are killed; claims, temporary outputs and work folders go.
    ~TConversionRun() override;

    void SetObserver(IConversionObserver *observer) { m_observer = observer; }
    TErrorLog &ErrorLog() { return *m_errorLog; }
    const TRunState &State() const { return m_state; }
    TRunState &State() { return m_state; }
    // The state of the file whose encoder line is being handled (see encoderLineRead); the
    // run's state outside that.
    const TRunState &LineState() const { return m_lineState ? *m_lineState : m_state; }

    // Starts converting the items (batchFile empty) or writing their script to batchFile and
    // returns at once; finished follows, also for a run that ends at once. False while a run
    // is going on.
    bool Start(const QList<TRunItem> &items, const TConversionOptions &options,
               const QString &batchFile = QString());
    // Start, then an event loop until finished. For callers with nothing else to do
    // (tavrin-cli, tests), never from a window's handler.
    TRunSummary Run(const QList<TRunItem> &items, const TConversionOptions &options,
                    const QString &batchFile = QString());

    // The abort command: during a run every encoder gets its quit key and, 2500 ms later, is
    // terminated if it still runs; no further file is started. A second request does nothing.
    // False outside a run (the caller then closes its window).
    bool RequestAbort();

    // One completed line of the run's encoder (one job): progress and output take it in, then
    // encoderLineRead tells the display.
    void AddEncoderLine(const QString &line, bool replacesLast = false);

    // What the encoder line being handled changes on the display.
    TProgressView EncoderLine(bool outputHidden);

    // How long each file and the whole run still need, kept current with every line.
    const TBatchTimeLeft &TimeLeft() const { return m_timeLeft; }
    TBatchTimeLeft &TimeLeft() { return m_timeLeft; }

    // Grace period between the quit key and termination.
    static constexpr int AbortGraceMs = 2500;

signals:
    // A completed line of one of the run's encoders (never of an analysis), after that
    // file's EncoderOutput has it; LineState() is that file's state meanwhile.
    void encoderLineRead(const QString &line);
    // The run is over; the observer has had RunEnds.
    void finished(const TRunSummary &summary);

private:
    struct Finished;

    void pump();
    // Takes up the next row: false when the run ended early.
    bool startRow(int index);
    // The row's file is analysed: builds its command and starts the encoder (or adds the
    // script lines). False when the run ended early.
    bool analysed(TConversionJob &job, const TVideoFileInfo &info);
    bool startPass(TConversionJob &job, int pass);
    // How the row's file is analysed, and the row's own analysis when it still fits.
    TAnalysisRequest analysisRequest(int index) const;
    const TStoredAnalysis *storedAnalysis(int index) const;
    // Asks the worker for the analyses of the rows to be taken up next.
    void analyseAhead();
    void lineRead(TConversionJob &job, const QString &line, bool replacesLast);
    // Takes a file's line into its state and the time left; the share of the file done.
    qint32 takeLine(TRunState &st, const QString &line, bool replacesLast);
    void passFinished(TConversionJob &job, quint32 exitCode);
    void rowEnds(TConversionJob &job);
    // Ends a row without running the encoder: failed, with cause in its status and error entry.
    void refuseRow(TConversionJob &job, const QString &cause);
    // Removes what killed runs left in the output folders of this run.
    void removeLeftovers();
    // The file system of the output's folder (0 when unknown).
    static quint64 deviceOf(const QString &output);
    // Reports the finished rows in grid order; all: also those after a row that never ends.
    void reportInOrder(bool all = false);
    void earlyEnd(QString raisedError = QString());
    void endRun();
    void showEncoderOutput(const QStringList &lines);
    void forceAbort();
    void batchProgress();
    void finish(bool normalEnd);
    IConversionObserver &observer() { return m_observer ? *m_observer : m_noObserver; }

    TErrorLog *m_errorLog = nullptr;
    IConversionObserver *m_observer = nullptr;
    IConversionObserver m_noObserver;
    TRunState m_state;
    TRunState *m_lineState = nullptr;
    QTimer m_abortTimer;
    QTimer m_pumpTimer;
    TOutputChange m_lastChange = TOutputChange::None;   // what the last line did to the output
    int m_afterConversion = acDoNothing;
    TBatchTimeLeft m_timeLeft;

    // The run in progress.
    struct Context;
    std::unique_ptr<Context> m_ctx;
    TRunSummary m_summary;
};
