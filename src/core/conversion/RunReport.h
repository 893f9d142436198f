#pragma once
// A run's results in grid order, however its rows end: a failure's entry in the error log, the
// observer's FileEnds and the row's status cell, then the summary with which the run ends.
// Shared by the conversion run and the script writer.
#include "core/conversion/ConversionObserver.h"
#include "core/conversion/ErrorLog.h"

#include <QEventLoop>
#include <QMap>
#include <QObject>
#include <QSet>

struct TFinishedRow {
    TRowResult Result;
    QStringList Output;   // the encoder's output, for the error log of a failure
    QString WorkDir;      // removed once the row is reported
};

class TRunReport
{
public:
    // A new run; statusCells: the rows' status cells follow their results (not for a script).
    void Begin(TErrorLog &log, bool statusCells);
    // The run's rows wait: their status cells say so until the run takes them up, and a row
    // the run never reports gets its earlier status back at the end.
    void RowsWaiting(IConversionObserver &observer, const QList<TRunItem> &items);
    void RowEnded(int index, TFinishedRow row);
    // As above, and the row's status cell shows its result at once: with several jobs a row
    // that ended is never left reading "Converting" while an earlier one still runs.
    void RowEnded(IConversionObserver &observer, int index, TFinishedRow row);
    // The row's status cell was set to "Converting".
    void Taken(int index) { m_taken.insert(index); }
    // Reports the ended rows whose turn it is.
    void Flush(IConversionObserver &observer, const TRunState &state);
    // The run ends early: every row taken up and not ended gets its earlier status back, and
    // the ended rows are reported, also those after a row that never ends.
    void FlushEarlyEnd(IConversionObserver &observer, const TRunState &state, const QList<TRunItem> &items);

    // The run's rows are counted into state; when there are any, the observer hears
    // ProgressStarts. False when there are none.
    static bool RowsWait(IConversionObserver &observer, TRunState &state, const QList<TRunItem> &items,
                         const TConversionOptions &options);

    TRunSummary &Summary() { return m_summary; }
    // Completes the summary from state, which stops converting, and tells the observer:
    // the last encoder output, then RunEnds.
    TRunSummary End(IConversionObserver &observer, TRunState &state, bool normalEnd);

private:
    TErrorLog *m_log = nullptr;
    bool m_statusCells = false;
    int m_next = 0;                    // the next row whose result is reported
    QMap<int, TFinishedRow> m_ended;   // by item index, not yet reported
    QSet<int> m_taken;
    QList<TRunItem> m_waiting;   // with their statuses before the run
    QSet<int> m_reported;
    TRunSummary m_summary;
};

// Starts runner (with args) and turns an event loop until it has finished: for callers with
// nothing else to do (tavrin-cli, tests), never from a window's handler.
template <class Runner, class... Args>
TRunSummary RunToEnd(Runner &runner, const Args &...args)
{
    TRunSummary summary;
    QEventLoop loop;
    QObject::connect(&runner, &Runner::finished, &loop, [&](const TRunSummary &s) {
        summary = s;
        loop.quit();
    });
    if (runner.Start(args...) && runner.State().Converting)
        loop.exec();
    return summary;
}
