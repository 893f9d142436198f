#pragma once
// The conversion run: a scheduler of per-file jobs (ConversionJob). Every checked row is taken
// up in grid order, up to Jobs at once; a job's end starts the next. Results, statuses and the
// error log follow grid order (RunReport), whatever order the jobs end in. The run is driven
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
    const TRunState &State() const { return m_state; }
    TRunState &State() { return m_state; }
    // The state of the file whose encoder line is being handled (see encoderLineRead); the
    // run's state outside that.
    const TRunState &LineState() const { return m_lineState ? *m_lineState : m_state; }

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
    struct Context;

    // Takes up rows while a job is free; ends the run when nothing is left.
    void pump();
    // Takes up the next row: false when the run ended early.
    bool startRow(int index);
    // The row's file is analysed: builds its command and starts the encoder. False when the
    // run ended early.
    bool analysed(TConversionJob &job, const TVideoFileInfo &info);
    bool startPass(TConversionJob &job, int pass);
    // Asks the worker for the analyses of the rows to be taken up next.
    void analyseAhead();
    void lineRead(TConversionJob &job, const QString &line, bool replacesLast);
    // Takes a file's line into its state and the time left; the share of the file done.
    qint32 takeLine(TRunState &st, const QString &line, bool replacesLast);
    void passFinished(TConversionJob &job, quint32 exitCode);
    void rowEnds(TConversionJob &job);
    void batchProgress();
    void earlyEnd(QString raisedError = QString());
    void forceAbort();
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
    TBatchTimeLeft m_timeLeft;
    TRunReport m_report;

    // The run in progress.
    std::unique_ptr<Context> m_ctx;
};
