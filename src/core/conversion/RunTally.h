#pragma once
// What a finished run did with its files, counted from its results: the line the progress
// window ends with and the desktop notification says.
#include "core/conversion/ConversionTypes.h"

#include <QString>

struct TRunTally {
    qint32 Converted = 0;
    qint32 Skipped = 0;
    qint32 Failed = 0;
    qint32 NotConverted = 0;   // aborted, or never taken up because the run ended early
    // The last output the run wrote (else the last it skipped for): "Open output folder"
    // shows its folder. Empty when there is none.
    QString OutputFile;
};

TRunTally TallyRun(const TRunSummary &summary);

// Every row was converted (or written to the script) without error or abort: only such a run
// is followed by the "After conversion" action.
bool RunEndedClean(const TRunSummary &summary);

// "Converted: 9, skipped: 0, failed: 1", with ", not converted: N" when some were not.
QString RunTallyText(const TRunTally &tally);
