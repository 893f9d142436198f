#pragma once
// Running totals over the checked rows of the file list, so the footer never has to walk
// every row: the model adds a row when it becomes checked and takes it off when it stops
// being checked or leaves the list.
#include "core/filelist/FileColumns.h"

#include <array>

struct TFileRow;

class TFooterSums
{
public:
    // The columns the footer sums (sizes, duration) and averages (values above 0 only).
    static constexpr std::array<int, 4> SummedColumns = {colSize, colDuration, colVideoStreamSize, colAudioStreamSize};
    static constexpr std::array<int, 4> AveragedColumns = {colVideoBitrate, colVideoFPS, colVideoBpp, colAudioBitrate};

    void Add(const TFileRow &row) { apply(row, 1); }
    void Remove(const TFileRow &row) { apply(row, -1); }
    void Clear() { *this = TFooterSums(); }

    // i indexes SummedColumns / AveragedColumns.
    double Sum(size_t i) const { return m_sumRows[i] > 0 ? m_sums[i] : 0; }
    double AverageSum(size_t i) const { return m_avgCounts[i] > 0 ? m_avgSums[i] : 0; }
    int AverageCount(size_t i) const { return m_avgCounts[i]; }

private:
    void apply(const TFileRow &row, int sign);

    // A total whose rows are all gone reads 0 exactly, whatever rounding the additions left.
    std::array<double, 4> m_sums{};
    std::array<int, 4> m_sumRows{};
    std::array<double, 4> m_avgSums{};
    std::array<int, 4> m_avgCounts{};
};
