/*
 * Commits a row's hidden encoder file under its final name, following the rule for a taken name,
 * and clears what killed runs left in a run's output folders.
 */
#include "core/conversion/TemporaryOutput.h"

#include "core/conversion/OutputFiles.h"

#include <QFileInfo>
#include <QSet>
#include <cerrno>

bool TTemporaryOutput::Create(const QString &finalName, QString *why, const QString &unnumbered)
{
    m_skipped = false;
    // Numbered fallbacks at commit are built from this name, not from finalName.
    m_unnumbered = unnumbered.isEmpty() ? finalName : unnumbered;
    return m_file.Create(finalName, why);
}

qint64 TTemporaryOutput::WrittenSize() const
{
    return TempName().isEmpty() ? 0 : OutputFileSize(TempName());
}

bool TTemporaryOutput::Commit(TIfTaken ifTaken, QString *why)
{
    m_skipped = false;
    if (TempName().isEmpty())
        return false;
    if (ifTaken == TIfTaken::Replace)
        return m_file.CommitAs(QString(), true, why) == 0;
    const QString wanted = FinalName();
    QString reason;
    int error = m_file.CommitAs(wanted, false, &reason);
    // What an interrupted run of an earlier version left is no finished output.
    if (error == EEXIST && IsEmptyLeftover(wanted))
        error = m_file.CommitAs(wanted, true, &reason);
    if (error == EEXIST && ifTaken == TIfTaken::Skip) {
        m_skipped = true;
        m_file.Release();
        return true;
    }
    // Numbers 1 to MaxUniqueNumber are tried in turn while the name stays taken. A numbered name
    // equal to the wanted one is passed over, and any error other than EEXIST stops the loop.
    for (int i = 1; error == EEXIST && i <= MaxUniqueNumber; ++i) {
        const QString numbered = NumberedFileName(m_unnumbered, i);
        if (numbered != wanted)
            error = m_file.CommitAs(numbered, false, &reason);
    }
    // The last attempt's reason is passed on only when the commit failed.
    if (error != 0 && why)
        *why = reason;
    return error == 0;
}

QStringList RemoveLeftoversOf(const QList<TPlannedOutput> &outputs)
{
    // Outputs that share a folder are scanned only once.
    QSet<QString> folders;
    for (const TPlannedOutput &out : outputs)
        folders.insert(QFileInfo(out.Unnumbered).path());
    QStringList removed;
    for (const QString &folder : std::as_const(folders))
        removed << RemoveLeftoverOutputs(folder);
    removed.sort();
    return removed;
}
