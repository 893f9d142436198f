#pragma once
// The output name of every row of a run, decided once, before anything runs, by one pass over
// the whole batch: the direct run and every script form take the same names for the same
// inputs and settings. A name another row of the batch took counts as taken, as a file on disk
// does, so two rows never write one name, whatever the number of jobs.
#include <QList>
#include <QString>
#include <QStringList>

// Items of the "If output file exists" list.
enum TOutputExistsPolicy { oeRename = 0, oeOverwrite = 1, oeSkip = 2 };

enum class TOutputKind {
    New,           // the name was free
    Renamed,       // the rename rule gave the first free numbered name
    Overwritten,   // an existing file is replaced
    Skipped,       // the name is taken and the policy skips the row
};

// What the row does at its end when its name was taken meanwhile (another program wrote it).
enum class TIfTaken {
    Number,    // the rename rule gives the first free numbered name
    Replace,   // the file there is replaced
    Skip,      // the row is skipped; its output goes
};

struct TPlannedOutput {
    QString Name;         // empty when no numbered name was free
    QString Unnumbered;   // the name before the rename rule
    QString SubFolder;    // the folder a kept tree adds below the output folder; empty when flat
    TOutputKind Kind = TOutputKind::New;
    TIfTaken IfTaken = TIfTaken::Number;
};

// inputs: the rows' normalized input names, in grid order; exts: by input, without the dot (a
// row with its own output format has its own), or one for all; policy: the
// "If output file exists" item. An output never replaces an input of the batch: such a name
// is renamed whatever the policy. Under Overwrite, rows sharing a name are numbered by the
// batch alone (what is on disk under those names is replaced), so a run made again writes the
// same names.
// treeRoots, by input (or none): with an output folder, an input under its non-empty root is
// written to the output folder plus its own folder relative to that root, so the rename rule
// works per folder.
QList<TPlannedOutput> PlanOutputs(const QStringList &inputs, const QString &outDir, const QStringList &exts, int policy,
                                  const QStringList &treeRoots = {});
