#pragma once
// What the conversion run and the script writer share before a row's file is analysed: the
// FFmpeg in use, the output names of the whole batch, how each file is analysed, and what a
// row's input and planned output allow.
#include "core/conversion/AnalysisAhead.h"
#include "core/conversion/BatchTimeLeft.h"
#include "core/conversion/ConversionTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

// The FFmpeg a run calls; empty when there is none, after the user was told.
QString RunFFmpeg();

struct TRunPlan {
    QString FFmpeg;
    TBuildEnvironment Env;           // with FFmpeg's encoders; without a reporter, warnings
    QStringList Inputs;              // normalized names, by item index
    QList<TPlannedOutput> Outputs;   // by item index
};

TRunPlan PlanRun(const QString &ffmpeg, const QList<TRunItem> &items, const TConversionOptions &options);

// The folder the run makes before the row's output: the output folder, with the row's kept
// subfolder; empty when outputs go beside their inputs.
QString OutputFolderFor(const TRunPlan &plan, int index, const TConversionOptions &options);

// The batch's time left as the run starts: a file weighs by the duration of its stored
// analysis (of the part its cut keeps, batch's and row's edits merged), else by its size until
// its own analysis tells.
TBatchTimeLeft BatchTimeLeftFor(const QList<TRunItem> &items, const TRunPlan &plan, const TConversionOptions &options);

// How the row's file is analysed (settings: the row's), and the row's own analysis when it still fits (else null).
TAnalysisRequest AnalysisRequestFor(const TRunPlan &plan, int index, const TEncoderSettings &settings);
const TStoredAnalysis *FittingAnalysis(const TRunItem &item, const TAnalysisRequest &request);

enum class TRowStart {
    Go,      // the file is to be analysed and converted
    Ended,   // the row ended already: skipped, or failed with the cause
};

// Takes up a row: fills the result's output name and the text it shows on success. A row
// whose output is there already under Skip ends "Skipped", unless an earlier run converted it
// (its status is a success): that row keeps its status. checkOverwritten: a file that would
// be replaced must be a regular one. On a refusal, *cause says why.
TRowStart StartRow(const TRunItem &item, const TPlannedOutput &planned, bool checkOverwritten, TRowResult &r,
                   QString *cause);
