#include "filelist/FileListFooter.h"

#include "filelist/CellText.h"
#include "lang/AppStrings.h"
#include "media/MediaText.h"

#include <cmath>

TFooterTexts CalcFooter(const TFileListModel &model)
{
    TFooterTexts f;
    const int rows = model.rowCount();
    if (rows == 0)
        return f;
    f[colNo] = FormatThousands(rows, QLatin1Char(' '));
    f[colActive] = FormatThousands(model.GetNgCheckedCount(), QLatin1Char(' '));

    const std::array<int, 4> summed = {colSize, colDuration, colVideoStreamSize, colAudioStreamSize};
    const std::array<int, 4> averaged = {colVideoBitrate, colVideoFPS, colVideoBpp, colAudioBitrate};
    std::array<double, 4> sums{};
    std::array<double, 4> avgSums{};
    std::array<int, 4> avgCounts{};
    for (int r = 0; r < rows; ++r) {
        const TFileRow &row = model.Row(r);
        if (!row.Checked)
            continue;
        for (size_t i = 0; i < summed.size(); ++i)
            sums[i] += row.Num[summed[i]];
        for (size_t i = 0; i < averaged.size(); ++i)
            if (row.Num[averaged[i]] > 0) {
                avgSums[i] += row.Num[averaged[i]];
                ++avgCounts[i];
            }
    }
    for (size_t i = 0; i < summed.size(); ++i) {
        if (sums[i] <= 0)
            continue;
        const qint64 rounded = qint64(std::nearbyint(sums[i]));
        f[summed[i]] = summed[i] == colDuration ? FormatDurationMs(rounded, true) : FormatFileSize(rounded);
    }
    for (size_t i = 0; i < averaged.size(); ++i) {
        if (avgSums[i] <= 0)
            continue;
        const int decimals = averaged[i] == colVideoBpp ? 3 : 2;
        f[averaged[i]] = AppStrings().Main.AverageShort + QLatin1String("  ")
                       + FormatFixedLocale(avgSums[i] / avgCounts[i], decimals);
    }
    return f;
}
