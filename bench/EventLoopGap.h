#pragma once
// How long the window could not react: the longest stretch between two timeouts of a 5 ms
// timer while the event loop runs. Beside it, the longest the main thread itself worked in
// one such stretch (its CPU time): a gap far above that is the machine not running the
// program (other work, a virtual CPU held by its host), not the program being busy.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <functional>

class TEventLoopGap
{
public:
    TEventLoopGap()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            const qint64 cpu = threadCpuMs();
            if (now - m_last > m_longest) {
                m_longest = now - m_last;
                m_busyInLongest = cpu - m_lastCpu;
            }
            m_longestBusy = std::max(m_longestBusy, cpu - m_lastCpu);
            m_last = now;
            m_lastCpu = cpu;
        });
    }
    void start()
    {
        m_longest = m_busyInLongest = m_longestBusy = 0;
        m_last = 0;
        m_lastCpu = threadCpuMs();
        m_clock.start();
        m_timer.start();
    }
    // The longest gap in ms since start.
    qint64 stop()
    {
        m_timer.stop();
        return m_longest;
    }
    // The longest gap while fn runs, the stretch after its last yield included.
    qint64 measure(const std::function<void()> &fn)
    {
        start();
        fn();
        QApplication::processEvents();
        return stop();
    }
    // The main thread's CPU time in ms in the longest gap of the last measure, and in its busiest.
    qint64 busyInLongest() const { return m_busyInLongest; }
    qint64 longestBusy() const { return m_longestBusy; }
    // "longest gap G ms (main thread working B ms of it), most work in one gap W ms"
    QByteArray Summary() const
    {
        return QStringLiteral("longest gap %1 ms (main thread working %2 ms of it), most work in one gap %3 ms")
            .arg(m_longest)
            .arg(m_busyInLongest)
            .arg(m_longestBusy)
            .toUtf8();
    }

private:
    static qint64 threadCpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longest = 0;
    qint64 m_busyInLongest = 0;
    qint64 m_longestBusy = 0;
};
