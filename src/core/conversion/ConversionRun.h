#pragma once
// The conversion run: a queue of per-file jobs (ConversionJob), each of which runs itself.
// Every checked row is taken up in grid order, up to Jobs at once; a job's end starts the next.
// Results, statuses and the error log follow grid order (RunReport), whatever order the jobs end in. The run is driven
// by its children's signals and never waits on the main thread. It reports to an observer
// (the desktop's windows, or tavrin-cli's console output) and owns the abort procedure.
// Writing a script instead is the script writer's (ScriptWriter.h).
#include "core/conversion/BatchTimeLeft.h"
#include "core/conversion/ConversionObserver.h"
#include "core/conversion/EncoderProgress.h"
#include "core/conversion/ErrorLog.h"
#include "core/conversion/RunReport.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class TConversionJob;

class TConversionRun : public QObject
{
    Q_OBJECT
public:
    // errorLog may be null: the run then keeps a log of its own.
    explicit TConversionRun(TErrorLog *errorLog = nullptr, QObject *parent = nullptr);
    // Children still running are killed; temporary outputs and work folders go.
    ~TConversionRun() override;

    void SetObserver(IConversionObserver *observer) { m_observer = observer; }
    TErrorLog &ErrorLog() { return *m_errorLog; }
    // The run's state; with one job, also that file's.
    const TRunState &State() const { return m_state; }
    TRunState &State() { return m_state; }

    // Starts converting the items and returns at once; finished follows, also for a run that
    // ends at once. False while a run is going on.
    bool Start(const QList<TRunItem> &items, const TConversionOptions &options);
    // Start, then an event loop until finished (see RunToEnd).
    TRunSummary Run(const QList<TRunItem> &items, const TConversionOptions &options)
    {
        return RunToEnd(*this, items, options);
    }

    // The abort command: during a run every encoder gets its quit key and, 2500 ms later, is
    // terminated if it still runs; no further file is started. A second request does nothing.
    // False outside a run (the caller then closes its window).
    bool RequestAbort();

    // How long each file and the whole run still need, kept current with every line.
    const TBatchTimeLeft &TimeLeft() const { return m_timeLeft; }
    TBatchTimeLeft &TimeLeft() { return m_timeLeft; }

    // Grace period between the quit key and termination.
    static constexpr int AbortGraceMs = 2500;

signals:
    // A completed line of one of the run's encoders (never of an analysis), after state (that
    // file's) has it; EncoderLineView(state, ..., state.LastChange) is what it changes on the
    // display.
    void encoderLineRead(const QString &line, const TRunState &state);
    // The run is over; the observer has had RunEnds.
    void finished(const TRunSummary &summary);

protected:
    // Test seam: a line of the run's one encoder, taken into the run's state.
    void AddEncoderLine(const QString &line, bool replacesLast = false);

private:
    struct Context;

    // Takes up rows while a job is free; ends the run when nothing is left.
    void pump();
    // Takes up the next row: false when the run ended early.
    bool startRow(int index);
    // Asks the worker for the analyses of the rows to be taken up next.
    void analyseAhead();
    void passStarts(const TConversionJob &job, const TRunState &st, int pass);
    void lineRead(const TRunState &st, const QString &line, qint32 share);
    void rowEnds(const TConversionJob &job, TFinishedRow row);
    void batchProgress();
    void earlyEnd(QString raisedError = QString());
    void forceAbort();
    void finish(bool normalEnd);
    IConversionObserver &observer() { return m_observer ? *m_observer : m_noObserver; }

    TErrorLog *m_errorLog = nullptr;
    IConversionObserver *m_observer = nullptr;
    IConversionObserver m_noObserver;
    TRunState m_state;
    QTimer m_abortTimer;
    QTimer m_pumpTimer;
    TBatchTimeLeft m_timeLeft;
    TRunReport m_report;

    // The run in progress.
    std::unique_ptr<Context> m_ctx;
};
