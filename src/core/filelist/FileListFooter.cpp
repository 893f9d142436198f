/*
 * Builds the footer row from the model's running sums instead of walking the rows. Counts always
 * show for a non-empty list, while a sum or average at 0 or below stays blank.
 */
#include "core/filelist/FileListFooter.h"

#include "core/filelist/CellText.h"
#include "core/lang/AppStrings.h"
#include "core/media/MediaText.h"

#include <cmath>

TFooterTexts CalcFooter(const TFileListModel &model)
{
    TFooterTexts f;
    const int rows = model.rowCount();
    if (rows == 0)
        return f;
    f[colNo] = FormatThousands(rows, QLatin1Char(' '));
    f[colActive] = FormatThousands(model.GetNgCheckedCount(), QLatin1Char(' '));

    const TFooterSums &sums = model.FooterSums();
    for (size_t i = 0; i < TFooterSums::SummedColumns.size(); ++i) {
        const double sum = sums.Sum(i);
        if (sum <= 0)
            continue;
        const int column = TFooterSums::SummedColumns[i];
        const qint64 rounded = qint64(std::nearbyint(sum));
        // Sums are rounded to whole units first: durations are formatted as time, and every other
        // summed column as a file size.
        f[column] = column == colDuration ? FormatDurationMs(rounded, true) : FormatFileSize(rounded);
    }
    for (size_t i = 0; i < TFooterSums::AveragedColumns.size(); ++i) {
        const double sum = sums.AverageSum(i);
        if (sum <= 0)
            continue;
        const int column = TFooterSums::AveragedColumns[i];
        // Bits per pixel gets 3 decimals and the other averages 2, matching their cells.
        const int decimals = column == colVideoBpp ? 3 : 2;
        f[column] = AppStrings().Main.AverageShort + QLatin1String("  ")
                    + FormatFixedLocale(sum / sums.AverageCount(i), decimals);
    }
    return f;
}
