#pragma once
// One desktop program per user and display: a later start hands its file names to the one
// running, over a local socket, and ends; the running window takes them as a drop. Which
// program is the first is decided by a lock file beside the socket, held while it runs.
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// True when dir is a folder (not a link) of this user that nobody else may enter.
bool IsPrivateFolder(const QString &dir);
// The user's private folder for the socket and the lock: $XDG_RUNTIME_DIR, else Qt's runtime
// location (a folder of the user's in the temporary folder, made private). Empty when neither
// passes IsPrivateFolder: no other user may reach or take our names.
QString InstanceRuntimeDir();
// The socket of this user on this display in InstanceRuntimeDir(); empty without one.
QString InstanceServerName();

// What a later start sends: the names' length as 32 bits, then the names as a QDataStream.
QByteArray HandOverMessage(const QStringList &names);

// The program's arguments as names any other program can open: absolute, empty ones left out.
QStringList AbsoluteNames(const QStringList &args);

// The user id of the program at the other end of a local socket; -1 when unknown.
qint64 PeerUserId(const QLocalSocket &socket);

class TInstanceHandOver : public QObject
{
    Q_OBJECT
public:
    explicit TInstanceHandOver(const QString &serverName, QObject *parent = nullptr);
    ~TInstanceHandOver() override;

    // One attempt: gives names to the program listening on the server name and waits for its
    // answer (blocking, at most timeoutMs per step). True when it took them. A program of
    // another user is never told the names.
    bool HandOver(const QStringList &names, int timeoutMs = 3000) const;
    // A start: true when this program is the first (it now holds the lock and listens), false
    // when the first took the names. A first that is alive but does not answer (busy with a
    // long list, or stopped) is waited for, on the same connection, so the names arrive once
    // and in order; waiting() runs once when it does not answer at once. Should the first end
    // meanwhile, this program becomes the first. Runs before this program has any window.
    bool TakeLeadOrHandOver(const QStringList &names, const std::function<void()> &waiting = {});
    // Listens for later starts. A socket left by a program that crashed is removed first.
    // False when the name cannot be used.
    bool Listen();

signals:
    // A later start handed these names over (possibly none: it only wants the window).
    void namesReceived(const QStringList &names);

private:
    void takeConnections();
    void readFrame(QLocalSocket *socket);

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    int m_open = 0;   // connections being read
};
