#pragma once
// One row's output while it is being made: a hidden file beside the final name (see
// HiddenFile), which takes the final name only when the row succeeded. The final name itself
// is never touched before that, so a failed, aborted or killed run leaves nothing under it,
// and what a killed run leaves is recognised by its record and removed by the next run.
#include "core/app/HiddenFile.h"
#include "core/conversion/OutputPlan.h"

#include <QString>
#include <QStringList>

class TTemporaryOutput
{
public:
    // Makes the hidden file for finalName. False when it cannot be made, or when finalName is
    // longer than its file system allows; *why says why in the system's words. unnumbered: the
    // name the rename rule numbers when the final name is taken at commit (default finalName).
    bool Create(const QString &finalName, QString *why = nullptr, const QString &unnumbered = QString());

    QString FinalName() const { return m_file.FinalName(); }
    QString TempName() const { return m_file.TempName(); }
    // Size of what the encoder wrote so far.
    qint64 WrittenSize() const;

    // What Commit does with a name taken meanwhile (the row's plan; Number unless set).
    void SetIfTaken(TIfTaken ifTaken) { m_ifTaken = ifTaken; }
    // Moves the encoder's file to the final name. A name taken meanwhile: Replace replaces a
    // regular file there (the new file keeps its mode and, where allowed, its group); Number
    // gives way to the first free numbered name (FinalName() then says which); Skip gives up
    // the file: true, with Skipped(). False when that failed; *why says why.
    bool Commit(TIfTaken ifTaken, QString *why = nullptr);
    bool Commit(bool replace, QString *why = nullptr)
    {
        return Commit(replace ? TIfTaken::Replace : TIfTaken::Number, why);
    }
    bool CommitAsPlanned(QString *why) { return Commit(m_ifTaken, why); }
    // The last commit found the name taken and gave up the file (Skip).
    bool Skipped() const { return m_skipped; }
    // Removes the encoder's file.
    void Release() { m_file.Release(); }

private:
    THiddenFile m_file;
    QString m_unnumbered;
    TIfTaken m_ifTaken = TIfTaken::Number;
    bool m_skipped = false;
};

// The hidden name's pattern; true for names this program (any version) gives its encoders.
inline bool IsTemporaryOutputName(const QString &fileName)
{
    return IsHiddenFileName(fileName);
}

// Removes the hidden files in folder that a run left when it was killed (see
// RemoveLeftoverHiddenFiles). Returns their names.
inline QStringList RemoveLeftoverOutputs(const QString &folder)
{
    return RemoveLeftoverHiddenFiles(folder);
}
// The same in every output folder of a run; the names removed, sorted.
QStringList RemoveLeftoversOf(const QList<TPlannedOutput> &outputs);
