/*
 * Counts a finished run's row results into totals, judges whether the run ended clean, and formats
 * the totals as one line.
 */
#include "core/conversion/RunTally.h"

#include "core/app/AppText.h"
#include "core/lang/AppStrings.h"

bool RunEndedClean(const TRunSummary &s)
{
    return s.NormalEnd && s.RunFileCount > 0 && !s.Aborted && s.ErrorCount == 0;
}

TRunTally TallyRun(const TRunSummary &summary)
{
    TRunTally t;
    QString skippedFor;
    for (const TRowResult &r : summary.Results) {
        // Each result falls in the first class it matches, so an aborted row counts as not
        // converted even when it is also marked failed or skipped.
        if (r.Aborted) {
            ++t.NotConverted;
        } else if (r.Failed) {
            ++t.Failed;
        } else if (r.Skipped) {
            ++t.Skipped;
            skippedFor = r.OutputFile;
        } else {
            ++t.Converted;
            t.OutputFile = r.OutputFile;
        }
    }
    // Rows the run never reached have no result: RunFileCount 10 with 7 results adds 3; a negative
    // difference adds nothing.
    t.NotConverted += std::max<qint32>(0, summary.RunFileCount - qint32(summary.Results.size()));
    // A converted output wins over a skipped one; only when nothing was converted is the last
    // skipped row's name kept.
    if (t.OutputFile.isEmpty())
        t.OutputFile = skippedFor;
    return t;
}

QString RunTallyText(const TRunTally &tally)
{
    const TProgressModuleStrings &s = AppStrings().Progress;
    // Two placeholders at a time; the numbers put in hold none, so the third is still there.
    QString text = FormatMessageText(
        FormatMessageText(s.RunSummary, QString::number(tally.Converted), QString::number(tally.Skipped)),
        QString::number(tally.Failed));
    if (tally.NotConverted > 0)
        text +=
            QStringLiteral(", ") + FormatMessageText(s.RunSummary_NotConverted, QString::number(tally.NotConverted));
    return text;
}
