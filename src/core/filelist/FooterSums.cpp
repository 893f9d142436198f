/*
 * Adds one row's values to the footer totals or takes them off again, by sign 1 or -1.
 */
#include "core/filelist/FooterSums.h"

#include "core/filelist/FileListModel.h"

void TFooterSums::apply(const TFileRow &row, int sign)
{
    for (size_t i = 0; i < SummedColumns.size(); ++i) {
        const double v = row.Num[SummedColumns[i]];
        if (v != 0) {
            m_sums[i] += sign * v;
            m_sumRows[i] += sign;
        }
    }
    for (size_t i = 0; i < AveragedColumns.size(); ++i) {
        const double v = row.Num[AveragedColumns[i]];
        // A row only counts toward an average when its value is above 0.
        if (v > 0) {
            m_avgSums[i] += sign * v;
            m_avgCounts[i] += sign;
        }
    }
}
