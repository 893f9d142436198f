#include "core/process/ChildProcess.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// How long a child may go on running after it has closed its output.
constexpr int ExitWaitMs = 5000;
// One read from the child's output.
constexpr qint64 ReadBlock = 20481;
// Once the pipe is drained, the next read waits this long: a child that prints a line per
// frame then costs us (and itself) one wake-up per pause instead of one per line.
constexpr int ReadPauseMs = 10;
// The pipe holds what a flooding child writes during a pause, so it is not held back.
constexpr int PipeBytes = 1 << 20;
// How long WriteInput waits for the bytes to reach the pipe.
constexpr int InputWriteWaitMs = 1000;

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

}   // namespace

TConsoleStartError::TConsoleStartError(int code, const QString &message)
    : std::runtime_error(message.toStdString()), m_code(code), m_message(message)
{}

TChildProcess::TChildProcess(QObject *parent)
    : QObject(parent), m_splitter([this](const QString &line, bool replacesLast) {
          if (m_keepOutput)
              m_output.Put(line, replacesLast);
          emit lineRead(line, replacesLast);
      })
{
    m_timeLimit.setSingleShot(true);
    m_grace.setSingleShot(true);
    m_exitWait.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: a grace period or a limit is never cut short.
    for (QTimer *timer : {&m_timeLimit, &m_grace, &m_exitWait})
        timer->setTimerType(Qt::PreciseTimer);
    connect(&m_timeLimit, &QTimer::timeout, this, &TChildProcess::timeLimitReached);
    connect(&m_grace, &QTimer::timeout, this, &TChildProcess::Terminate);
    connect(&m_exitWait, &QTimer::timeout, this, &TChildProcess::complete);
    m_readPause.setSingleShot(true);
    m_readPause.setInterval(ReadPauseMs);
    connect(&m_readPause, &QTimer::timeout, this, [this] {
        if (m_notifier && !m_finished)
            m_notifier->setEnabled(true);
    });
}

TChildProcess::~TChildProcess()
{
    if (m_process) {
        disconnect(m_process, nullptr, this, nullptr);
        if (!m_finished) {
            ::kill(-pid_t(m_pid), SIGKILL);
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
    if (m_readEnd >= 0)
        ::close(m_readEnd);
}

void TChildProcess::Start(const QString &program, const QStringList &args)
{
    if (m_process)
        return;
    // A relative path names a file from our current directory, not from the child's.
    const QString exe = program.contains(QLatin1Char('/')) ? QFileInfo(program).absoluteFilePath() : program;
    // The usual failures are told before QProcess tries: its failed start leaves a descriptor open.
    if (exe.startsWith(QLatin1Char('/'))) {
        const QFileInfo fi(exe);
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
    ::fcntl(readEnd, F_SETPIPE_SZ, PipeBytes);   // the default size serves when refused

    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setChildProcessModifier([writeEnd = pipeEnds[1], parent = ::getpid(), low = m_lowPriority] {
        // A group of its own, so that stopping reaches whatever it started; killed with us.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);   // we died before the line above took effect
        ::dup2(writeEnd, STDOUT_FILENO);
        ::dup2(writeEnd, STDERR_FILENO);
        // Relative to ours: a program started niced keeps its children below itself.
        ::setpriority(PRIO_PROCESS, 0,
                      std::min(19, ::getpriority(PRIO_PROCESS, 0) + (low ? BackgroundNiceness : ChildNiceness)));
    });
    process->setWorkingDirectory(workingDirectory(m_workDir));
    process->setProgram(exe);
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

    m_process = process;
    m_pid = process->processId();
    m_readEnd = readEnd;
    connect(process, &QProcess::finished, this, &TChildProcess::childExited);

    if (m_timeLimitMs > 0)
        m_deadline = QDeadlineTimer(m_timeLimitMs, Qt::PreciseTimer);
    // Without an event loop on this thread (no application object) only WaitForFinished serves.
    if (!QAbstractEventDispatcher::instance())
        return;
    m_notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    // One block per wake-up, so a flood of output still leaves room for other events.
    connect(m_notifier, &QSocketNotifier::activated, this, &TChildProcess::outputReadable);
    if (m_timeLimitMs > 0)
        m_timeLimit.start(m_timeLimitMs);
}

void TChildProcess::outputReadable()
{
    // The notifier rests while the lines are handed on, in case a receiver processes events.
    m_notifier->setEnabled(false);
    const QPointer<TChildProcess> self(this);
    bool drained = false;
    const bool more = readBlock(&drained);
    if (!self || m_finished)
        return;
    if (!more)
        outputEnded();
    else if (drained)
        m_readPause.start();
    else
        m_notifier->setEnabled(true);
}

bool TChildProcess::readBlock(bool *drained)
{
    char block[ReadBlock];
    ssize_t n;
    do
        n = ::read(m_readEnd, block, ReadBlock);
    while (n < 0 && errno == EINTR);
    if (drained)
        *drained = n < ReadBlock;
    if (n < 0 && errno == EAGAIN)
        return true;
    if (n <= 0)
        return false;
    m_splitter.Feed(block, n);
    return true;
}

void TChildProcess::outputEnded()
{
    m_outputEnded = true;
    if (m_process->state() == QProcess::NotRunning)
        complete();
    else
        m_exitWait.start(ExitWaitMs);
}

void TChildProcess::childExited()
{
    if (m_outputEnded) {
        complete();
    } else if (m_notifier && m_readPause.isActive()) {
        // What it wrote last is read now rather than after the pause.
        m_readPause.stop();
        m_notifier->setEnabled(true);
    }
}

void TChildProcess::complete()
{
    if (m_finished)
        return;
    m_finished = true;
    m_timeLimit.stop();
    m_grace.stop();
    m_exitWait.stop();
    m_readPause.stop();
    if (m_notifier)
        m_notifier->setEnabled(false);

    if (m_process->state() != QProcess::NotRunning)
        m_exitCode = StillActiveExitCode;
    else if (m_killedByUs)
        m_exitCode = TerminatedExitCode;
    else if (m_process->exitStatus() == QProcess::CrashExit)
        m_exitCode = 128 + quint32(m_process->exitCode());
    else
        m_exitCode = quint32(m_process->exitCode());

    ::close(m_readEnd);
    m_readEnd = -1;
    if (m_process->state() != QProcess::NotRunning) {
        // QProcess kills its child when destroyed: the object goes when the child ends.
        disconnect(m_process, nullptr, this, nullptr);
        m_process->setParent(nullptr);
        connect(m_process, &QProcess::finished, m_process, &QObject::deleteLater);
    }

    const QPointer<TChildProcess> self(this);
    m_splitter.Flush();
    if (self)
        emit finished(m_exitCode);
}

void TChildProcess::timeLimitReached()
{
    m_timedOut = true;
    Terminate();
}

bool TChildProcess::IsRunning() const
{
    return m_process && !m_finished && m_process->state() != QProcess::NotRunning;
}

bool TChildProcess::WriteInput(const QByteArray &bytes)
{
    if (!IsRunning() || bytes.isEmpty())
        return false;
    if (m_process->write(bytes) != bytes.size())
        return false;
    // Hand the bytes to the pipe now: the caller may go on without processing events.
    return m_process->waitForBytesWritten(InputWriteWaitMs);
}

void TChildProcess::CloseInput()
{
    if (IsRunning())
        m_process->closeWriteChannel();
}

void TChildProcess::Stop(int graceMs)
{
    if (m_stopping || !IsRunning())
        return;
    m_stopping = true;
    WriteInput(QByteArrayLiteral("q"));
    m_grace.start(qMax(graceMs, 0));
}

void TChildProcess::Terminate()
{
    if (!m_process || m_finished)
        return;
    if (m_process->state() != QProcess::NotRunning)
        m_killedByUs = true;
    // The group may outlive its leader (whatever the child started still holds our pipe).
    ::kill(-pid_t(m_pid), SIGKILL);
    m_process->kill();
}

quint32 TChildProcess::WaitForFinished()
{
    if (!m_process || m_finished)
        return m_exitCode;
    if (m_notifier)
        m_notifier->setEnabled(false);
    QDeadlineTimer limit = m_deadline;
    while (!m_outputEnded) {
        pollfd readable{m_readEnd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, limit.isForever() ? -1 : int(limit.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            timeLimitReached();
            limit = QDeadlineTimer::Forever;
            continue;
        }
        const QPointer<TChildProcess> self(this);
        const bool more = readBlock();
        if (!self)
            return TerminatedExitCode;
        if (!more)
            m_outputEnded = true;
    }
    if (m_process->state() != QProcess::NotRunning)
        m_process->waitForFinished(ExitWaitMs);   // finished leads to complete()
    complete();
    return m_exitCode;
}

quint32 RunChildProcess(const QString &program, const QStringList &args, TOutputLines *output, const QString &workDir,
                        int timeLimitMs)
{
    TChildProcess child;
    child.SetWorkingDirectory(workDir);
    child.SetTimeLimit(timeLimitMs);
    child.Start(program, args);
    const quint32 code = child.WaitForFinished();
    if (output)
        *output = child.Output();
    return code;
}

QString ExitSignalReason(quint32 exitCode)
{
    return exitCode == 128 + SIGXFSZ ? QString::fromLocal8Bit(std::strerror(EFBIG)) : QString();
}
