#pragma once
// SIGINT, SIGTERM and SIGHUP turned into a Qt signal (a self-pipe read by a socket notifier),
// so a running command can stop its children and report before it ends. While an object
// exists, those signals no longer end the program by themselves.
#include <QObject>

class QSocketNotifier;

class TCliSignals : public QObject
{
    Q_OBJECT
public:
    explicit TCliSignals(QObject *parent = nullptr);
    ~TCliSignals() override;

    // The first signal received (0: none yet).
    int Received() const { return m_received; }
    // The exit status of a program ended by that signal: 128 + its number.
    int ExitStatus() const { return 128 + m_received; }

signals:
    void received(int signalNumber);

private:
    QSocketNotifier *m_notifier = nullptr;
    int m_received = 0;
};

// Writes to a closed standard output fail quietly instead of ending the program.
void IgnoreBrokenPipe();
