#include "conversion/ConversionRun.h"

#include "app/AppParams.h"
#include "app/AppText.h"
#include "app/ToolLocator.h"
#include "app/UserMessages.h"
#include "conversion/AfterConversion.h"
#include "conversion/BatchScript.h"
#include "conversion/OutputFiles.h"
#include "conversion/OutputReservation.h"
#include "conversion/WorkDirCleanup.h"
#include "encoder/EncoderAvailability.h"
#include "encoder/FFmpegArguments.h"
#include "lang/AppStrings.h"
#include "process/ChildProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <utility>

struct TConversionRun::RowContext {
    const TConversionOptions &options;
    TBuildEnvironment env;
    QString ffmpeg;
    TBatchScript script;
    bool x264 = false;
    QList<TRowResult> results;
    const TRunItem *converting = nullptr;   // the row whose cell reads "Converting"
    QSet<TFileId> inputs;                   // no output may be written over any of these
};

TConversionRun::TConversionRun(TErrorLog *errorLog, QObject *parent)
    : QObject(parent)
    , m_errorLog(errorLog ? errorLog : new TErrorLog(this))
{
    m_abortTimer.setSingleShot(true);
    m_abortTimer.setInterval(AbortGraceMs);
    m_abortTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_abortTimer, &QTimer::timeout, this, &TConversionRun::forceAbort);
}

TRunSummary TConversionRun::Run(const QList<TRunItem> &items, const TConversionOptions &options,
                                const QString &batchFile)
{
    if (m_state.Converting)
        return TRunSummary();
    m_state.ForceAbort = false;
    m_state.AbortRequested = false;
    m_state.AudioOnlyOutput = false;
    m_state.TwoPass = false;
    m_state.PassNo = 0;
    m_state.RunFileNo = 0;
    m_state.RunFileCount = 0;
    m_state.Converting = true;
    m_state.BatMode = !batchFile.isEmpty();
    m_state.BatFileName = batchFile;
    m_afterConversion = options.AfterConversion;
    m_errorLog->ResetErrorLog();
    observer().RunBegins(m_state);

    RowContext ctx{options, options.Environment, QString(),
                   TBatchScript(ScriptDialectFor(batchFile)), UsesX264Preset(options.Settings), {}};
    TRunSummary summary;

    ctx.ffmpeg = GetFFmpegExe(AppParams);
    if (ctx.ffmpeg.isEmpty() || !QFileInfo(ctx.ffmpeg).isFile()) {
        ShowFFmpegNotExists(AppStrings().Main.FFmpegNotExists);
        summary.FFmpegMissing = true;
        return finish(false, summary);
    }
    ctx.script.Begin(ctx.ffmpeg);
    for (const TRunItem &item : items) {
        TFileId id;
        if (FileIdentity(NormalizeInputName(item.FileName), &id))
            ctx.inputs.insert(id);
    }
    ctx.env.Encoders = EncodersOf(ctx.ffmpeg);
    if (!ctx.env.Report) {
        ctx.env.Report = [](const QString &, const QString &message) {
            UserMessages().warning(message);
        };
    }
    AppParams.LogDir = NewTempWorkDirName();

    m_state.RunFileCount = qint32(items.size());
    if (m_state.RunFileCount == 0)
        return finish(false, summary);

    const TEncoderSettings &s = options.Settings;
    const bool videoDropped = s.OutputFormat == ofMPG ? s.Mpg.DoNotCopyVideo : s.Avi.DoNotCopyVideo;
    m_state.AudioOnlyOutput = videoDropped && !s.Audio.DoNotCopyAudio;
    observer().ProgressStarts(m_state);

    try {
        int fileNo = 0;
        for (const TRunItem &item : items) {
            const RowOutcome outcome = convertRow(item, ++fileNo, ctx);
            if (outcome == RowOutcome::EarlyEnd) {
                restoreRowStatus(ctx);
                summary.Results = ctx.results;
                return finish(false, summary);
            }
            if (outcome == RowOutcome::Leave)
                break;
        }
    } catch (const TConsoleStartError &e) {
        restoreRowStatus(ctx);
        summary.RaisedError = e.Message();
        summary.Results = ctx.results;
        return finish(false, summary);
    } catch (const std::exception &e) {
        restoreRowStatus(ctx);
        summary.RaisedError = QString::fromLocal8Bit(e.what());
        summary.Results = ctx.results;
        return finish(false, summary);
    }

    summary.Results = ctx.results;
    ctx.script.End();
    if (m_state.BatMode && !ctx.script.SaveToFile(m_state.BatFileName)) {
        summary.RaisedError = QStringLiteral("Cannot create file \"%1\".").arg(m_state.BatFileName);
        return finish(false, summary);
    }
    return finish(true, summary);
}

TConversionRun::RowOutcome TConversionRun::convertRow(const TRunItem &item, int fileNo, RowContext &ctx)
{
    const TConversionOptions &options = ctx.options;
    const TMainModuleStrings &texts = AppStrings().Main;
    if (options.PauseMs > 0)
        QThread::msleep(ulong(options.PauseMs));
    m_state.RunFileNo = fileNo;

    TRowResult r;
    r.Row = item.Row;
    r.FileNo = fileNo;
    r.InputFile = NormalizeInputName(item.FileName);
    observer().FileStarts(m_state, r.InputFile);

    if (!options.OutDir.isEmpty() && !EnsureDirectory(options.OutDir)) {
        UserMessages().warning(FormatMessageText(texts.CantCreateDirectory, options.OutDir));
        return RowOutcome::EarlyEnd;
    }
    QString output = OutputFileNameFor(r.InputFile, options.OutDir, GetExt(options.Settings, false));
    if (!m_state.BatMode) {
        observer().RowStatus(r.Row, texts.Converting, TStatusColor::Normal);
        ctx.converting = &item;
    }
    r.Text = texts.Done;

    // An output never replaces an input of this run, whatever the policy says.
    TFileId outputId;
    const bool isInput = FileIdentity(output, &outputId) && ctx.inputs.contains(outputId);
    TOutputReservation reservation;
    const bool taken = m_state.BatMode ? OutputNameTaken(output) : (isInput || !reservation.Claim(output));
    if (taken) {
        bool renamed = false;
        if (options.OutputExists == oeRename || isInput) {
            if (m_state.BatMode)
                output = MakeUniqueFileName(output);
            else
                output = reservation.ClaimUnique(output) ? reservation.FinalName() : QString();
            r.Text = texts.OK_Renamed;
            renamed = true;
        }
        if (options.OutputExists == oeSkip) {
            reservation.Release();
            r.Text = texts.Skipped;
            r.Skipped = true;
            r.OutputFile = output;
            if (!m_state.BatMode)
                observer().RowStatus(r.Row, r.Text, TStatusColor::Normal);
            ctx.converting = nullptr;
            observer().FileEnds(m_state, r);
            ctx.results << r;
            return RowOutcome::Next;
        }
        if (options.OutputExists == oeOverwrite && !renamed) {
            reservation.Replace(output);
            r.Text = texts.OK_Overwritten;
        }
    }
    r.OutputFile = output;

    observer().FileAnalysing(m_state, output);
    QCoreApplication::processEvents();
    // Stream numbers come only from FFmpeg's report; an audio track chosen by index needs them.
    const bool needStreamNumbers = options.Settings.Audio.AudioTrack > 0;
    if (item.Analysis && StoredAnalysisFits(*item.Analysis, r.InputFile, needStreamNumbers))
        m_state.CurrentFileInfo = item.Analysis->Info;
    else
        AnalyseForConversion(m_state.CurrentFileInfo, r.InputFile, ctx.ffmpeg, AppParams.MediaInfoDll,
                             needStreamNumbers);
    if (options.PauseMs > 0)
        QThread::msleep(ulong(options.PauseMs));

    // The order in which the pieces are asked decides which invalid value is reported.
    const TCommandBuilder builder(options.Settings, m_state.CurrentFileInfo, ctx.env);
    TCommandPieces pieces;
    pieces.VC = builder.GetVideoCodecStr().trimmed();
    pieces.AC = builder.GetAudioCodecStr().trimmed();
    pieces.ADV = builder.GetAdvancedParamsStr().trimmed();
    if (pieces.ADV == BuilderErrorText)
        return RowOutcome::EarlyEnd;
    pieces.ADD = builder.GetAdditionalParamsStr().trimmed();
    pieces.VP = builder.GetVideoParamsStr().trimmed();
    if (pieces.VP == BuilderErrorText)
        return RowOutcome::EarlyEnd;
    pieces.AP = builder.GetAudioParamsStr().trimmed();
    if (pieces.AP == BuilderErrorText)
        return RowOutcome::EarlyEnd;

    m_state.TwoPass = RunsTwoPasses(options.Settings);
    const QString &input = r.InputFile;
    // What the encoder writes; it becomes the output only when the row succeeds.
    const QString written = m_state.BatMode ? output : reservation.TempName();
    auto failureText = [&](quint32 code) {
        return m_state.TwoPass ? texts.Error + QLatin1String(" = ") + QString::number(code)
                               : texts.Error + QLatin1String(" (") + QString::number(code)
                                     + QLatin1Char(')');
    };
    auto fail = [&](quint32 code) {
        r.ExitCode = code;
        r.Failed = true;
        r.Text = failureText(code);
        recordFailure(code, input, output);
    };

    if (m_state.BatMode) {
        if (m_state.TwoPass && !EnsureDirectory(AppParams.LogDir))
            AppParams.LogDir.clear();
        ctx.script.AddFile(fileNo, pieces, input, output, m_state.TwoPass, ctx.x264);
    } else if (m_state.TwoPass) {
        if (!EnsureDirectory(AppParams.LogDir))
            AppParams.LogDir.clear();   // the encoder then runs in the program's directory
        for (int pass = 1; pass <= 2 && !r.Failed && !m_state.Aborted(); ++pass) {
            m_state.PassNo = pass;
            m_state.ClearEncoderOutput();
            const quint32 code = runPass(
                FFmpegConversionArguments(pieces, input, written, pass, ctx.x264), AppParams.LogDir);
            if (code != 0)
                fail(code);
        }
    } else {
        m_state.ClearEncoderOutput();
        if (!m_state.Aborted()) {
            const quint32 code =
                runPass(FFmpegConversionArguments(pieces, input, written, 0, ctx.x264), QString());
            if (code != 0)
                fail(code);
        }
    }

    // An encoder that reports success but leaves nothing behind has failed.
    const bool ranClean = !m_state.BatMode && !m_state.Aborted() && !r.Failed;
    if (ranClean && (reservation.WrittenSize() == 0 || !reservation.Commit()))
        fail(0);
    reservation.Release();

    if (m_state.Aborted()) {
        r.Aborted = true;
        r.Text = texts.Aborted;
    }
    r.Color = !m_state.Aborted() && !r.Failed ? TStatusColor::OK : TStatusColor::Error;
    observer().FileEnds(m_state, r);
    if (!m_state.BatMode)
        observer().RowStatus(r.Row, r.Text, r.Color);
    ctx.converting = nullptr;
    ctx.results << r;
    return m_state.Aborted() ? RowOutcome::Leave : RowOutcome::Next;
}

void TConversionRun::restoreRowStatus(RowContext &ctx)
{
    if (const TRunItem *item = std::exchange(ctx.converting, nullptr))
        observer().RowStatus(item->Row, item->Status, item->StatusColor);
}

quint32 TConversionRun::runPass(const QStringList &args, const QString &workDir)
{
    TChildProcess child;
    child.SetWorkingDirectory(workDir);
    child.SetKeepOutput(false);   // the run keeps its own list
    connect(&child, &TChildProcess::lineRead, this, &TConversionRun::AddEncoderLine);
    // Until the run is driven by the child's signals, the pass waits in a loop of its own so
    // that the windows and the abort command stay live.
    QEventLoop loop;
    connect(&child, &TChildProcess::finished, &loop, &QEventLoop::quit);
    child.Start(AppParams.ffmpeg, args);
    m_pass = &child;
    loop.exec();
    m_pass = nullptr;
    return child.ExitCode();
}

void TConversionRun::recordFailure(quint32 exitCode, const QString &input, const QString &output)
{
    ++m_errorLog->ErrorCount;
    showEncoderOutput();
    m_errorLog->AddErrorEntry(EncoderFailureText(exitCode, JoinOutputLines(m_state.EncoderOutput.Lines())),
                              input, output, m_errorLog->ErrorCount);
}

void TConversionRun::showEncoderOutput()
{
    observer().EncoderOutputShown(m_state.EncoderOutput.Lines());
}

void TConversionRun::AddEncoderLine(const QString &line, bool replacesLast)
{
    TakeEncoderLine(m_state.Progress, line);
    m_lastChange = m_state.EncoderOutput.Add(line, replacesLast);
    emit encoderLineRead(line);
}

bool TConversionRun::RequestAbort()
{
    if (m_state.AbortRequested)
        return true;
    if (!m_state.Converting)
        return false;
    if (m_pass)
        m_pass->Stop(AbortGraceMs);
    m_abortTimer.start();
    m_state.AbortRequested = true;
    return true;
}

void TConversionRun::forceAbort()
{
    m_abortTimer.stop();
    m_state.ForceAbort = true;
    terminateEncoder();
}

void TConversionRun::terminateEncoder()
{
    if (m_pass)
        m_pass->Terminate();
}

TProgressView TConversionRun::EncoderLine(bool outputHidden)
{
    if (m_state.ForceAbort)
        terminateEncoder();
    return EncoderLineView(m_state, outputHidden, m_lastChange);
}

TRunSummary TConversionRun::finish(bool normalEnd, TRunSummary summary)
{
    showEncoderOutput();
    m_state.Converting = false;
    if (m_state.TwoPass)
        ClearLogs(AppParams.LogDir, QCoreApplication::applicationDirPath());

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

    if (normalEnd && summary.RunFileCount > 0 && !summary.Aborted && summary.ErrorCount == 0) {
        if (m_afterConversion == acCloseWindows)
            ShutdownWindows();   // the program closes whatever the system answered
        if (m_afterConversion == acCloseApplication || m_afterConversion == acCloseWindows)
            observer().CloseApplication();
    }
    return summary;
}
