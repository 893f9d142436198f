/*
 * Reports a run's rows in item order although they may end in any order: RowEnded stores a
 * finished row by index, and Flush reports from m_next on while that index is present, writing the
 * error log, FileEnds, the status cell and the summary. Begin must come first, since it sets the
 * log that Flush and End use. m_reported records each index reported or given back its status, so
 * End restores only the rest of the waiting rows.
 */
#include "core/conversion/RunReport.h"

#include "core/conversion/EncoderProgress.h"
#include "core/conversion/RunOptions.h"
#include "core/conversion/WorkDirCleanup.h"
#include "core/encoder/EncoderSettings.h"
#include "core/lang/AppStrings.h"

#include <algorithm>

void TRunReport::Begin(TErrorLog &log, bool statusCells)
{
    m_log = &log;
    m_statusCells = statusCells;
    m_next = 0;
    m_ended.clear();
    m_taken.clear();
    m_waiting.clear();
    m_reported.clear();
    m_summary = TRunSummary();
    m_log->ResetErrorLog();
}

void TRunReport::RowsWaiting(IConversionObserver &observer, const QList<TRunItem> &items)
{
    if (!m_statusCells)
        return;
    m_waiting = items;
    for (const TRunItem &item : items)
        observer.RowStatus(item.Row, AppStrings().Main.Waiting, TStatusColor::Normal);
}

void TRunReport::RowEnded(int index, TFinishedRow row)
{
    m_ended.insert(index, std::move(row));
}

void TRunReport::RowEnded(IConversionObserver &observer, int index, TFinishedRow row)
{
    // The row at m_next is left to Flush, which sets its cell; any other row shows its result now.
    if (m_statusCells && index != m_next)
        observer.RowStatus(row.Result.Row, row.Result.Text, row.Result.Color);
    RowEnded(index, std::move(row));
}

void TRunReport::FlushEarlyEnd(IConversionObserver &observer, const TRunState &state, const QList<TRunItem> &items)
{
    // Taken rows at or past m_next that never ended get their earlier status back.
    for (int index : std::as_const(m_taken)) {
        if (index >= m_next && !m_ended.contains(index)) {
            observer.RowStatus(items[index].Row, items[index].Status, items[index].StatusColor);
            m_reported.insert(index);   // its status is back
        }
    }
    // Each pass jumps m_next to the lowest stored index and flushes the unbroken run from there,
    // so a gap left by a row that never ends stops nothing.
    while (!m_ended.isEmpty()) {
        m_next = m_ended.firstKey();
        Flush(observer, state);
    }
}

void TRunReport::Flush(IConversionObserver &observer, const TRunState &state)
{
    while (m_ended.contains(m_next)) {
        const TFinishedRow f = m_ended.take(m_next);
        const TRowResult &r = f.Result;
        if (r.Failed) {
            // The count rises before the entry is added, so the first failure's entry carries
            // number 1.
            ++m_log->ErrorCount;
            observer.EncoderOutputShown(f.Output);
            m_log->AddErrorEntry(EncoderFailureText(r.ExitCode, JoinOutputLines(f.Output), r.Cause), r.InputFile,
                                 r.OutputFile, m_log->ErrorCount);
        }
        observer.FileEnds(state, r);
        if (m_statusCells)
            observer.RowStatus(r.Row, r.Text, r.Color);
        m_summary.Results << r;
        m_reported.insert(m_next);
        // Logs are cleared only after the failure's output went to the error log.
        if (!f.WorkDir.isEmpty())
            ClearLogs(f.WorkDir, QString());
        ++m_next;
    }
}

bool TRunReport::RowsWait(IConversionObserver &observer, TRunState &state, const QList<TRunItem> &items,
                          const TConversionOptions &options)
{
    state.RunFileCount = qint32(items.size());
    if (items.isEmpty())
        return false;
    // Frame counts go only when no row of the run makes a picture.
    state.AudioOnlyOutput = std::all_of(items.begin(), items.end(), [&](const TRunItem &item) {
        const TEncoderSettings s = ItemSettings(options, item);
        return VideoDropped(s) && !s.Audio.DoNotCopyAudio;
    });
    observer.ProgressStarts(state);
    return true;
}

TRunSummary TRunReport::End(IConversionObserver &observer, TRunState &state, bool normalEnd)
{
    // The last encoder output is shown before waiting rows get their statuses back.
    observer.EncoderOutputShown(state.EncoderOutput.Lines());
    // Rows an abort or an early end left waiting show what they showed before.
    for (int index = 0; index < m_waiting.size(); ++index)
        if (!m_reported.contains(index))
            observer.RowStatus(m_waiting[index].Row, m_waiting[index].Status, m_waiting[index].StatusColor);
    state.Converting = false;
    m_summary.NormalEnd = normalEnd;
    m_summary.Aborted = state.Aborted();
    m_summary.ForceAbort = state.ForceAbort;
    m_summary.ErrorCount = m_log->ErrorCount;
    m_summary.RunFileCount = state.RunFileCount;
    observer.RunEnds(state, m_summary);
    return m_summary;
}
