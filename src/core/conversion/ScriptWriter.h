#pragma once
// Writing a run's script (.sh, .bat or .jobs) instead of converting: every checked row in grid
// order, each file analysed on a worker as the run does, its FFmpeg calls built from the same
// command value and written under the names the output plan gives. Nothing is encoded and the
// grid's status cells are left alone; the observer and the summary are those of a run.
#include "core/conversion/AnalysisAhead.h"
#include "core/conversion/BatchScript.h"
#include "core/conversion/ConversionObserver.h"
#include "core/conversion/RowStart.h"
#include "core/conversion/RunReport.h"

#include <QObject>
#include <QTimer>
#include <memory>

class TConversionJob;

class TScriptWriter : public QObject
{
    Q_OBJECT
public:
    // errorLog may be null: the writer then keeps a log of its own.
    explicit TScriptWriter(TErrorLog *errorLog = nullptr, QObject *parent = nullptr);
    ~TScriptWriter() override;

    void SetObserver(IConversionObserver *observer) { m_observer = observer; }
    TErrorLog &ErrorLog() { return *m_errorLog; }
    const TRunState &State() const { return m_state; }

    // Starts writing the items' script to fileName (its extension chooses the dialect) and
    // returns at once; finished follows, also when it ends at once. False while writing.
    bool Start(const QList<TRunItem> &items, const TConversionOptions &options, const QString &fileName);
    // Start, then an event loop until finished (see RunToEnd).
    TRunSummary Run(const QList<TRunItem> &items, const TConversionOptions &options, const QString &fileName)
    {
        return RunToEnd(*this, items, options, fileName);
    }
    // No further row is taken up; the rows so far are written. False when not writing.
    bool RequestAbort();

signals:
    void finished(const TRunSummary &summary);

private:
    void nextRow();
    void analysed(const TVideoFileInfo &info);
    void rowEnds();
    void earlyEnd(QString raisedError = QString());
    void finish(bool normalEnd);
    IConversionObserver &observer() { return m_observer ? *m_observer : m_noObserver; }

    TErrorLog *m_errorLog = nullptr;
    IConversionObserver *m_observer = nullptr;
    IConversionObserver m_noObserver;
    TRunState m_state;
    TRunReport m_report;
    QTimer m_pump;
    QList<TRunItem> m_items;
    TConversionOptions m_options;
    QString m_fileName;
    TRunPlan m_plan;
    TBatchScript m_script{TScriptDialect::Bat};
    int m_next = 0;
    std::unique_ptr<TConversionJob> m_row;   // the row being written
    // Declared last: destroyed first, so its worker is done before the rest goes.
    std::unique_ptr<TAnalysisAhead> m_ahead;
};
