#pragma once
// One row's output while it is being made. The final name is claimed before the encoder
// starts (created exclusively and locked while we hold it), so other rows and other programs
// never pick the same name; the encoder writes a temporary file beside it with the same
// extension, which replaces the final name only when the row succeeded. A failed, aborted or
// interrupted row leaves nothing under the final name.
#include <QSet>
#include <QString>
#include <utility>

class TOutputReservation
{
public:
    TOutputReservation() = default;
    ~TOutputReservation() { Release(); }
    TOutputReservation(const TOutputReservation &) = delete;
    TOutputReservation &operator=(const TOutputReservation &) = delete;

    // Claims name when it is free: nothing there, or an empty file that no running program
    // holds (what an interrupted run leaves). False when the name is occupied.
    bool Claim(const QString &name);
    // Claims the first free of name_001.ext ... name_100000.ext; false when none is.
    bool ClaimUnique(const QString &name);
    // Takes an existing file to be replaced on success (the overwrite policy). Refused when
    // name is not a regular file (*why says so); nothing is claimed then.
    bool Replace(const QString &name, QString *why = nullptr);

    QString FinalName() const { return m_final; }
    // The file the encoder writes: made on first use in the final name's folder, hidden, with
    // the final name's extension. Empty when it cannot be made.
    QString TempName();
    // Size of what the encoder wrote so far.
    qint64 WrittenSize() const;

    // Moves the encoder's file over the final name. False when that failed; *why tells why (the
    // final name is no longer a regular file, or the system's reason).
    bool Commit(QString *why = nullptr);
    // Removes the encoder's file and gives up the claim (the claimed empty file goes too).
    void Release();

private:
    QString m_final;
    QString m_temp;
    int m_lockFd = -1;   // the claimed final file, locked while we hold it
};

// Identity of a file on disk (device and inode, links followed); nothing when it is missing.
using TFileId = std::pair<quint64, quint64>;
bool FileIdentity(const QString &name, TFileId *id);
