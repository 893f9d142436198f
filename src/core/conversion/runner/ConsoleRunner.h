#pragma once
// Runs one console program (in practice FFmpeg) as a child with merged output, cuts what it
// prints into lines (TConsoleLineSplitter), hands every line to the caller's list, callback and
// the registered listener, and returns the exit code.
// Arguments are a list: nothing is ever passed through a shell.
#include "conversion/runner/ConsoleLineSplitter.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// Called for every completed line: the child's process id and the line.
using TConsoleLineEvent = std::function<void(qint64 pID, const QString &OutputLine)>;

// The progress window's line handler, reached for every child whoever started it.
class IConsoleLineListener
{
public:
    virtual ~IConsoleLineListener() = default;
    virtual void conev(qint64 pID, const QString &OutputLine) = 0;
};
void SetConsoleLineListener(IConsoleLineListener *listener);   // nullptr: none
IConsoleLineListener *ConsoleLineListener();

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
// Exit code reported for a child ended by TerminateConsoleChild.
constexpr quint32 TerminatedExitCode = 1;

// Blocks the caller until the child's output ends, while the application's events keep being
// processed (windows stay responsive); needs a QCoreApplication. workDir empty: the program's
// directory. Lines reach the list, onLine and the listener in output order; the last line is
// completed once more after the child ends. A child killed by a signal reports 128 + signal.
// Throws TConsoleStartError when the child cannot be started, also when no QCoreApplication
// exists; an exception thrown by onLine or the listener ends the run (the child is left
// running) and is passed on.
// A run started from inside a line handler becomes the current child; when it ends there is no
// current child until the next run.
// timeoutMs > 0: a child still running after that time is killed (the probe's time limit);
// the lines read so far stay in the list. 0: no limit.
quint32 RunConsoleProcess(const QString &exe, const QStringList &args, QStringList *output,
                          const TConsoleLineEvent &onLine, const QString &workDir,
                          int timeoutMs = 0);

// Writes text (FFmpeg's quit key "q") to the current child's standard input.
// False when no child runs or the write failed.
bool WriteConsoleInput(const QString &text);

// The process id of the current child, 0 when none runs.
qint64 CurrentConsoleChildPid();

// Kills the current child; its run then reports TerminatedExitCode. False when none runs.
bool TerminateConsoleChild();
