#include "core/conversion/ConversionRun.h"

#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/app/RegularFile.h"
#include "core/app/ToolLocator.h"
#include "core/app/UserMessages.h"
#include "core/conversion/AfterConversion.h"
#include "core/conversion/AnalysisAhead.h"
#include "core/conversion/BatchScript.h"
#include "core/conversion/ConversionJob.h"
#include "core/conversion/EncoderOutputFilter.h"
#include "core/conversion/OutputFiles.h"
#include "core/conversion/ContainerCheck.h"
#include "core/conversion/TemporaryOutput.h"
#include "core/conversion/ResultCheck.h"
#include "core/conversion/WorkDirCleanup.h"
#include "core/encoder/EncoderAvailability.h"
#include "core/encoder/FFmpegCommand.h"
#include "core/media/FFmpegProbe.h"
#include "core/media/MediaText.h"
#include "core/lang/AppStrings.h"
#include "core/lang/ToolMessages.h"
#include "core/process/ChildProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>
#include <utility>

namespace {

QString cannotSaveScript(const QString &fileName, const QString &why)
{
    QString text = FormatMessageText(AppStrings().Main.CantCreateFile, fileName);
    if (!why.isEmpty())
        text += QLatin1String(": ") + why;
    return text + QLatin1Char('.');
}

} // namespace

// A row whose result waits for the rows before it.
struct TConversionRun::Finished {
    TRowResult Result;
    bool LogFailure = false;
    QString Cause;               // heads the error log entry
    QStringList Output;          // the encoder's output, for the error log
    QString WorkDir;             // removed once the row is reported
};

struct TConversionRun::Context {
    QList<TRunItem> Items;
    TConversionOptions Options;
    TBuildEnvironment Env;
    QString FFmpeg;
    TBatchScript Script{TScriptDialect::Bat};
    int Jobs = 1;
    int Next = 0;                // the next item to take up
    int NextReport = 0;          // the next item whose result is reported
    std::list<TConversionJob> Running;
    QMap<int, Finished> Done;    // by item index
    QSet<int> Converting;        // items whose cell reads "Converting"
    QList<TPlannedOutput> Outputs;   // by item index, decided before the first row
    QHash<quint64, QString> FullDevices;   // file systems found full, with the cause
    QString WorkDir;             // the run's work folder name
    bool Ending = false;
    // Declared last: destroyed first, so its worker is done before the rest goes.
    TAnalysisAhead Ahead;
};

TConversionRun::TConversionRun(TErrorLog *errorLog, QObject *parent)
    : QObject(parent)
    , m_errorLog(errorLog ? errorLog : new TErrorLog(this))
{
    m_abortTimer.setSingleShot(true);
    m_abortTimer.setInterval(AbortGraceMs);
    m_abortTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_abortTimer, &QTimer::timeout, this, &TConversionRun::forceAbort);
    // Rows are taken up one per turn of the event loop, so windows stay live however many
    // rows end at once (skipped files, script lines).
    m_pumpTimer.setSingleShot(true);
    m_pumpTimer.setInterval(0);
    connect(&m_pumpTimer, &QTimer::timeout, this, &TConversionRun::pump);
}

TConversionRun::~TConversionRun() = default;

TRunSummary TConversionRun::Run(const QList<TRunItem> &items, const TConversionOptions &options,
                                const QString &batchFile)
{
    QEventLoop loop;
    connect(this, &TConversionRun::finished, &loop, &QEventLoop::quit);
    if (!Start(items, options, batchFile))
        return TRunSummary();
    if (m_state.Converting)
        loop.exec();
    return m_summary;
}

bool TConversionRun::Start(const QList<TRunItem> &items, const TConversionOptions &options,
                           const QString &batchFile)
{
    if (m_state.Converting)
        return false;
    m_state.ForceAbort = false;
    m_state.AbortRequested = false;
    m_state.AudioOnlyOutput = false;
    m_state.TwoPass = false;
    m_state.PassNo = 0;
    m_state.RunFileNo = 0;
    m_state.RunFileCount = 0;
    // Nothing of the last run may show, however early this one ends.
    m_state.ClearEncoderOutput();
    m_state.CurrentFileInfo = TVideoFileInfo();
    m_state.Converting = true;
    m_state.BatMode = !batchFile.isEmpty();
    m_state.BatFileName = batchFile;
    m_afterConversion = options.AfterConversion;
    m_summary = TRunSummary();
    m_errorLog->ResetErrorLog();
    observer().RunBegins(m_state);

    m_ctx = std::make_unique<Context>();
    Context &ctx = *m_ctx;
    ctx.Items = items;
    ctx.Options = options;
    ctx.Env = options.Environment;
    ctx.Script = TBatchScript(ScriptDialectFor(batchFile));
    ctx.Jobs = m_state.BatMode ? 1 : std::max(1, options.Jobs);

    ctx.FFmpeg = GetFFmpegExe(AppParams);
    if (ctx.FFmpeg.isEmpty() || !QFileInfo(ctx.FFmpeg).isFile()) {
        ShowFFmpegNotExists();
        m_summary.FFmpegMissing = true;
        finish(false);
        return true;
    }
    // A script that could never be saved is refused before any file is looked at.
    if (const QString why = NotRegularFileReason(batchFile); m_state.BatMode && !why.isEmpty()) {
        m_summary.RaisedError = cannotSaveScript(batchFile, why);
        finish(false);
        return true;
    }
    ctx.Script.Begin(ctx.FFmpeg);
    QStringList inputs;
    for (const TRunItem &item : items)
        inputs << NormalizeInputName(item.FileName);
    ctx.Outputs = PlanOutputs(inputs, options.OutDir, GetExt(options.Settings, false), options.OutputExists);
    if (!m_state.BatMode)
        removeLeftovers();
    ctx.Env.Encoders = EncodersOf(ctx.FFmpeg);
    if (!ctx.Env.Report) {
        ctx.Env.Report = [](const QString &, const QString &message) {
            ShowWarning(message);
        };
    }
    AppParams.LogDir = NewTempWorkDirName();
    ctx.WorkDir = AppParams.LogDir;

    m_state.RunFileCount = qint32(items.size());
    m_timeLeft = TBatchTimeLeft(items.size());
    for (int i = 0; i < items.size(); ++i) {
        m_timeLeft.SetDuration(i + 1, items[i].Analysis ? qint64(items[i].Analysis->Info.Duration) : 0);
        m_timeLeft.SetSize(i + 1, items[i].Analysis ? items[i].Analysis->Size : QFileInfo(inputs[i]).size());
    }
    m_timeLeft.Start();
    if (m_state.RunFileCount == 0) {
        finish(false);
        return true;
    }
    const TEncoderSettings &s = options.Settings;
    m_state.AudioOnlyOutput = VideoDropped(s) && !s.Audio.DoNotCopyAudio;
    observer().ProgressStarts(m_state);
    m_pumpTimer.start();
    return true;
}

void TConversionRun::pump()
{
    if (!m_ctx || m_ctx->Ending)
        return;
    Context &ctx = *m_ctx;
    const bool more = !m_state.Aborted() && ctx.Next < ctx.Items.size();
    if (more && int(ctx.Running.size()) < ctx.Jobs) {
        if (!startRow(ctx.Next++))
            return;
        m_pumpTimer.start();
        return;
    }
    if (ctx.Running.empty() && (!more || m_state.Aborted()))
        endRun();
}

bool TConversionRun::startRow(int index)
{
    Context &ctx = *m_ctx;
    const TConversionOptions &options = ctx.Options;
    const TRunItem &item = ctx.Items[index];
    const TMainModuleStrings &texts = AppStrings().Main;
    const int fileNo = index + 1;

    int slot = 0;
    while (std::any_of(ctx.Running.begin(), ctx.Running.end(), [&](const TConversionJob &j) { return j.Slot == slot; }))
        ++slot;
    // One job: the run's state is the file's, as the progress display reads it.
    TConversionJob &job = ctx.Running.emplace_back(index, slot, ctx.Jobs == 1 ? &m_state : nullptr, m_state);
    connect(&job, &TConversionJob::lineRead, this,
            [this, &job](const QString &line, bool replacesLast) { lineRead(job, line, replacesLast); });
    connect(&job, &TConversionJob::passFinished, this, [this, &job](quint32 code) { passFinished(job, code); });
    TRunState &st = job.State();
    st.RunFileNo = fileNo;
    m_state.RunFileNo = fileNo;

    TRowResult &r = job.Result;
    r.Row = item.Row;
    r.FileNo = fileNo;
    r.InputFile = NormalizeInputName(item.FileName);
    m_timeLeft.FileStarts(fileNo);
    observer().FileStarts(st, r.InputFile);

    if (!options.OutDir.isEmpty() && !EnsureDirectory(options.OutDir)) {
        ctx.Running.pop_back();
        ShowWarning(FormatMessageText(texts.CantCreateDirectory, options.OutDir));
        earlyEnd();
        return false;
    }
    const TPlannedOutput &planned = ctx.Outputs[index];
    QString output = planned.Name.isEmpty() ? planned.Unnumbered : planned.Name;
    job.OutputKind = planned.Kind;
    if (!m_state.BatMode) {
        observer().RowStatus(r.Row, texts.Converting, TStatusColor::Normal);
        ctx.Converting.insert(index);
    }
    r.Text = texts.Done;
    r.OutputFile = output;
    // A FIFO or device is never handed to the tools: reading one may never end.
    if (const QString why = NotRegularFileReason(r.InputFile); !why.isEmpty()) {
        refuseRow(job, why);
        return true;
    }
    switch (planned.Kind) {
    case TOutputKind::New:
        break;
    case TOutputKind::Renamed:
        r.Text = texts.OK_Renamed;
        if (planned.Name.isEmpty()) {
            refuseRow(job, QString::fromLocal8Bit(std::strerror(EEXIST)));
            return true;
        }
        break;
    case TOutputKind::Skipped:
        r.Text = texts.Skipped;
        r.Skipped = true;
        rowEnds(job);
        return true;
    case TOutputKind::Overwritten:
        r.Text = texts.OK_Overwritten;
        if (const QString why = NotRegularFileReason(output); !why.isEmpty() && !m_state.BatMode) {
            refuseRow(job, why);
            return true;
        }
        break;
    }

    if (m_state.BatMode) {
        for (const QString &name : {r.InputFile, output}) {
            const TBatchScript::TNameFault fault = ctx.Script.NameFault(name);
            if (fault != TBatchScript::TNameFault::None) {
                // Shown as ls shows such names, so the message itself stays whole.
                QString shown = name;
                shown.replace(QLatin1Char('\r'), QLatin1Char('?')).replace(QLatin1Char('\n'), QLatin1Char('?'));
                ShowWarning(FormatMessageText(fault == TBatchScript::TNameFault::LineBreak ? texts.ScriptNameHasLineBreak
                                                                                           : texts.ScriptNameHasQuote,
                                              shown));
                earlyEnd();
                return false;
            }
        }
    } else if (const QString full = ctx.FullDevices.value(deviceOf(output)); !full.isEmpty()) {
        // The file system is full: another file there would only be written in vain.
        refuseRow(job, full);
        return true;
    }

    observer().FileAnalysing(st, output);
    if (const auto *stored = storedAnalysis(index))
        return analysed(job, stored->Info);
    // The worker's analysis comes as an event: the windows stay live meanwhile.
    job.Analysis = std::make_unique<QFutureWatcher<TVideoFileInfo>>();
    connect(job.Analysis.get(), &QFutureWatcherBase::finished, this, [this, &job] {
        QFuture<TVideoFileInfo> future = job.Analysis->future();
        job.Analysis.release()->deleteLater();
        try {
            future.waitForFinished();   // finished already: raises what ended a failed analysis
        } catch (const TConsoleStartError &e) {
            earlyEnd(e.Message());
            return;
        }
        if (future.resultCount() > 0 && analysed(job, future.result()))
            m_pumpTimer.start();
    });
    job.Analysis->setFuture(ctx.Ahead.Take(index, analysisRequest(index)));
    return true;
}

bool TConversionRun::analysed(TConversionJob &job, const TVideoFileInfo &info)
{
    Context &ctx = *m_ctx;
    const TConversionOptions &options = ctx.Options;
    TRunState &st = job.State();
    TRowResult &r = job.Result;
    const TPlannedOutput &planned = ctx.Outputs[job.Index];
    const QString output = r.OutputFile;
    const int fileNo = r.FileNo;
    st.CurrentFileInfo = info;
    if (&st != &m_state)
        m_state.CurrentFileInfo = st.CurrentFileInfo;
    if (m_state.Aborted()) {
        rowEnds(job);
        return true;
    }
    // A file FFmpeg could not describe in time would get a command built on guesses.
    if (st.CurrentFileInfo.ProbeTimedOut) {
        refuseRow(job, ProbeTimedOutText());
        return true;
    }

    job.Command = ConversionCommand(options.Settings, st.CurrentFileInfo, ctx.Env);
    if (job.Command.Failed()) {
        earlyEnd();
        return false;
    }

    st.TwoPass = job.Command.TwoPass();
    m_state.TwoPass = st.TwoPass;
    if (m_state.BatMode) {
        if (st.TwoPass && !EnsureDirectory(AppParams.LogDir))
            AppParams.LogDir.clear();
        ctx.Script.AddFile(fileNo, job.Command, r.InputFile, output, ctx.Env.KeepMetadata);
        rowEnds(job);
        return true;
    }
    // What the encoder writes; it becomes the output only when the row succeeds.
    if (QString why; !job.Output.Create(output, &why, planned.Unnumbered)) {
        refuseRow(job, why);
        return true;
    }
    if (st.TwoPass) {
        // Each file its own work folder: passes of files encoded at once never meet.
        job.WorkDir = ctx.Jobs == 1 ? ctx.WorkDir : ctx.WorkDir + QStringLiteral("_%1").arg(fileNo);
        if (!EnsureDirectory(job.WorkDir))
            job.WorkDir.clear();   // the encoder then runs in the program's directory
        if (!job.WorkDir.isEmpty())
            AppParams.LogDir = job.WorkDir;
    }
    return startPass(job, st.TwoPass ? 1 : 0);
}

TAnalysisRequest TConversionRun::analysisRequest(int index) const
{
    const Context &ctx = *m_ctx;
    // Stream numbers come only from FFmpeg's report; an audio track chosen by index needs them.
    return {NormalizeInputName(ctx.Items[index].FileName), ctx.FFmpeg, AppParams.MediaInfoDll,
            ctx.Options.Settings.Audio.AudioTrack > 0};
}

const TStoredAnalysis *TConversionRun::storedAnalysis(int index) const
{
    const TRunItem &item = m_ctx->Items[index];
    const TAnalysisRequest request = analysisRequest(index);
    return item.Analysis && StoredAnalysisFits(*item.Analysis, request.FileName, request.NeedStreamNumbers)
        ? item.Analysis.get() : nullptr;
}

void TConversionRun::analyseAhead()
{
    Context &ctx = *m_ctx;
    const int last = std::min<int>(ctx.Next + ctx.Jobs, ctx.Items.size());
    for (int index = ctx.Next; index < last; ++index) {
        if (!ctx.Ahead.Requested(index) && !storedAnalysis(index))
            ctx.Ahead.Request(index, analysisRequest(index));
    }
}

bool TConversionRun::startPass(TConversionJob &job, int pass)
{
    m_state.PassNo = pass;
    try {
        job.StartPass(m_ctx->FFmpeg, pass);
    } catch (const TConsoleStartError &e) {
        earlyEnd(e.Message());
        return false;
    }
    if (m_state.Aborted())
        job.Stop(AbortGraceMs);
    else if (pass <= 1)
        analyseAhead();   // while this file encodes, the next ones are analysed
    return true;
}

qint32 TConversionRun::takeLine(TRunState &st, const QString &line, bool replacesLast)
{
    TakeEncoderLine(st.Progress, line);
    m_lastChange = st.EncoderOutput.Add(line, replacesLast);
    const qint32 share = FilePercentDone(st.PassNo, st.TwoPass, PassPercent(st.Progress, st.CurrentFileInfo));
    m_timeLeft.SetDuration(st.RunFileNo, qint64(st.CurrentFileInfo.Duration));
    m_timeLeft.SetFilePercent(st.RunFileNo, share);
    return share;
}

void TConversionRun::lineRead(TConversionJob &job, const QString &line, bool replacesLast)
{
    TRunState &st = job.State();
    const qint32 share = takeLine(st, line, replacesLast);
    m_lineState = &st;
    emit encoderLineRead(line);
    m_lineState = nullptr;
    if (m_ctx && m_ctx->Jobs > 1) {
        if (share != job.Percent) {
            job.Percent = share;
            observer().JobProgress(job.Slot, job.Result.FileNo, job.Result.InputFile, share, st.Progress.Speed);
            batchProgress();
        }
    }
}

TProgressView TConversionRun::EncoderLine(bool outputHidden)
{
    return EncoderLineView(m_lineState ? *m_lineState : m_state, outputHidden, m_lastChange);
}

void TConversionRun::AddEncoderLine(const QString &line, bool replacesLast)
{
    takeLine(m_state, line, replacesLast);
    emit encoderLineRead(line);
}

void TConversionRun::passFinished(TConversionJob &job, quint32 exitCode)
{
    job.PassEnded(exitCode);
    if (exitCode == 0 && job.Pass() == 1 && !m_state.Aborted()) {
        startPass(job, 2);
        return;
    }
    rowEnds(job);
    m_pumpTimer.start();
}

void TConversionRun::rowEnds(TConversionJob &job)
{
    Context &ctx = *m_ctx;
    TRowResult &r = job.Result;
    Finished f;
    const bool ran = !m_state.BatMode && !r.Skipped;
    if (ran && !m_state.Aborted() && !r.Failed)
        job.CommitOutput(ctx.Options.Settings.OutputFormat, ctx.Env.KeepMetadata);
    job.Output.Release();
    if (r.Failed && OutOfSpace(job.Cause))
        ctx.FullDevices.insert(deviceOf(r.OutputFile), job.Cause);
    f.LogFailure = r.Failed;
    f.Cause = job.Cause;
    r.Cause = job.Cause;
    if (ran && m_state.Aborted()) {
        r.Aborted = true;
        r.Text = AppStrings().Main.Aborted;
    }
    if (!r.Skipped)
        r.Color = !r.Aborted && !r.Failed ? TStatusColor::OK : TStatusColor::Error;
    if (f.LogFailure)
        f.Output = job.State().EncoderOutput.Lines();
    if (&m_state != &job.State())
        m_state.EncoderOutput = job.State().EncoderOutput;
    f.WorkDir = std::exchange(job.WorkDir, QString());
    f.Result = r;
    if (r.Skipped || r.Failed)
        m_timeLeft.SetNoWork(r.FileNo);
    else
        m_timeLeft.SetFilePercent(r.FileNo, 100);
    if (ctx.Jobs > 1)
        observer().JobProgress(job.Slot, r.FileNo, r.InputFile, -1, QString());
    ctx.Done.insert(job.Index, std::move(f));
    ctx.Running.remove_if([&](const TConversionJob &j) { return &j == &job; });
    reportInOrder();
    batchProgress();
}

void TConversionRun::removeLeftovers()
{
    QSet<QString> folders;
    for (const TPlannedOutput &out : std::as_const(m_ctx->Outputs))
        folders.insert(QFileInfo(out.Unnumbered).path());
    QStringList removed;
    for (const QString &folder : std::as_const(folders))
        removed << RemoveLeftoverOutputs(folder);
    removed.sort();
    if (!removed.isEmpty())
        observer().LeftoversRemoved(removed);
}

quint64 TConversionRun::deviceOf(const QString &output)
{
    TFileId id;
    return FileIdentity(QFileInfo(output).path(), &id) ? id.first : 0;
}

void TConversionRun::refuseRow(TConversionJob &job, const QString &cause)
{
    job.Refuse(cause);
    rowEnds(job);
}

void TConversionRun::reportInOrder(bool all)
{
    Context &ctx = *m_ctx;
    if (all && !ctx.Done.isEmpty())
        ctx.NextReport = ctx.Done.firstKey();
    while (ctx.Done.contains(ctx.NextReport)) {
        Finished f = ctx.Done.take(ctx.NextReport);
        const TRowResult &r = f.Result;
        if (f.LogFailure) {
            ++m_errorLog->ErrorCount;
            showEncoderOutput(f.Output);
            m_errorLog->AddErrorEntry(EncoderFailureText(r.ExitCode, JoinOutputLines(f.Output), f.Cause), r.InputFile,
                                      r.OutputFile, m_errorLog->ErrorCount);
        }
        observer().FileEnds(m_state, r);
        if (!m_state.BatMode)
            observer().RowStatus(r.Row, r.Text, r.Skipped ? TStatusColor::Normal : r.Color);
        ctx.Converting.remove(ctx.NextReport);
        m_summary.Results << r;
        if (!f.WorkDir.isEmpty())
            ClearLogs(f.WorkDir, QString());
        ++ctx.NextReport;
        if (all && !ctx.Done.isEmpty())
            ctx.NextReport = ctx.Done.firstKey();
    }
}

void TConversionRun::batchProgress()
{
    if (!m_ctx || m_ctx->Jobs == 1)
        return;
    observer().BatchProgress(qint32(RoundHalfEven(m_timeLeft.Done() * 100)));
}

void TConversionRun::earlyEnd(QString raisedError)
{
    Context &ctx = *m_ctx;
    ctx.Ending = true;
    // Files in the making are dropped: children killed, claims and temporary outputs gone,
    // and every row taken up gets its earlier status back.
    ctx.Running.clear();
    for (int index : std::as_const(ctx.Converting)) {
        const TRunItem &item = ctx.Items[index];
        if (!ctx.Done.contains(index))
            observer().RowStatus(item.Row, item.Status, item.StatusColor);
    }
    reportInOrder(true);
    m_summary.RaisedError = std::move(raisedError);
    finish(false);
}

void TConversionRun::endRun()
{
    Context &ctx = *m_ctx;
    ctx.Ending = true;
    reportInOrder();
    ctx.Script.End();
    if (QString why; m_state.BatMode && !ctx.Script.SaveToFile(m_state.BatFileName, &why)) {
        m_summary.RaisedError = cannotSaveScript(m_state.BatFileName, why);
        finish(false);
        return;
    }
    finish(true);
}

void TConversionRun::showEncoderOutput(const QStringList &lines)
{
    observer().EncoderOutputShown(lines);
}

bool TConversionRun::RequestAbort()
{
    if (m_state.AbortRequested)
        return true;
    if (!m_state.Converting)
        return false;
    if (m_ctx) {
        for (TConversionJob &j : m_ctx->Running)
            j.Stop(AbortGraceMs);
    }
    m_abortTimer.start();
    m_state.AbortRequested = true;
    m_pumpTimer.start();
    return true;
}

void TConversionRun::forceAbort()
{
    m_abortTimer.stop();
    m_state.ForceAbort = true;
    if (m_ctx) {
        for (TConversionJob &j : m_ctx->Running)
            j.Terminate();
    }
}

void TConversionRun::finish(bool normalEnd)
{
    m_pumpTimer.stop();
    showEncoderOutput(m_state.EncoderOutput.Lines());
    m_state.Converting = false;
    if (m_state.TwoPass)
        ClearLogs(AppParams.LogDir, QCoreApplication::applicationDirPath());

    TRunSummary &summary = m_summary;
    summary.NormalEnd = normalEnd;
    summary.Aborted = m_state.Aborted();
    summary.ForceAbort = m_state.ForceAbort;
    summary.ErrorCount = m_errorLog->ErrorCount;
    summary.RunFileCount = m_state.RunFileCount;
    observer().RunEnds(m_state, summary);

    m_abortTimer.stop();
    m_state.AbortRequested = false;
    m_state.ForceAbort = false;
    m_state.BatMode = false;
    // Children of an early end are gone already; the context may be in the middle of a call.
    if (m_ctx) {
        m_ctx->Ending = true;
        m_ctx->Ahead.Cancel();
    }

    const TRunSummary copy = summary;
    if (normalEnd && copy.RunFileCount > 0 && !copy.Aborted && copy.ErrorCount == 0) {
        if (m_afterConversion == acCloseWindows)
            if (!ShutdownWindows())   // the program still closes, but not in silence
                ShowWarning(AppStrings().Main.PowerOffRefused);
        if (m_afterConversion == acCloseApplication || m_afterConversion == acCloseWindows)
            observer().CloseApplication();
    }
    emit finished(copy);
}
