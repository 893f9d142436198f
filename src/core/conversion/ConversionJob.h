#pragma once
// One file of a run, from the moment it is taken up: its own state (progress, output lines),
// its encoder passes, the temporary output and its check, and its result. The run schedules
// jobs and reports their results; a job knows nothing of the other files or of the display.
#include "core/conversion/ConversionTypes.h"
#include "core/conversion/ResultCheck.h"
#include "core/conversion/RowStart.h"
#include "core/conversion/RunReport.h"
#include "core/conversion/RunState.h"
#include "core/conversion/TemporaryOutput.h"
#include "core/encoder/FFmpegCommand.h"

#include <QFutureWatcher>
#include <QObject>
#include <memory>

class TChildProcess;

class TConversionJob : public QObject
{
    Q_OBJECT
public:
    // state: the run's own state with one job (the display reads it), else null: the job keeps
    // a copy of runState of its own.
    TConversionJob(int index, int slot, TRunState *state, const TRunState &runState);
    // A child still running is killed; the temporary output and the work folder go.
    ~TConversionJob() override;

    const int Index;   // into the run's items
    const int Slot;    // 0 .. jobs - 1
    TRunState &State() { return *m_state; }
    TRowResult Result;
    TOutputKind OutputKind = TOutputKind::New;
    TFFmpegCommand Command;
    TTemporaryOutput Output;
    QString WorkDir;      // two passes: this file's own work folder
    qint32 Percent = 0;   // the share of the file done, as last reported
    QString Cause;        // why the row failed, when more than an exit code tells

    // Takes up the row under its planned output (see StartRow); an output on a file system
    // found full (full, when given) refuses it. False: the row has ended, skipped or refused.
    bool Take(const TRunItem &item, const TPlannedOutput &planned, bool checkOverwritten,
              const TFullFileSystems *full = nullptr);
    // The file's analysis: the row's own while it still fits (analysed is emitted at once),
    // else the worker's (ahead), for which the job waits without blocking: analysed or
    // analysisFailed follows.
    void Analyse(const TRunItem &item, const TAnalysisRequest &request, TAnalysisAhead &ahead);

    enum class TBuild { Ready, Refused, Failed };
    // The file is analysed: builds its command. Refused: the row ended (FFmpeg's report came
    // too late to build on); Failed: an invalid setting, told through env's reporter.
    TBuild BuildCommand(const TVideoFileInfo &info, const TEncoderSettings &settings, const TBuildEnvironment &env);
    // BuildCommand, then the temporary output and, for two passes, the work folder workDir
    // (left empty when it cannot be made: the encoder then runs in the program's directory).
    // Refused also when the output cannot be made.
    TBuild Prepare(const TVideoFileInfo &info, const TEncoderSettings &settings, const TBuildEnvironment &env,
                   const QString &unnumbered, const QString &workDir);

    int Pass() const { return m_pass; }
    // Starts the encoder for pass (0 one pass; 1, 2 two passes) writing the temporary output.
    // The system's reason when FFmpeg cannot be started, else empty.
    QString StartPass(const QString &ffmpeg, int pass);
    // The quit key, then termination after graceMs; and termination at once.
    void Stop(int graceMs);
    void Terminate();

    // The encoder exited with code: the row's result follows (the text for a failure).
    void PassEnded(quint32 exitCode);
    // Ends the row without the encoder: failed, with cause in its status and error entry.
    void Refuse(const QString &cause);
    // The encoder succeeded: checks what it wrote and gives it the output's name (renamed if
    // someone took the name meanwhile), or fails the row with the reason.
    void CommitOutput(TOutputFormat format, bool keepMetadata);
    // The row is over (aborted: the run is being aborted): an encoder that succeeded has its
    // output committed, the result gets its colour, and the report gets the row with the
    // encoder's output of a failure and the work folder to remove.
    TFinishedRow Finish(bool aborted, TOutputFormat format, bool keepMetadata);

signals:
    void analysed(const TVideoFileInfo &info);
    // FFmpeg could not be started for the analysis: the run cannot go on.
    void analysisFailed(const QString &message);
    void lineRead(const QString &line, bool replacesLast);
    void passFinished(quint32 exitCode);

private:
    // A finished output that lasts clearly less than its input fails the row (the file stays).
    void checkDuration();
    // False: the row was refused.
    bool makeOutput(const QString &unnumbered, const QString &workDir);

    std::unique_ptr<QFutureWatcher<TVideoFileInfo>> m_analysis;
    std::unique_ptr<TRunState> m_ownState;
    TRunState *m_state;
    TChildProcess *m_child = nullptr;
    int m_pass = 0;
};

// "Error (N)" after one pass, "Error = N" after two, with the cause when one is known.
QString FailureText(quint32 exitCode, bool twoPass, const QString &cause);
