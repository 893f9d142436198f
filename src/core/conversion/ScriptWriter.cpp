/*
 * Writes a run's script as a chain of event-loop turns. Start checks FFmpeg and the target name,
 * opens the script and plans the run; then the single-shot pump calls nextRow once per row.
 * nextRow sets up a job and starts its analysis, analysed adds the built command to the script,
 * and rowEnds reports the row and restarts the pump. When the rows run out or an abort is seen,
 * the script is saved. Each end of a run, early or not, goes through finish, which emits finished
 * with the report's summary.
 */
#include "core/conversion/ScriptWriter.h"

#include "core/app/AppText.h"
#include "core/app/RegularFile.h"
#include "core/app/UserMessages.h"
#include "core/conversion/ConversionJob.h"
#include "core/conversion/OutputFiles.h"
#include "core/conversion/RunOptions.h"
#include "core/lang/AppStrings.h"

namespace {

// Builds the CantCreateFile message for fileName, with the system's reason after a colon when
// there is one, ending in a period.
QString cannotSave(const QString &fileName, const QString &why)
{
    QString text = FormatMessageText(AppStrings().Main.CantCreateFile, fileName);
    if (!why.isEmpty())
        text += QLatin1String(": ") + why;
    return text + QLatin1Char('.');
}

}   // namespace

TScriptWriter::TScriptWriter(TErrorLog *errorLog, QObject *parent)
    : QObject(parent), m_errorLog(errorLog ? errorLog : new TErrorLog(this))
{
    // Rows are taken up one per turn of the event loop, so windows stay live however many.
    m_pump.setSingleShot(true);
    m_pump.setInterval(0);
    connect(&m_pump, &QTimer::timeout, this, &TScriptWriter::nextRow);
}

TScriptWriter::~TScriptWriter() = default;

bool TScriptWriter::Start(const QList<TRunItem> &items, const TConversionOptions &options, const QString &fileName)
{
    // A second Start while rows are being written is refused and leaves the current run alone.
    if (m_state.Converting)
        return false;
    m_state.NewRun();
    m_report.Begin(*m_errorLog, false);
    observer().RunBegins(m_state);
    m_items = items;
    m_options = options;
    m_fileName = fileName;
    m_next = 0;
    // A fresh analysis helper for each run; assigning it destroys the previous run's helper.
    m_ahead = std::make_unique<TAnalysisAhead>();

    const QString ffmpeg = RunFFmpeg();
    if (ffmpeg.isEmpty()) {
        m_report.Summary().FFmpegMissing = true;
        // finish emits finished before Start returns, so the caller hears of this early end the
        // same way as of a full run.
        finish(false);
        return true;
    }
    // A script that could never be saved is refused before any file is looked at.
    if (const QString why = NotRegularFileReason(fileName); !why.isEmpty()) {
        m_report.Summary().RaisedError = cannotSave(fileName, why);
        finish(false);
        return true;
    }
    m_script = TBatchScript(ScriptDialectFor(fileName));
    m_script.Begin(ffmpeg);
    m_plan = PlanRun(ffmpeg, items, options);
    // When RowsWait ends the run before any row is taken up, no script is saved.
    if (!TRunReport::RowsWait(observer(), m_state, items, options)) {
        finish(false);
        return true;
    }
    m_pump.start();
    return true;
}

void TScriptWriter::nextRow()
{
    // An abort stops new rows from being taken up but still saves what was written so far; only a
    // failed save makes the end abnormal.
    if (m_state.Aborted() || m_next == m_items.size()) {
        m_script.End();
        if (QString why; !m_script.SaveToFile(m_fileName, &why, m_plan.Inputs)) {
            m_report.Summary().RaisedError = cannotSave(m_fileName, why);
            finish(false);
            return;
        }
        finish(true);
        return;
    }
    const int index = m_next++;
    const TRunItem &item = m_items[index];
    // RunFileNo is 1-based: index 0 is row 1 of RunFileCount.
    m_state.RunFileNo = index + 1;
    TJobSetup setup{index,     0, item, m_plan.Inputs[index], m_plan.Outputs[index], ItemSettings(m_options, item),
                    m_plan.Env};
    m_row = std::make_unique<TConversionJob>(std::move(setup), &m_state, m_state);
    const TRowResult &r = m_row->Result();
    observer().FileStarts(m_state, r.InputFile);
    // The output folder is made before each row; failing to make it ends the whole run, not just
    // this row.
    if (!m_options.OutDir.isEmpty() && !EnsureDirectory(m_options.OutDir)) {
        ShowWarning(FormatMessageText(AppStrings().Main.CantCreateDirectory, m_options.OutDir));
        earlyEnd();
        return;
    }
    // A row that Take turns down is reported at once, without analysis, and the pump moves on.
    if (!m_row->Take(false)) {
        rowEnds();
        return;
    }
    // Both names are checked before analysis; the first one the script's dialect cannot hold ends
    // the run.
    for (const QString &name : {r.InputFile, r.OutputFile}) {
        const TBatchScript::TNameFault fault = m_script.NameFault(name);
        if (fault == TBatchScript::TNameFault::None)
            continue;
        // Shown as ls shows such names, so the message itself stays whole.
        QString shown = name;
        shown.replace(QLatin1Char('\r'), QLatin1Char('?')).replace(QLatin1Char('\n'), QLatin1Char('?'));
        const TMainModuleStrings &texts = AppStrings().Main;
        ShowWarning(FormatMessageText(fault == TBatchScript::TNameFault::LineBreak ? texts.ScriptNameHasLineBreak
                                                                                   : texts.ScriptNameHasQuote,
                                      shown));
        earlyEnd();
        return;
    }
    observer().FileAnalysing(m_state, r.OutputFile);
    connect(m_row.get(), &TConversionJob::analysed, this, &TScriptWriter::analysed);
    // These connections are made for each row because each row has a new job; a failed analysis
    // ends the whole run.
    connect(m_row.get(), &TConversionJob::analysisFailed, this, &TScriptWriter::earlyEnd);
    m_row->Analyse(AnalysisRequestFor(m_plan, index, m_row->Settings()), *m_ahead);
}

void TScriptWriter::analysed(const TVideoFileInfo &info)
{
    // An abort during analysis still reports this row, but nothing is added to the script for it.
    if (m_state.Aborted()) {
        rowEnds();
        return;
    }
    switch (m_row->BuildCommand(info)) {
    case TConversionJob::TBuild::Failed: earlyEnd(); return;
    // A refused row is reported without a command in the script; only Failed ends the run.
    case TConversionJob::TBuild::Refused: break;
    case TConversionJob::TBuild::Ready: {
        const TRowResult &r = m_row->Result();
        m_script.AddFile(r.FileNo, m_row->Command(), r.InputFile, r.OutputFile, m_plan.Env.KeepMetadata,
                         !m_plan.Outputs[m_row->Index()].SubFolder.isEmpty());
        break;
    }
    }
    rowEnds();
}

void TScriptWriter::rowEnds()
{
    TRowResult r = m_row->Result();
    r.Cause = m_row->Cause();
    // Skipped rows keep the colour the job gave them; the others get Error or OK from Failed.
    if (!r.Skipped)
        r.Color = r.Failed ? TStatusColor::Error : TStatusColor::OK;
    m_report.RowEnded(m_row->Index(), {r, {}, {}});
    m_report.Flush(observer(), m_state);
    m_row.release()->deleteLater();   // it may be in the middle of its own signal
    // Restarting the pump lets nextRow take the next row, or save the script, on the next turn.
    m_pump.start();
}

bool TScriptWriter::RequestAbort()
{
    if (!m_state.Converting)
        return false;
    // Only a flag: nextRow and analysed see it; a row already being analysed runs on until its
    // result arrives.
    m_state.AbortRequested = true;
    return true;
}

void TScriptWriter::earlyEnd(QString raisedError)
{
    // An early end flushes the report with the run's items and ends abnormally without saving the
    // script.
    m_report.FlushEarlyEnd(observer(), m_state, m_items);
    m_report.Summary().RaisedError = std::move(raisedError);
    finish(false);
}

void TScriptWriter::finish(bool normalEnd)
{
    // Stopping the pump keeps a queued nextRow from running after the end.
    m_pump.stop();
    if (m_row)
        m_row.release()->deleteLater();
    const TRunSummary summary = m_report.End(observer(), m_state, normalEnd);
    // The summary is taken before AbortRequested is cleared, so it still counts the abort.
    m_state.AbortRequested = false;
    if (m_ahead)
        m_ahead->Cancel();
    emit finished(summary);
}
