/*
 * Decides the output name of every input in a batch before any of them runs. It first gathers the
 * file identities of all inputs. Then it walks the inputs in order, builds each name from outDir,
 * an optional sub-folder under the input's tree root and the extension, and resolves clashes by
 * policy. Clashes can be with the inputs, with names planned earlier in the batch, or with files
 * already on disk. Each kept name goes into planned, so later rows see it as taken.
 */
#include "core/conversion/OutputPlan.h"

#include "core/app/RegularFile.h"
#include "core/conversion/OutputFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// The input's folder relative to its root; empty when at the root or not below it.
QString subFolderOf(const QString &input, const QString &root)
{
    if (root.isEmpty())
        return QString();
    const QString rel = QDir(root).relativeFilePath(QFileInfo(input).path());
    // With root "/in", "/in/a/b/x.avi" gives "a/b". At the root the relative path is ".", and
    // outside it the path starts with "..", so both give no sub-folder.
    if (rel == QLatin1String(".") || rel == QLatin1String("..") || rel.startsWith(QLatin1String("../"))
        || QDir::isAbsolutePath(rel))
        return QString();
    return rel;
}

}   // namespace

QList<TPlannedOutput> PlanOutputs(const QStringList &inputs, const QString &outDir, const QStringList &exts, int policy,
                                  const QStringList &treeRoots)
{
    QSet<TFileId> inputIds;
    for (const QString &input : inputs) {
        TFileId id;
        if (FileIdentity(input, &id))
            inputIds.insert(id);
    }
    QSet<QString> planned;
    auto taken = [&](const QString &name) {
        // An empty leftover on disk counts as free; a name planned earlier in this batch does not.
        return planned.contains(name) || (OutputNameTaken(name) && !IsEmptyLeftover(name));
    };

    QList<TPlannedOutput> plan;
    plan.reserve(inputs.size());
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        const QString &input = inputs[i];
        TPlannedOutput out;
        // Sub-folders are only rebuilt when writing into outDir and this row has a tree root.
        if (!outDir.isEmpty() && i < treeRoots.size())
            out.SubFolder = subFolderOf(input, treeRoots[i]);
        const QString folder = out.SubFolder.isEmpty() ? outDir : QDir(outDir).filePath(out.SubFolder);
        // A single extension applies to every input; otherwise each input has its own, and value
        // gives an empty one past the end of the list.
        const QString ext = exts.size() == 1 ? exts.front() : exts.value(i);
        out.Unnumbered = OutputFileNameFor(input, folder, ext);
        out.Name = out.Unnumbered;
        TFileId id;
        // Whether the output would hit an input is decided by file identity, not by name, so a
        // link to an input or another spelling of it is also caught.
        const bool isInput = FileIdentity(out.Name, &id) && inputIds.contains(id);
        const bool takenInBatch = planned.contains(out.Name);
        if (isInput) {
            // The input itself is taken even when empty.
            out.Kind = TOutputKind::Renamed;
            // The unnumbered name is excluded explicitly because it is the input itself.
            out.Name = MakeUniqueFileName(out.Unnumbered,
                                          [&](const QString &name) { return taken(name) || name == out.Unnumbered; });
        } else if (policy == oeOverwrite && takenInBatch) {
            out.Kind = TOutputKind::Renamed;
            // Overwrite avoids only this batch's names and the inputs, so an existing file on disk
            // under the numbered name may still be overwritten.
            out.Name = MakeUniqueFileName(out.Unnumbered, [&](const QString &name) {
                return planned.contains(name) || (FileIdentity(name, &id) && inputIds.contains(id));
            });
        } else if (taken(out.Name)) {
            if (policy == oeRename) {
                out.Kind = TOutputKind::Renamed;
                out.Name = MakeUniqueFileName(out.Unnumbered, taken);
            } else if (policy == oeSkip) {
                out.Kind = TOutputKind::Skipped;
            } else {
                out.Kind = TOutputKind::Overwritten;
            }
        }
        // A name another program took while the row ran: the policy decides, but a name
        // renamed away from an input keeps to the rename rule.
        if (policy == oeOverwrite && !isInput)
            out.IfTaken = TIfTaken::Replace;
        else if (policy == oeSkip && !isInput)
            out.IfTaken = TIfTaken::Skip;
        // Skipped rows and rows left without a free name reserve nothing.
        if (out.Kind != TOutputKind::Skipped && !out.Name.isEmpty())
            planned.insert(out.Name);
        plan << out;
    }
    return plan;
}
