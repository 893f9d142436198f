#pragma once
// Footer texts of the file grid: counts, and totals or averages over the checked rows.
#include "core/filelist/FileListModel.h"

#include <array>

using TFooterTexts = std::array<QString, FileColumnCount>;

// Empty texts for an empty list; otherwise the row and checked counts, the sums of sizes and
// durations and the "AVG" of bitrates, frame rates and bits per pixel. Reads the model's
// running totals: the cost does not grow with the list.
TFooterTexts CalcFooter(const TFileListModel &model);
