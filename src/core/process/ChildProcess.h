#pragma once
// One console child (in practice FFmpeg): started from a program and an argument list (never
// through a shell), its standard output and error read from one pipe and cut into lines
// (TConsoleLineSplitter), its exit reported once. Whoever starts it connects to its signals;
// several children may run at once, each reached only through its own object.
//
// The child runs in a process group of its own and gets SIGKILL when the thread that started
// it ends (so it never outlives this program); stopping it kills the whole group.
#include "core/process/ConsoleLineSplitter.h"
#include "core/process/OutputLines.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <stdexcept>

class QProcess;
class QSocketNotifier;

// A child that could not be started: the system's error number (-1 when unknown) and text.
class TConsoleStartError : public std::runtime_error
{
public:
    TConsoleStartError(int code, const QString &message);
    int Code() const { return m_code; }
    QString Message() const { return m_message; }

private:
    int m_code;
    QString m_message;
};

// Exit code reported when the child is still running 5000 ms after closing its output.
constexpr quint32 StillActiveExitCode = 259;
// Exit code reported for a child we ended (Terminate, the time limit, the end of a Stop).
constexpr quint32 TerminatedExitCode = 1;
// Why a child ended with exitCode in the system's words, when a signal says more than the
// number: a child stopped by the file size limit (ulimit -f) gives "File too large". Else empty.
QString ExitSignalReason(quint32 exitCode);
// How long Stop waits for the child to obey the quit key before it is terminated.
constexpr int DefaultStopGraceMs = 2500;

class TChildProcess : public QObject
{
    Q_OBJECT
public:
    explicit TChildProcess(QObject *parent = nullptr);
    // A child still running is killed with its group.
    ~TChildProcess() override;

    // Empty (the default): the program's directory.
    void SetWorkingDirectory(const QString &dir) { m_workDir = dir; }
    // > 0: a child still running after that many milliseconds is terminated. 0: no limit.
    void SetTimeLimit(int ms) { m_timeLimitMs = ms; }
    // Whether Output() keeps the lines (within its budget); on by default.
    void SetKeepOutput(bool keep) { m_keepOutput = keep; }
    // Every child runs niced (ChildNiceness), so the windows answer at once however many
    // encoders run; background work (thumbnails) a step further, so conversions come first.
    void SetLowPriority(bool low) { m_lowPriority = low; }
    static constexpr int ChildNiceness = 10;
    static constexpr int BackgroundNiceness = 15;

    // Starts the child. Throws TConsoleStartError (the system's code and text) when it cannot
    // be started; no line and no finished signal follow then. One start per object.
    void Start(const QString &program, const QStringList &args);

    bool IsRunning() const;
    // The child's process id (kept after it ended); 0 before the start.
    qint64 Pid() const { return m_pid; }
    // Writes to the child's standard input; false when it does not run or the write failed.
    bool WriteInput(const QByteArray &bytes);
    // Ends the child's standard input.
    void CloseInput();
    // The gentle stop: the quit key "q" now; when the child still runs graceMs later, Terminate.
    // A second call does nothing more.
    void Stop(int graceMs = DefaultStopGraceMs);
    // Kills the child's process group; the exit code becomes TerminatedExitCode.
    void Terminate();

    // Blocks until the child has finished (finished is emitted from here), without an event
    // loop. For callers that have nothing to do meanwhile, off the main window's thread or
    // for short children; the time limit applies. Returns the exit code. The only way to
    // wait on a thread without an event loop (no application object).
    quint32 WaitForFinished();

    bool HasFinished() const { return m_finished; }
    quint32 ExitCode() const { return m_exitCode; }
    bool TimedOut() const { return m_timedOut; }
    const TOutputLines &Output() const { return m_output; }

signals:
    // A completed line, in output order; replacesLast: it takes the place of the previous
    // entry (a progress update), see TConsoleLineSplitter. The last line comes once more,
    // possibly empty, just before finished.
    void lineRead(const QString &line, bool replacesLast);
    // Once per started child: its exit code, 128 + signal for a child killed by a signal,
    // TerminatedExitCode when we ended it, StillActiveExitCode when it closed its output but
    // did not end within 5000 ms (it is then left running).
    void finished(quint32 exitCode);

private:
    // Reads one block; false at the end of the output. *drained: the pipe held less than a block.
    bool readBlock(bool *drained = nullptr);
    void outputReadable();
    void outputEnded();
    void childExited();
    void complete();
    void timeLimitReached();

    QString m_workDir;
    int m_timeLimitMs = 0;
    bool m_keepOutput = true;
    bool m_lowPriority = false;
    QProcess *m_process = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    int m_readEnd = -1;
    qint64 m_pid = 0;
    bool m_outputEnded = false;
    bool m_killedByUs = false;
    bool m_stopping = false;
    bool m_timedOut = false;
    bool m_finished = false;
    quint32 m_exitCode = 0;
    TConsoleLineSplitter m_splitter;
    TOutputLines m_output;
    QDeadlineTimer m_deadline = QDeadlineTimer::Forever;   // the time limit, for WaitForFinished
    QTimer m_timeLimit;
    QTimer m_grace;
    QTimer m_exitWait;
    QTimer m_readPause;
};

// Starts a child, waits for it (TChildProcess::WaitForFinished) and returns its exit code;
// output (may be null) receives the lines kept. Throws TConsoleStartError as Start does.
quint32 RunChildProcess(const QString &program, const QStringList &args, TOutputLines *output,
                        const QString &workDir = QString(), int timeLimitMs = 0);
