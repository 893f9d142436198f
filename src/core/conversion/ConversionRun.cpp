/*
 * Runs a batch of rows as per-file jobs. Start resolves FFmpeg, plans the outputs, removes
 * leftovers and arms a zero-interval single-shot pump timer. Each pump call takes up at most one
 * row, and only while fewer than Jobs jobs are running. Each job's signals lead back here: a first
 * pass asks for analyses ahead and rearms the pump, finished goes through rowEnds and rearms it,
 * and stopsRun ends the run early. An abort sends each job its quit key, and the abort timer
 * terminates whatever still runs. finish produces the summary, cancels work ahead and emits
 * finished.
 */
#include "core/conversion/ConversionRun.h"

#include "core/app/AppText.h"
#include "core/app/UserMessages.h"
#include "core/conversion/AnalysisAhead.h"
#include "core/conversion/ConversionJob.h"
#include "core/conversion/OutputFiles.h"
#include "core/conversion/RowStart.h"
#include "core/conversion/RunOptions.h"
#include "core/conversion/TemporaryOutput.h"
#include "core/conversion/WorkDirCleanup.h"
#include "core/lang/AppStrings.h"
#include "core/media/MediaText.h"

#include <QCoreApplication>
#include <algorithm>
#include <list>

// Everything one run needs, replaced by each Start. Running is a std::list, so a job's address
// stays fixed while other jobs are added or removed; the lambdas in startRow hold &job and depend
// on that.
struct TConversionRun::Context {
    QList<TRunItem> Items;
    TConversionOptions Options;
    TRunPlan Plan;
    int Jobs = 1;
    int Next = 0;   // the next item to take up
    std::list<TConversionJob> Running;
    TFullFileSystems Full;
    QString WorkDir;       // the run's work folder name
    QString LastWorkDir;   // the last work folder a file's passes ran in
    // Set once the run is over or ending early; pump then returns at once, so no further row is
    // taken up.
    bool Ending = false;
    // Declared last: destroyed first, so its worker is done before the rest goes.
    TAnalysisAhead Ahead;
};

TConversionRun::TConversionRun(TErrorLog *errorLog, QObject *parent)
    : QObject(parent), m_errorLog(errorLog ? errorLog : new TErrorLog(this))
{
    // Fires once, AbortGraceMs after RequestAbort, unless finish stops it first.
    m_abortTimer.setSingleShot(true);
    m_abortTimer.setInterval(AbortGraceMs);
    m_abortTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_abortTimer, &QTimer::timeout, this, &TConversionRun::forceAbort);
    // Rows are taken up one per turn of the event loop, so windows stay live however many
    // rows end at once (skipped files).
    m_pumpTimer.setSingleShot(true);
    m_pumpTimer.setInterval(0);
    connect(&m_pumpTimer, &QTimer::timeout, this, &TConversionRun::pump);
}

TConversionRun::~TConversionRun() = default;

// Returns false only while a run is converting. On every other path it returns true, and finished
// is emitted either before Start returns (no FFmpeg, rows refused) or later through pump.
bool TConversionRun::Start(const QList<TRunItem> &items, const TConversionOptions &options)
{
    if (m_state.Converting)
        return false;
    m_state.NewRun();
    m_report.Begin(*m_errorLog, true);
    observer().RunBegins(m_state);

    m_ctx = std::make_unique<Context>();
    Context &ctx = *m_ctx;
    ctx.Items = items;
    ctx.Options = options;
    // A Jobs value of 0 or less is taken as 1.
    ctx.Jobs = std::max(1, options.Jobs);
    const QString ffmpeg = RunFFmpeg();
    // No FFmpeg: the summary flags it and finish(false) emits finished before Start returns.
    if (ffmpeg.isEmpty()) {
        m_report.Summary().FFmpegMissing = true;
        finish(false);
        return true;
    }
    ctx.Plan = PlanRun(ffmpeg, items, options);
    if (const QStringList removed = RemoveLeftoversOf(ctx.Plan.Outputs); !removed.isEmpty())
        observer().LeftoversRemoved(removed);
    ctx.WorkDir = NewTempWorkDirName();
    // A run in which no pass ever starts still gives finish a folder to clear logs in.
    ctx.LastWorkDir = ctx.WorkDir;

    m_timeLeft = BatchTimeLeftFor(items, ctx.Plan, options);
    if (!TRunReport::RowsWait(observer(), m_state, items, options)) {
        finish(false);
        return true;
    }
    m_report.RowsWaiting(observer(), items);
    // The first row is taken up on the next turn of the event loop, after Start has returned.
    m_pumpTimer.start();
    return true;
}

// With Jobs 2 and 5 items, the first call starts row 0 and rearms, and the second starts row 1 and
// rearms. The third finds two jobs running and does nothing until passStarts or a job's end rearms
// it.
void TConversionRun::pump()
{
    if (!m_ctx || m_ctx->Ending)
        return;
    Context &ctx = *m_ctx;
    // After an abort no new row starts; the run ends once the last running job has left Running.
    const bool more = !m_state.Aborted() && ctx.Next < ctx.Items.size();
    if (more && int(ctx.Running.size()) < ctx.Jobs) {
        if (startRow(ctx.Next++))
            m_pumpTimer.start();
        return;
    }
    if (ctx.Running.empty()) {
        ctx.Ending = true;
        m_report.Flush(observer(), m_state);
        finish(true);
    }
}

// The job is added before it starts, because it may end, or end the whole run, inside job.Start.
bool TConversionRun::startRow(int index)
{
    Context &ctx = *m_ctx;
    // Takes the lowest slot no running job holds: with slots 0 and 2 busy, the new job gets 1.
    int slot = 0;
    while (std::any_of(ctx.Running.begin(), ctx.Running.end(), [&](const auto &j) { return j.Slot() == slot; }))
        ++slot;
    // Each file its own work folder: passes of files encoded at once never meet.
    const QString workDir = ctx.Jobs == 1 ? ctx.WorkDir : ctx.WorkDir + QStringLiteral("_%1").arg(index + 1);
    TJobSetup setup{index,
                    slot,
                    ctx.Items[index],
                    ctx.Plan.Inputs[index],
                    ctx.Plan.Outputs[index],
                    ItemSettings(ctx.Options, ctx.Items[index]),
                    ctx.Plan.Env,
                    ctx.Plan.FFmpeg,
                    workDir};
    // One job: the run's state is the file's, as the progress display reads it.
    TConversionJob &job = ctx.Running.emplace_back(std::move(setup), ctx.Jobs == 1 ? &m_state : nullptr, m_state);
    connect(&job, &TConversionJob::analysing, this,
            [this](const TRunState &st, const QString &output) { observer().FileAnalysing(st, output); });
    connect(&job, &TConversionJob::passStarts, this,
            [this, &job](const TRunState &st, int pass) { passStarts(job, st, pass); });
    connect(&job, &TConversionJob::lineRead, this, &TConversionRun::lineRead);
    // With one job, progress is not forwarded here.
    connect(&job, &TConversionJob::progress, this, [this, &job](qint32 percent, const QString &speed) {
        if (m_ctx->Jobs > 1) {
            observer().JobProgress(job.Slot(), job.Result().FileNo, job.Result().InputFile, percent, speed);
            batchProgress();
        }
    });
    // rowEnds removes the job from Running; the pump then takes up the next row or ends the run.
    connect(&job, &TConversionJob::finished, this, [this, &job](const TFinishedRow &row) {
        rowEnds(job, row);
        m_pumpTimer.start();
    });
    connect(&job, &TConversionJob::stopsRun, this, [this](const QString &why) { earlyEnd(why); });
    const TRowResult &r = job.Result();
    m_state.RunFileNo = r.FileNo;
    m_timeLeft.FileStarts(r.FileNo);
    observer().FileStarts(job.State(), r.InputFile);

    // When the output folder cannot be made, the job just added is dropped before it starts and
    // the run ends early. Returning false keeps pump from rearming.
    if (const QString folder = OutputFolderFor(ctx.Plan, index, ctx.Options);
        !folder.isEmpty() && !EnsureDirectory(folder)) {
        ctx.Running.pop_back();
        ShowWarning(FormatMessageText(AppStrings().Main.CantCreateDirectory, folder));
        earlyEnd();
        return false;
    }
    observer().RowStatus(r.Row, AppStrings().Main.Converting, TStatusColor::Normal);
    // Every job the scheduler runs has its row in the progress window from its start.
    if (ctx.Jobs > 1)
        observer().JobProgress(job.Slot(), r.FileNo, r.InputFile, 0, QString());
    m_report.Taken(index);
    // A row refused or analysed at once may end (or end the run) before Start returns; a run
    // that ended early meanwhile is Ending, and the pump then stops.
    job.Start(ctx.Ahead, AnalysisRequestFor(ctx.Plan, index, job.Settings()), &ctx.Full);
    return true;
}

// With several jobs, st is the job's own state, so the file info and the two-pass flag are copied
// into the run's state. Only a first pass asks for analyses ahead and rearms the pump; later
// passes only update the pass number and the work folder.
void TConversionRun::passStarts(const TConversionJob &job, const TRunState &st, int pass)
{
    m_state.PassNo = pass;
    if (&st != &m_state) {
        m_state.CurrentFileInfo = st.CurrentFileInfo;
        m_state.TwoPass = st.TwoPass;
    }
    if (!job.WorkDir().isEmpty())
        m_ctx->LastWorkDir = job.WorkDir();
    if (pass > 1)
        return;
    if (!m_state.Aborted())
        analyseAhead();   // while this file encodes, the next ones are analysed
    // The pump takes up a row only if a slot is free; otherwise it returns without effect.
    m_pumpTimer.start();
}

// Covers the rows from Next up to Jobs rows ahead, clipped to the item count. With Next 3, Jobs 2
// and 4 items, only index 3 is covered. A row is skipped if it was already requested or its stored
// analysis already fits.
void TConversionRun::analyseAhead()
{
    Context &ctx = *m_ctx;
    const int last = std::min<int>(ctx.Next + ctx.Jobs, ctx.Items.size());
    for (int index = ctx.Next; index < last; ++index) {
        const TAnalysisRequest request =
            AnalysisRequestFor(ctx.Plan, index, ItemSettings(ctx.Options, ctx.Items[index]));
        if (!ctx.Ahead.Requested(index) && !FittingAnalysis(ctx.Items[index], request))
            ctx.Ahead.Request(index, request);
    }
}

// Feeds the time estimate with the file's duration and the share done, then passes the line on
// with that file's state.
void TConversionRun::lineRead(const TRunState &st, const QString &line, qint32 share)
{
    m_timeLeft.SetDuration(st.RunFileNo, qint64(st.CurrentFileInfo.Duration));
    m_timeLeft.SetFilePercent(st.RunFileNo, share);
    emit encoderLineRead(line, st);
}

// Treats the line as if the run's single job had read it into m_state.
void TConversionRun::AddEncoderLine(const QString &line, bool replacesLast)
{
    lineRead(m_state, line, TakeJobLine(m_state, line, replacesLast));
}

// A failure is noted in Full under its output file and cause; later jobs receive Full through
// job.Start. Skipped and failed rows count as having no work, and all other rows count as 100
// percent done.
void TConversionRun::rowEnds(const TConversionJob &job, TFinishedRow f)
{
    Context &ctx = *m_ctx;
    const TRowResult &r = f.Result;
    if (r.Failed)
        ctx.Full.Note(r.OutputFile, r.Cause);
    if (&m_state != &job.State())
        m_state.EncoderOutput = job.State().EncoderOutput;
    if (r.Skipped || r.Failed)
        m_timeLeft.SetNoWork(r.FileNo);
    else
        m_timeLeft.SetFilePercent(r.FileNo, 100);
    if (ctx.Jobs > 1)
        observer().JobProgress(job.Slot(), r.FileNo, r.InputFile, -1, QString());
    m_report.RowEnded(observer(), job.Index(), std::move(f));
    // Removing the job destroys it; nothing after this line uses job.
    ctx.Running.remove_if([&](const TConversionJob &j) { return &j == &job; });
    m_report.Flush(observer(), m_state);
    batchProgress();
}

void TConversionRun::batchProgress()
{
    // Done() is scaled to a percent and rounded; for example, 0.5 gives 50.
    if (m_ctx && m_ctx->Jobs > 1)
        observer().BatchProgress(qint32(RoundHalfEven(m_timeLeft.Done() * 100)));
}

// Ending is set first, so pump stops. Clearing Running destroys the jobs, and the report then
// writes the early end for each row.
void TConversionRun::earlyEnd(QString raisedError)
{
    Context &ctx = *m_ctx;
    ctx.Ending = true;
    // Files in the making are dropped: children killed, temporary outputs gone.
    ctx.Running.clear();
    m_report.FlushEarlyEnd(observer(), m_state, ctx.Items);
    m_report.Summary().RaisedError = std::move(raisedError);
    finish(false);
}

// A repeated request returns true and does nothing. Outside a run it returns false. Rearming the
// pump lets the run end on its next turn once no job is left.
bool TConversionRun::RequestAbort()
{
    if (m_state.AbortRequested)
        return true;
    if (!m_state.Converting)
        return false;
    if (m_ctx) {   // none before the first Start
        for (TConversionJob &j : m_ctx->Running)
            j.Abort(AbortGraceMs);
    }
    m_abortTimer.start();
    m_state.AbortRequested = true;
    m_pumpTimer.start();
    return true;
}

// The flag is set here and reset in finish only after m_report.End has read m_state.
void TConversionRun::forceAbort()
{
    m_abortTimer.stop();
    m_state.ForceAbort = true;
    if (m_ctx) {
        for (TConversionJob &j : m_ctx->Running)
            j.Terminate();
    }
}

// For a two-pass run, log files are cleared from the last work folder a pass ran in. The context
// is kept rather than reset, because finish may be reached from inside one of its own calls;
// Ending and Ahead.Cancel stop any further work.
void TConversionRun::finish(bool normalEnd)
{
    m_pumpTimer.stop();
    if (m_state.TwoPass && m_ctx)
        ClearLogs(m_ctx->LastWorkDir, QCoreApplication::applicationDirPath());
    const TRunSummary summary = m_report.End(observer(), m_state, normalEnd);
    m_abortTimer.stop();
    m_state.AbortRequested = false;
    m_state.ForceAbort = false;
    // Children of an early end are gone already; the context may be in the middle of a call.
    if (m_ctx) {
        m_ctx->Ending = true;
        m_ctx->Ahead.Cancel();
    }
    emit finished(summary);
}
