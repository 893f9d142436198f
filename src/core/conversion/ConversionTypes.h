#pragma once
// What a conversion run is given and what it gives back: the rows, the options, each row's
// result and the summary. Shared by the run, its jobs and the front ends.
#include "core/conversion/OutputPlan.h"
#include "core/encoder/CommandBuilder.h"
#include "core/encoder/RowSettings.h"
#include "core/media/ConversionAnalysis.h"

#include <QList>
#include <QString>
#include <memory>

// Items of the "After conversion" list.
enum TAfterConversion { acDoNothing = 0, acCloseApplication = 1, acCloseWindows = 2 };

enum class TStatusColor { Normal, OK, Error };

// One checked row of the file list.
struct TRunItem {
    int Row = -1;       // the row in the grid (handed back in RowStatus)
    QString FileName;   // full name of the input file
    // What the status cell shows before the run. A run that ends early while the row is
    // taken up puts it back, so no row is left reading "Converting".
    QString Status;
    TStatusColor StatusColor = TStatusColor::Normal;
    // The intake's analysis of the file, used again while the file is unchanged.
    std::shared_ptr<const TStoredAnalysis> Analysis;
    QString TreeRoot;                          // the folder whose tree the file was added from; empty: added alone
    std::shared_ptr<const TRowSettings> Own;   // the row's own settings; null: the run's
};

struct TConversionOptions {
    TEncoderSettings Settings;
    // Resolutions, processor count and the validation reporter; the encoders on offer are
    // asked from the FFmpeg the run resolves. Without a reporter, messages go to UserMessages.
    TBuildEnvironment Environment;
    QString OutDir;          // empty: each output beside its input
    bool KeepTree = false;   // with OutDir: outputs keep their folder below their TreeRoot
    int OutputExists = oeRename;
    int AfterConversion = acDoNothing;   // the front end's to do after a clean run
    int Jobs = 1;                        // files encoded at once
};

struct TRowResult {
    int Row = -1;
    int FileNo = 0;   // 1-based ordinal among the checked rows
    QString InputFile;
    QString OutputFile;
    QString Text;           // what the status cell shows
    quint32 ExitCode = 0;   // 0 when no encoder ran
    bool EncoderRan = false;
    QString Cause;   // why the row failed, when more than its exit code tells
    bool Skipped = false;
    bool Failed = false;   // an encoder pass failed, left no output, an unfinished one or one
                           // clearly too short, or the row was refused before the encoder ran
    bool Aborted = false;
    TStatusColor Color = TStatusColor::Normal;
};

struct TRunSummary {
    bool NormalEnd = false;   // false: the run ended early
    bool Aborted = false;
    bool ForceAbort = false;
    qint32 ErrorCount = 0;
    qint32 RunFileCount = 0;
    bool FFmpegMissing = false;
    QString RaisedError;   // an error that ended the run, for the standard error box
    QList<TRowResult> Results;
};
