#pragma once
// One desktop program per user and display: a later start hands its file names to the one
// running, over a local socket, and ends; the running window takes them as a drop.
#include <QObject>
#include <QStringList>

class QLocalServer;

// The socket of this user on this display: in $XDG_RUNTIME_DIR (private to the user) when
// there is one, else in the system's temporary folder with the user id in its name.
QString InstanceServerName();

// The program's arguments as names any other program can open: absolute, empty ones left out.
QStringList AbsoluteNames(const QStringList &args);

class TInstanceHandOver : public QObject
{
    Q_OBJECT
public:
    explicit TInstanceHandOver(const QString &serverName, QObject *parent = nullptr);

    // Gives names to the program listening on the server name and waits for its answer
    // (blocking, at most timeoutMs per step): true when it took them. Runs before this
    // program has any window, so the wait holds nothing up.
    bool HandOver(const QStringList &names, int timeoutMs = 3000) const;
    // Listens for later starts. A socket left by a program that crashed is removed first.
    // False when the name cannot be used.
    bool Listen();

signals:
    // A later start handed these names over (possibly none: it only wants the window).
    void namesReceived(const QStringList &names);

private:
    void takeConnection();

    QString m_name;
    QLocalServer *m_server = nullptr;
};
