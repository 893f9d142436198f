#pragma once
// What a conversion run or a script writer tells its front end (the desktop's windows, or
// tavrin-cli's console output), step by step.
#include "core/conversion/ConversionTypes.h"
#include "core/conversion/RunState.h"

#include <QString>
#include <QStringList>

class IConversionObserver
{
public:
    virtual ~IConversionObserver() = default;
    // The run takes over: the main window's commands are disabled.
    virtual void RunBegins(const TRunState &) {}
    // Rows are waiting: bar at 0, abort caption "Abort", the progress display is shown (not
    // for a script); the bar is hidden for audio-only output.
    virtual void ProgressStarts(const TRunState &) {}
    // A row is taken up: its input name is shown, the status colour is normal again.
    virtual void FileStarts(const TRunState &, const QString &inputFile) {}
    // The grid's status cell of a row (never while a script is written).
    virtual void RowStatus(int row, const QString &text, TStatusColor color) {}
    // The file is being analysed: bar 0, output name shown, output box cleared, status
    // "Please wait...".
    virtual void FileAnalysing(const TRunState &, const QString &outputFile) {}
    // Unfinished outputs that killed runs left in this run's output folders were removed.
    virtual void LeftoversRemoved(const QStringList &names) {}
    // A row's result (also a skipped row), in grid order: the status label shows the text in
    // its colour; the bar goes to 100 unless the run was aborted.
    virtual void FileEnds(const TRunState &, const TRowResult &) {}
    // The output box shows the whole (filtered) encoder output.
    virtual void EncoderOutputShown(const QStringList &) {}
    // Several jobs: what one job slot (0 .. Jobs-1) is doing, with the encoder's speed (frames a
    // second); percent -1 when it fell free.
    virtual void JobProgress(int slot, int fileNo, const QString &inputFile, qint32 percent, const QString &speed) {}
    // Several jobs: the share of the whole batch's work done, 0..100.
    virtual void BatchProgress(qint32 percent) {}
    // The run is over (normal or early end); the commands are enabled again. What follows a
    // clean run (RunEndedClean) is the front end's to do.
    virtual void RunEnds(const TRunState &, const TRunSummary &) {}
};
