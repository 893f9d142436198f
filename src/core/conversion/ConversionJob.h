#pragma once
// One file of a run, from the moment it is taken up: Start analyses it (or takes the analysis
// made ahead), builds its command, makes its temporary output and work folder, runs its
// encoder passes, checks and commits the output, and ends with finished. It has its own state
// (progress, output lines) and its own settings; it knows nothing of the other files or of
// the display. The script writer takes the first steps alone (Take, Analyse, BuildCommand).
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
class TAnalysisAhead;
struct TAnalysisRequest;

// What a job converts and how: its row, where its output goes and its own settings.
struct TJobSetup {
    int Index = 0;   // into the run's items
    int Slot = 0;    // 0 .. jobs - 1
    TRunItem Item;
    QString InputFile;   // the row's input as the run's plan names it
    TPlannedOutput Planned;
    TEncoderSettings Settings;
    TBuildEnvironment Env;
    QString FFmpeg;
    QString WorkDir;   // two passes: the folder the passes run in
};

class TConversionJob : public QObject
{
    Q_OBJECT
public:
    // shared: the run's own state when the job is its only one (the display reads it), else
    // null: the job keeps a copy of runState of its own.
    TConversionJob(TJobSetup setup, TRunState *shared, const TRunState &runState);
    // A child still running is killed; the temporary output and the work folder go.
    ~TConversionJob() override;

    int Index() const { return m_setup.Index; }
    int Slot() const { return m_setup.Slot; }
    const TRunState &State() const { return *m_state; }
    const TRowResult &Result() const { return m_result; }
    const TEncoderSettings &Settings() const { return m_setup.Settings; }
    const TFFmpegCommand &Command() const { return m_command; }
    const QString &Cause() const { return m_cause; }
    // Two passes: the work folder made for them; empty when the encoder runs elsewhere.
    const QString &WorkDir() const { return m_workDir; }

    // Runs the file to its end: finished follows (at once for a row refused or skipped), or
    // stopsRun when the run cannot go on. An output on a file system found full (full, when
    // given) refuses the row.
    void Start(TAnalysisAhead &ahead, const TAnalysisRequest &request, const TFullFileSystems *full);
    // The abort: the encoder gets its quit key and, when it still runs after graceMs, the run
    // terminates it; no further pass starts and the row ends aborted.
    void Abort(int graceMs);
    void Terminate();

    // Takes up the row under its planned output (see StartRow); an output on a file system
    // found full (full, when given) refuses it. False: the row has ended, skipped or refused.
    bool Take(bool checkOverwritten, const TFullFileSystems *full = nullptr);
    // The file's analysis: the row's own while it still fits (analysed is emitted at once),
    // else the worker's (ahead), for which the job waits without blocking: analysed or
    // analysisFailed follows.
    void Analyse(const TAnalysisRequest &request, TAnalysisAhead &ahead);
    enum class TBuild { Ready, Refused, Failed };
    // The file is analysed: builds its command. Refused: the row ended (FFmpeg's report came
    // too late to build on); Failed: an invalid setting, told through the setup's reporter.
    TBuild BuildCommand(const TVideoFileInfo &info);

signals:
    void analysed(const TVideoFileInfo &info);
    // FFmpeg could not be started for the analysis: the run cannot go on.
    void analysisFailed(const QString &message);
    // Start: the row is taken up and its file is being analysed.
    void analysing(const TRunState &state, const QString &outputFile);
    // An encoder pass started (0 one pass; 1, 2 two passes).
    void passStarts(const TRunState &state, int pass);
    // A completed line of the encoder, after the state took it in; share: of the file done.
    void lineRead(const TRunState &state, const QString &line, qint32 share);
    // The share of the file done moved, with the encoder's speed.
    void progress(qint32 percent, const QString &speed);
    // The row is over; the job may be deleted from here on.
    void finished(const TFinishedRow &row);
    // The run cannot go on: error tells why (empty: an invalid setting, told already).
    void stopsRun(const QString &error);

private:
    void analysedNow(const TVideoFileInfo &info);
    // False: the row was refused.
    bool makeOutput();
    void startPass(int pass);
    void takeLine(const QString &line, bool replacesLast);
    void passEnded(quint32 exitCode);
    // Ends the row without the encoder: failed, with cause in its status and error entry.
    void refuse(const QString &cause);
    // The encoder succeeded: checks what it wrote and gives it the output's name (renamed if
    // someone took the name meanwhile), or fails the row with the reason.
    void commitOutput();
    // A finished output that lasts clearly less than its input fails the row (the file stays).
    void checkDuration();
    // The row is over: an encoder that succeeded has its output committed, the result gets
    // its colour, and finished hands on the encoder's output of a failure and the work folder.
    void finish();

    TJobSetup m_setup;
    TRowResult m_result;
    TFFmpegCommand m_command;
    TTemporaryOutput m_output;
    QString m_workDir;      // two passes: the folder made for them
    QString m_cause;        // why the row failed, when more than an exit code tells
    qint32 m_percent = 0;   // the share of the file done, as last reported
    bool m_aborted = false;
    int m_graceMs = 0;
    std::unique_ptr<QFutureWatcher<TVideoFileInfo>> m_analysis;
    std::unique_ptr<TRunState> m_ownState;
    TRunState *m_state;
    TChildProcess *m_child = nullptr;
    int m_pass = 0;
};

// Takes an encoder line into a file's state (progress and output); the share of the file done.
qint32 TakeJobLine(TRunState &state, const QString &line, bool replacesLast);

// "Error (N)" after one pass, "Error = N" after two, with the cause when one is known.
QString FailureText(quint32 exitCode, bool twoPass, const QString &cause);
