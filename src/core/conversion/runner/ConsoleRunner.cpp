#include "ConsoleRunner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {

// How long a child may go on running after it has closed its output.
constexpr int ExitWaitMs = 5000;
// One read from the child's output.
constexpr qint64 ReadBlock = 20481;
// How long WriteConsoleInput waits for the byte to reach the pipe.
constexpr int InputWriteWaitMs = 1000;

IConsoleLineListener *g_listener = nullptr;

struct TConsoleChild
{
    QProcess *process = nullptr;
    qint64 pid = 0;   // QProcess forgets it once the child has ended
    bool killedByUs = false;
};
// The child WriteConsoleInput and TerminateConsoleChild reach; null when none runs.
TConsoleChild *g_current = nullptr;

QString workingDirectory(const QString &workDir)
{
    if (!workDir.isEmpty())
        return workDir;
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        if (!appDir.isEmpty())
            return appDir;
    }
    return QStringLiteral("/");
}

[[noreturn]] void throwSystemError(int code)
{
    throw TConsoleStartError(code, QString::fromLocal8Bit(strerror(code)));
}

} // namespace

TConsoleStartError::TConsoleStartError(int code, const QString &message)
    : std::runtime_error(message.toStdString()), m_code(code), m_message(message)
{
}

void SetConsoleLineListener(IConsoleLineListener *listener)
{
    g_listener = listener;
}

IConsoleLineListener *ConsoleLineListener()
{
    return g_listener;
}

quint32 RunConsoleProcess(const QString &exe, const QStringList &args, QStringList *output,
                          const TConsoleLineEvent &onLine, const QString &workDir, int timeoutMs)
{
    // Without an application object the event loop below never runs and the wait would spin.
    if (!QCoreApplication::instance())
        throw TConsoleStartError(-1, QStringLiteral("Cannot run \"%1\": an application object "
                                                    "(QCoreApplication) is required").arg(exe));
    // A relative path names a file from our current directory, not from the child's.
    const QString program = exe.contains(QLatin1Char('/')) ? QFileInfo(exe).absoluteFilePath() : exe;
    // The usual failures are told before QProcess tries: its failed start leaves a descriptor open.
    if (program.startsWith(QLatin1Char('/'))) {
        const QFileInfo fi(program);
        if (!fi.exists())
            throwSystemError(ENOENT);
        if (fi.isDir() || !fi.isExecutable())
            throwSystemError(EACCES);
    }

    // The child's standard output and error go to one pipe of our own rather than through
    // QProcess, so that the output's end is seen when every writer has closed it, not only
    // when the child exits.
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        throwSystemError(errno);
    const int readEnd = pipeEnds[0];
    ::fcntl(readEnd, F_SETFL, ::fcntl(readEnd, F_GETFL) | O_NONBLOCK);

    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setChildProcessModifier([writeEnd = pipeEnds[1]] {
        ::dup2(writeEnd, STDOUT_FILENO);
        ::dup2(writeEnd, STDERR_FILENO);
    });
    process->setWorkingDirectory(workingDirectory(workDir));
    process->setProgram(program);
    process->setArguments(args);
    process->start();
    const bool started = process->waitForStarted(-1);
    ::close(pipeEnds[1]);
    if (!started) {
        const TConsoleStartError error(-1, process->errorString());
        ::close(readEnd);
        delete process;
        throw error;
    }

    TConsoleChild child;
    child.process = process;
    child.pid = process->processId();
    g_current = &child;
    const qint64 pid = child.pid;

    std::exception_ptr handlerError;
    TConsoleLineSplitter splitter(output, [&](const QString &line) {
        if (onLine)
            onLine(pid, line);
        if (IConsoleLineListener *listener = g_listener)
            listener->conev(pid, line);
    });

    QEventLoop loop;
    bool outputEnded = false;
    char block[ReadBlock];
    QSocketNotifier readable(readEnd, QSocketNotifier::Read);
    // One block per wake-up, so a flood of output still leaves room for other events. The
    // notifier rests while the lines are handed on: a handler may process events or start a
    // nested run, and this output must neither be read out of order nor keep waking it.
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, [&] {
        readable.setEnabled(false);
        ssize_t n;
        do
            n = ::read(readEnd, block, ReadBlock);
        while (n < 0 && errno == EINTR);
        if (n < 0 && errno == EAGAIN) {
            readable.setEnabled(true);
            return;
        }
        if (n <= 0) {
            outputEnded = true;
            loop.quit();
            return;
        }
        try {
            splitter.Feed(block, n);
            readable.setEnabled(true);
        } catch (...) {
            handlerError = std::current_exception();
            loop.quit();
        }
    });

    QTimer timeLimit;
    timeLimit.setSingleShot(true);
    QObject::connect(&timeLimit, &QTimer::timeout, &loop, [&] {
        child.killedByUs = true;
        process->kill();
    });
    if (timeoutMs > 0)
        timeLimit.start(timeoutMs);

    loop.exec();
    readable.setEnabled(false);

    if (outputEnded && process->state() != QProcess::NotRunning) {
        QTimer exitWait;
        exitWait.setSingleShot(true);
        exitWait.setTimerType(Qt::PreciseTimer);
        QObject::connect(&exitWait, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
        exitWait.start(ExitWaitMs);
        loop.exec();
    }
    timeLimit.stop();

    quint32 exitCode;
    if (process->state() != QProcess::NotRunning)
        exitCode = StillActiveExitCode;
    else if (child.killedByUs)
        exitCode = TerminatedExitCode;
    else if (process->exitStatus() == QProcess::CrashExit)
        exitCode = 128 + quint32(process->exitCode());
    else
        exitCode = quint32(process->exitCode());

    if (!handlerError) {
        try {
            splitter.Flush();
        } catch (...) {
            handlerError = std::current_exception();
        }
    }

    g_current = nullptr;
    ::close(readEnd);
    QObject::disconnect(process, nullptr, &loop, nullptr);
    if (process->state() != QProcess::NotRunning) {
        // QProcess kills its child when destroyed: keep the object until the child ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    } else {
        delete process;
    }

    if (handlerError)
        std::rethrow_exception(handlerError);
    return exitCode;
}

bool WriteConsoleInput(const QString &text)
{
    if (!g_current || g_current->process->state() != QProcess::Running)
        return false;
    QProcess *process = g_current->process;
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty() || process->write(bytes) != bytes.size())
        return false;
    // Hand the byte to the pipe now: callers may go on to wait without processing events.
    return process->waitForBytesWritten(InputWriteWaitMs);
}

qint64 CurrentConsoleChildPid()
{
    return g_current ? g_current->pid : 0;
}

bool TerminateConsoleChild()
{
    if (!g_current || g_current->process->state() == QProcess::NotRunning)
        return false;
    g_current->killedByUs = true;
    g_current->process->kill();
    return true;
}
