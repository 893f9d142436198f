/*
 * Shares one process-wide pipe among all TCliSignals objects and creates it only once. The handler
 * only writes the signal number as one byte to the pipe, and the notifier reads the bytes back on
 * the event loop, so no Qt call runs inside signal context.
 */
#include "cli/CliSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int pipeFds[2] = {-1, -1};
constexpr int HandledSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Saving and restoring errno keeps the interrupted code's error value intact. Because the pipe is
// non-blocking, a write to a full pipe drops the byte instead of hanging the handler.
void onSignal(int sig)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

void setHandler(int sig, void (*handler)(int))
{
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets a system call interrupted by one of these signals resume instead of failing
    // with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

}   // namespace

TCliSignals::TCliSignals(QObject *parent) : QObject(parent)
{
    // If the pipe cannot be created, no notifier or handlers are installed, and the signals keep
    // their default action.
    if (pipeFds[0] < 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (::read(pipeFds[0], &byte, 1) == 1) {
            // Only the first signal sets m_received, but every byte still emits received.
            if (m_received == 0)
                m_received = byte;
            emit received(byte);
        }
    });
    for (const int sig : HandledSignals)
        setHandler(sig, onSignal);
}

TCliSignals::~TCliSignals()
{
    for (const int sig : HandledSignals)
        setHandler(sig, SIG_DFL);
}

void IgnoreBrokenPipe()
{
    setHandler(SIGPIPE, SIG_IGN);
}
