#include "core/conversion/ConversionJob.h"

#include "core/app/AppText.h"
#include "core/conversion/AnalysisAhead.h"
#include "core/conversion/ContainerCheck.h"
#include "core/conversion/EncoderProgress.h"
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

qint32 TakeJobLine(TRunState &st, const QString &line, bool replacesLast)
{
    TakeEncoderLine(st.Progress, line);
    st.LastChange = st.EncoderOutput.Add(line, replacesLast);
    return FilePercentDone(st.PassNo, st.TwoPass, PassPercent(st.Progress, st.CurrentFileInfo));
}

TConversionJob::TConversionJob(TJobSetup setup, TRunState *shared, const TRunState &runState)
    : m_setup(std::move(setup)), m_ownState(shared ? nullptr : std::make_unique<TRunState>(runState)),
      m_state(shared ? shared : m_ownState.get())
{
    if (m_ownState)
        m_ownState->ClearEncoderOutput();
    m_result.Row = m_setup.Item.Row;
    m_result.FileNo = m_setup.Index + 1;
    m_result.InputFile = m_setup.InputFile;
    m_state->RunFileNo = m_result.FileNo;
}

TConversionJob::~TConversionJob()
{
    delete m_child;   // kills a child still running
    if (!m_workDir.isEmpty())
        ClearLogs(m_workDir, QString());
}

void TConversionJob::Start(TAnalysisAhead &ahead, const TAnalysisRequest &request, const TFullFileSystems *full)
{
    if (!Take(true, full)) {
        finish();
        return;
    }
    emit analysing(*m_state, m_result.OutputFile);
    connect(this, &TConversionJob::analysed, this, &TConversionJob::analysedNow);
    connect(this, &TConversionJob::analysisFailed, this, &TConversionJob::stopsRun);
    Analyse(request, ahead);
}

void TConversionJob::Abort(int graceMs)
{
    m_aborted = true;
    m_graceMs = graceMs;
    if (m_child)
        m_child->Stop(graceMs);
}

void TConversionJob::Terminate()
{
    if (m_child && m_child->IsRunning())
        m_child->Terminate();
}

bool TConversionJob::Take(bool checkOverwritten, const TFullFileSystems *full)
{
    m_output.SetIfTaken(m_setup.Planned.IfTaken);
    QString cause;
    const bool go = StartRow(m_setup.Item, m_setup.Planned, checkOverwritten, m_result, &cause) == TRowStart::Go;
    // A full file system: another file there would only be written in vain.
    if (go && full)
        cause = full->CauseFor(m_result.OutputFile);
    if (!cause.isEmpty())
        refuse(cause);
    return go && cause.isEmpty();
}

void TConversionJob::Analyse(const TAnalysisRequest &request, TAnalysisAhead &ahead)
{
    if (const TStoredAnalysis *stored = FittingAnalysis(m_setup.Item, request)) {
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
    m_analysis->setFuture(ahead.Take(m_setup.Index, request));
}

TConversionJob::TBuild TConversionJob::BuildCommand(const TVideoFileInfo &info)
{
    m_state->CurrentFileInfo = info;
    // A file FFmpeg could not describe in time would get a command built on guesses.
    if (info.ProbeTimedOut) {
        refuse(ProbeTimedOutText());
        return TBuild::Refused;
    }
    const TClipEdits &cut = m_setup.Settings.Edits;
    if (const QString why = CutRefusal(cut, info.Duration); !why.isEmpty()) {
        refuse(why);
        return TBuild::Refused;
    }
    m_command = ConversionCommand(m_setup.Settings, info, m_setup.Env);
    if (m_command.Failed())
        return TBuild::Failed;
    // Progress, time left and the length check measure the output against what it should hold.
    m_state->CurrentFileInfo = CutFileInfo(info, cut);
    m_state->TwoPass = m_command.TwoPass();
    return TBuild::Ready;
}

void TConversionJob::analysedNow(const TVideoFileInfo &info)
{
    m_state->CurrentFileInfo = info;
    if (m_aborted) {
        finish();
        return;
    }
    switch (BuildCommand(info)) {
    case TBuild::Failed: emit stopsRun(QString()); return;
    case TBuild::Refused: finish(); return;
    case TBuild::Ready: break;
    }
    if (!makeOutput()) {
        finish();
        return;
    }
    startPass(m_state->TwoPass ? 1 : 0);
}

bool TConversionJob::makeOutput()
{
    // What the encoder writes; it becomes the output only when the row succeeds.
    if (QString why; !m_output.Create(m_result.OutputFile, &why, m_setup.Planned.Unnumbered)) {
        refuse(why);
        return false;
    }
    if (m_state->TwoPass) {
        m_workDir = m_setup.WorkDir;
        if (!EnsureDirectory(m_workDir))
            m_workDir.clear();   // the encoder then runs in the program's directory
    }
    return true;
}

void TConversionJob::startPass(int pass)
{
    m_result.EncoderRan = true;
    m_pass = pass;
    m_state->PassNo = pass;
    m_state->ClearEncoderOutput();
    m_percent = pass == 2 ? 50 : 0;
    delete std::exchange(m_child, new TChildProcess);
    m_child->SetWorkingDirectory(pass > 0 ? m_workDir : QString());
    m_child->SetKeepOutput(false);   // the file's state keeps its own list
    connect(m_child, &TChildProcess::lineRead, this, &TConversionJob::takeLine);
    connect(m_child, &TChildProcess::finished, this, [this](quint32 code) {
        m_child->deleteLater();
        m_child = nullptr;
        passEnded(code);
    });
    try {
        m_child->Start(m_setup.FFmpeg, m_command.ArgumentList(m_result.InputFile, m_output.TempName(), pass));
    } catch (const TConsoleStartError &e) {
        emit stopsRun(e.Message());
        return;
    }
    if (m_aborted)
        m_child->Stop(m_graceMs);
    emit passStarts(*m_state, pass);
}

void TConversionJob::takeLine(const QString &line, bool replacesLast)
{
    const qint32 share = TakeJobLine(*m_state, line, replacesLast);
    emit lineRead(*m_state, line, share);
    if (share != m_percent) {
        m_percent = share;
        emit progress(share, m_state->Progress.Speed);
    }
}

void TConversionJob::passEnded(quint32 exitCode)
{
    if (exitCode != 0) {
        m_result.ExitCode = exitCode;
        m_result.Failed = true;
        m_cause = EncoderFailureCause(m_state->EncoderOutput.Lines(), exitCode);
        m_result.Text = FailureText(exitCode, m_state->TwoPass, m_cause);
    } else if (m_pass == 1 && !m_aborted) {
        startPass(2);
        return;
    }
    finish();
}

void TConversionJob::refuse(const QString &cause)
{
    m_output.Release();
    m_state->ClearEncoderOutput();   // no encoder ran for this row
    m_cause = cause;
    m_result.Failed = true;
    m_result.Text = AppStrings().Main.Error + QLatin1String(": ") + cause;
}

void TConversionJob::commitOutput()
{
    // FFmpeg's exit status is not enough: it exits 0 after it failed to write the index, and
    // the file it leaves looks whole until a player rejects it.
    QString cause = UnfinishedOutputInOutput(m_state->EncoderOutput.Lines());
    if (cause.isEmpty() && m_output.WrittenSize() == 0)
        cause = AppStrings().Main.NoOutputWritten;
    if (cause.isEmpty() && !ContainerComplete(m_output.TempName(), m_setup.Settings.OutputFormat))
        cause = AppStrings().Main.OutputIncomplete;
    if (cause.isEmpty())
        m_output.CommitAsPlanned(&cause);
    if (m_output.Skipped()) {   // under Skip, another program took the name meanwhile
        m_result.Skipped = true;
        m_result.Text = AppStrings().Main.Skipped;
        return;
    }
    if (!cause.isEmpty()) {
        m_cause = cause;
        m_result.Failed = true;
        m_result.Text = FailureText(0, m_state->TwoPass, cause);
        return;
    }
    // Someone took the name while the encoder ran: the rename rule gave another.
    if (m_output.FinalName() != m_result.OutputFile) {
        m_result.OutputFile = m_output.FinalName();
        m_result.Text = AppStrings().Main.OK_Renamed;
    }
    checkDuration();
    QStringList notices;
    if (m_command.VideoCopied())
        notices << AppStrings().Main.VideoCopied;
    if (!m_command.LeftOut().isEmpty())
        notices << FormatMessageText(AppStrings().Main.SubtitleNotCarried,
                                     m_command.LeftOut().join(QStringLiteral(", ")));
    if (!m_command.Fallback().isEmpty())
        notices << m_command.Fallback();
    if (!m_result.Failed && !notices.isEmpty())
        m_result.Text += QStringLiteral(" (") + notices.join(QStringLiteral("; ")) + QLatin1Char(')');
    if (m_setup.Env.KeepMetadata)
        CopyModificationTime(m_result.InputFile, m_result.OutputFile);
}

void TConversionJob::finish()
{
    TRowResult &r = m_result;
    if (!r.Skipped && !m_aborted && !r.Failed)
        commitOutput();
    m_output.Release();
    r.Cause = m_cause;
    if (!r.Skipped && m_aborted) {
        r.Aborted = true;
        r.Text = AppStrings().Main.Aborted;
    }
    if (!r.Skipped)
        r.Color = !r.Aborted && !r.Failed ? TStatusColor::OK : TStatusColor::Error;
    emit finished({r, r.Failed ? m_state->EncoderOutput.Lines() : QStringList(), std::exchange(m_workDir, QString())});
}

void TConversionJob::checkDuration()
{
    // FFmpeg's last "time=" is how long the output lasts; a damaged input often ends early
    // without an error. The file's info holds the cut's length.
    const double inputMs = m_state->CurrentFileInfo.Duration;
    const double outputMs = m_state->Progress.Time * 1000;
    // The cut's own -ss and -t are measured for already; only the user's may shorten it on purpose.
    QStringList others;
    for (const TCommandArg &arg : m_command.Arguments(m_result.InputFile, m_output.TempName(), m_pass)) {
        if (arg.Origin != TArgOrigin::Cut)
            others << arg.Text;
    }
    if (!OutputClearlyShorter(inputMs, outputMs) || ArgumentsLimitDuration(others))
        return;
    m_result.Failed = true;
    // Kept under its name: what FFmpeg could read of a damaged clip may be all the user has.
    const auto seconds = [](double ms) { return QString::number(ms / 1000, 'f', 1); };
    m_result.Text = FormatMessageText(AppStrings().Main.OutputTooShort, seconds(outputMs), seconds(inputMs));
    m_cause = m_result.Text;
}
