#include "core/conversion/ConversionJob.h"

#include "core/app/AppText.h"
#include "core/conversion/ContainerCheck.h"
#include "core/conversion/FailureReason.h"
#include "core/conversion/OutputFiles.h"
#include "core/conversion/ResultCheck.h"
#include "core/conversion/WorkDirCleanup.h"
#include "core/lang/AppStrings.h"
#include "core/media/FFmpegProbe.h"
#include "core/media/MediaText.h"
#include "core/process/ChildProcess.h"

QString FailureText(quint32 exitCode, bool twoPass, const QString &cause)
{
    const QString &error = AppStrings().Main.Error;
    QString text = twoPass ? error + QLatin1String(" = ") + QString::number(exitCode)
                           : error + QLatin1String(" (") + QString::number(exitCode) + QLatin1Char(')');
    if (!cause.isEmpty())
        text += QLatin1String(": ") + cause;
    return text;
}

TConversionJob::TConversionJob(int index, int slot, TRunState *state, const TRunState &runState)
    : Index(index), Slot(slot), m_ownState(state ? nullptr : std::make_unique<TRunState>(runState)),
      m_state(state ? state : m_ownState.get())
{
    if (m_ownState)
        m_ownState->ClearEncoderOutput();
}

TConversionJob::~TConversionJob()
{
    delete m_child;   // kills a child still running
    if (!WorkDir.isEmpty())
        ClearLogs(WorkDir, QString());
}

bool TConversionJob::Take(const TRunItem &item, const TPlannedOutput &planned, bool checkOverwritten,
                          const TFullFileSystems *full)
{
    OutputKind = planned.Kind;
    Output.SetIfTaken(planned.IfTaken);
    QString cause;
    const bool go = StartRow(item, planned, checkOverwritten, Result, &cause) == TRowStart::Go;
    // A full file system: another file there would only be written in vain.
    if (go && full)
        cause = full->CauseFor(Result.OutputFile);
    if (!cause.isEmpty())
        Refuse(cause);
    return go && cause.isEmpty();
}

void TConversionJob::Analyse(const TRunItem &item, const TAnalysisRequest &request, TAnalysisAhead &ahead)
{
    if (const TStoredAnalysis *stored = FittingAnalysis(item, request)) {
        emit analysed(stored->Info());
        return;
    }
    // The worker's analysis comes as an event: the windows stay live meanwhile.
    m_analysis = std::make_unique<QFutureWatcher<TVideoFileInfo>>();
    connect(m_analysis.get(), &QFutureWatcherBase::finished, this, [this] {
        QFuture<TVideoFileInfo> done = m_analysis->future();
        m_analysis.release()->deleteLater();
        try {
            done.waitForFinished();   // finished already: raises what ended a failed analysis
        } catch (const TConsoleStartError &e) {
            emit analysisFailed(e.Message());
            return;
        }
        if (done.resultCount() > 0)
            emit analysed(done.result());
    });
    m_analysis->setFuture(ahead.Take(Index, request));
}

TConversionJob::TBuild TConversionJob::BuildCommand(const TVideoFileInfo &info, const TEncoderSettings &settings,
                                                    const TBuildEnvironment &env)
{
    m_state->CurrentFileInfo = info;
    // A file FFmpeg could not describe in time would get a command built on guesses.
    if (info.ProbeTimedOut) {
        Refuse(ProbeTimedOutText());
        return TBuild::Refused;
    }
    Command = ConversionCommand(settings, info, env);
    if (Command.Failed())
        return TBuild::Failed;
    m_state->TwoPass = Command.TwoPass();
    return TBuild::Ready;
}

bool TConversionJob::makeOutput(const QString &unnumbered, const QString &workDir)
{
    // What the encoder writes; it becomes the output only when the row succeeds.
    if (QString why; !Output.Create(Result.OutputFile, &why, unnumbered)) {
        Refuse(why);
        return false;
    }
    if (m_state->TwoPass) {
        WorkDir = workDir;
        if (!EnsureDirectory(WorkDir))
            WorkDir.clear();
    }
    return true;
}

TConversionJob::TBuild TConversionJob::Prepare(const TVideoFileInfo &info, const TEncoderSettings &settings,
                                               const TBuildEnvironment &env, const QString &unnumbered,
                                               const QString &workDir)
{
    const TBuild built = BuildCommand(info, settings, env);
    if (built != TBuild::Ready)
        return built;
    return makeOutput(unnumbered, workDir) ? TBuild::Ready : TBuild::Refused;
}

QString TConversionJob::StartPass(const QString &ffmpeg, int pass)
{
    Result.EncoderRan = true;
    m_pass = pass;
    m_state->PassNo = pass;
    m_state->ClearEncoderOutput();
    Percent = pass == 2 ? 50 : 0;
    delete std::exchange(m_child, new TChildProcess);
    m_child->SetWorkingDirectory(pass > 0 ? WorkDir : QString());
    m_child->SetKeepOutput(false);   // the file's state keeps its own list
    connect(m_child, &TChildProcess::lineRead, this, &TConversionJob::lineRead);
    connect(m_child, &TChildProcess::finished, this, [this](quint32 code) {
        m_child->deleteLater();
        m_child = nullptr;
        emit passFinished(code);
    });
    try {
        m_child->Start(ffmpeg, Command.ArgumentList(Result.InputFile, Output.TempName(), pass));
    } catch (const TConsoleStartError &e) {
        return e.Message();
    }
    return QString();
}

void TConversionJob::Stop(int graceMs)
{
    if (m_child)
        m_child->Stop(graceMs);
}

void TConversionJob::Terminate()
{
    if (m_child && m_child->IsRunning())
        m_child->Terminate();
}

void TConversionJob::PassEnded(quint32 exitCode)
{
    if (exitCode == 0)
        return;
    Result.ExitCode = exitCode;
    Result.Failed = true;
    Cause = WriteFailureInOutput(m_state->EncoderOutput.Lines());
    if (Cause.isEmpty())
        Cause = ExitSignalReason(exitCode);
    if (Cause.isEmpty())
        Cause = EncoderFailureReason(m_state->EncoderOutput.Lines());
    Result.Text = FailureText(exitCode, m_state->TwoPass, Cause);
}

void TConversionJob::Refuse(const QString &cause)
{
    Output.Release();
    m_state->ClearEncoderOutput();   // no encoder ran for this row
    Cause = cause;
    Result.Failed = true;
    Result.Text = AppStrings().Main.Error + QLatin1String(": ") + cause;
}

void TConversionJob::CommitOutput(TOutputFormat format, bool keepMetadata)
{
    // FFmpeg's exit status is not enough: it exits 0 after it failed to write the index, and
    // the file it leaves looks whole until a player rejects it.
    QString cause = UnfinishedOutputInOutput(m_state->EncoderOutput.Lines());
    if (cause.isEmpty() && Output.WrittenSize() == 0)
        cause = AppStrings().Main.NoOutputWritten;
    if (cause.isEmpty() && !ContainerComplete(Output.TempName(), format))
        cause = AppStrings().Main.OutputIncomplete;
    if (cause.isEmpty())
        Output.CommitAsPlanned(&cause);
    if (Output.Skipped()) {   // under Skip, another program took the name meanwhile
        Result.Skipped = true;
        Result.Text = AppStrings().Main.Skipped;
        return;
    }
    if (!cause.isEmpty()) {
        Cause = cause;
        Result.Failed = true;
        Result.Text = FailureText(0, m_state->TwoPass, cause);
        return;
    }
    // Someone took the name while the encoder ran: the rename rule gave another.
    if (Output.FinalName() != Result.OutputFile) {
        Result.OutputFile = Output.FinalName();
        Result.Text = AppStrings().Main.OK_Renamed;
    }
    checkDuration();
    QStringList notices;
    if (!Command.LeftOut().isEmpty())
        notices << FormatMessageText(AppStrings().Main.SubtitleNotCarried,
                                     Command.LeftOut().join(QStringLiteral(", ")));
    if (!Command.Fallback().isEmpty())
        notices << Command.Fallback();
    if (!Result.Failed && !notices.isEmpty())
        Result.Text += QStringLiteral(" (") + notices.join(QStringLiteral("; ")) + QLatin1Char(')');
    if (keepMetadata)
        CopyModificationTime(Result.InputFile, Result.OutputFile);
}

TFinishedRow TConversionJob::Finish(bool aborted, TOutputFormat format, bool keepMetadata)
{
    TRowResult &r = Result;
    if (!r.Skipped && !aborted && !r.Failed)
        CommitOutput(format, keepMetadata);
    Output.Release();
    r.Cause = Cause;
    if (!r.Skipped && aborted) {
        r.Aborted = true;
        r.Text = AppStrings().Main.Aborted;
    }
    if (!r.Skipped)
        r.Color = !r.Aborted && !r.Failed ? TStatusColor::OK : TStatusColor::Error;
    return {r, r.Failed ? m_state->EncoderOutput.Lines() : QStringList(), std::exchange(WorkDir, QString())};
}

void TConversionJob::checkDuration()
{
    // FFmpeg's last "time=" is how long the output lasts; a damaged input often ends early
    // without an error.
    const double inputMs = m_state->CurrentFileInfo.Duration;
    const double outputMs = m_state->Progress.Time * 1000;
    if (!OutputClearlyShorter(inputMs, outputMs)
        || ArgumentsLimitDuration(Command.ArgumentList(Result.InputFile, Output.TempName(), m_pass)))
        return;
    Result.Failed = true;
    // Kept under its name: what FFmpeg could read of a damaged clip may be all the user has.
    const auto seconds = [](double ms) { return QString::number(ms / 1000, 'f', 1); };
    Result.Text = FormatMessageText(AppStrings().Main.OutputTooShort, seconds(outputMs), seconds(inputMs));
    Cause = Result.Text;
}
