#pragma once
// How long the window could not react: the longest stretch between two timeouts of a 5 ms
// timer while the event loop runs.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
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
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_last = 0;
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

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
