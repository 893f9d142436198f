#include "core/conversion/OutputPlan.h"

#include "core/conversion/OutputFiles.h"
#include "core/conversion/TemporaryOutput.h"

#include <QSet>

QList<TPlannedOutput> PlanOutputs(const QStringList &inputs, const QString &outDir, const QString &ext, int policy)
{
    QSet<TFileId> inputIds;
    for (const QString &input : inputs) {
        TFileId id;
        if (FileIdentity(input, &id))
            inputIds.insert(id);
    }
    QSet<QString> planned;
    auto taken = [&](const QString &name) {
        return planned.contains(name) || (OutputNameTaken(name) && !IsEmptyLeftover(name));
    };

    QList<TPlannedOutput> plan;
    plan.reserve(inputs.size());
    for (const QString &input : inputs) {
        TPlannedOutput out;
        out.Unnumbered = OutputFileNameFor(input, outDir, ext);
        out.Name = out.Unnumbered;
        TFileId id;
        const bool isInput = FileIdentity(out.Name, &id) && inputIds.contains(id);
        const bool takenInBatch = planned.contains(out.Name);
        if (isInput || taken(out.Name)) {
            if (policy == oeRename || isInput || (policy == oeOverwrite && takenInBatch)) {
                out.Kind = TOutputKind::Renamed;
                // The input itself is taken even when empty.
                out.Name = MakeUniqueFileName(out.Unnumbered, [&](const QString &name) {
                    return taken(name) || (isInput && name == out.Unnumbered);
                });
            } else if (policy == oeSkip) {
                out.Kind = TOutputKind::Skipped;
            } else {
                out.Kind = TOutputKind::Overwritten;
            }
        }
        if (out.Kind != TOutputKind::Skipped && !out.Name.isEmpty())
            planned.insert(out.Name);
        plan << out;
    }
    return plan;
}
