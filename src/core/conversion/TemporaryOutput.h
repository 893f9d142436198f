#pragma once
// One row's output while it is being made. The encoder writes a hidden file beside the final
// name (".NAME.XXXXXX.part.EXT", created as a new file is, so the umask gives its mode), which
// we hold locked while the row runs; it takes the final name only when the row succeeded. The
// final name itself is never touched before that, so a failed, aborted or killed run leaves
// nothing under it, and what a killed run leaves (an unlocked hidden file of that pattern) is
// recognised and removed by the next run.
#include "core/conversion/OutputPlan.h"

#include <QString>
#include <QStringList>
#include <utility>

class TTemporaryOutput
{
public:
    TTemporaryOutput() = default;
    ~TTemporaryOutput() { Release(); }
    TTemporaryOutput(const TTemporaryOutput &) = delete;
    TTemporaryOutput &operator=(const TTemporaryOutput &) = delete;

    // Makes the hidden file for finalName. False when it cannot be made, or when finalName is
    // longer than its file system allows; *why says why in the system's words. unnumbered: the
    // name the rename rule numbers when the final name is taken at commit (default finalName).
    bool Create(const QString &finalName, QString *why = nullptr, const QString &unnumbered = QString());

    QString FinalName() const { return m_final; }
    QString TempName() const { return m_temp; }
    // Size of what the encoder wrote so far.
    qint64 WrittenSize() const;

    // Moves the encoder's file to the final name. replace: whatever file holds the name is
    // replaced, and the new file keeps its mode and, where allowed, its group. Otherwise
    // nothing is ever replaced: a name taken meanwhile gives way to the first free numbered
    // one (FinalName() then says which). False when that failed; *why says why.
    bool Commit(bool replace, QString *why = nullptr);
    // Removes the encoder's file.
    void Release();

private:
    QString m_final;
    QString m_unnumbered;
    QString m_temp;
    int m_lockFd = -1;   // the hidden file, locked while we hold it
};

// The hidden name's pattern; true for names this program (any version) gives its encoders.
bool IsTemporaryOutputName(const QString &fileName);

// Removes the hidden files in folder that a run left when it was killed: files of the pattern
// that belong to this user and that no running program holds. Returns their names.
QStringList RemoveLeftoverOutputs(const QString &folder);
// The same in every output folder of a run; the names removed, sorted.
QStringList RemoveLeftoversOf(const QList<TPlannedOutput> &outputs);

// Identity of a file on disk (device and inode, links followed); nothing when it is missing.
using TFileId = std::pair<quint64, quint64>;
bool FileIdentity(const QString &name, TFileId *id);
