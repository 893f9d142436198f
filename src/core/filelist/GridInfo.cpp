/*
 * Counts the grid's rows, checked and selected, then turns those counts into which main-window
 * commands are enabled. GetGridInfo runs first; DeriveCommandState reads only its result plus the
 * current row and output folder flags.
 */
#include "core/filelist/GridInfo.h"

#include "core/app/AppText.h"
#include "core/lang/AppStrings.h"

#include <algorithm>

TGridInfo GetGridInfo(const TFileListModel &model, const QList<int> &selectedRows)
{
    TGridInfo g;
    g.RowCount = model.rowCount();
    g.CheckedCount = model.GetNgCheckedCount();
    g.UncheckedCount = g.RowCount - g.CheckedCount;
    for (int row : selectedRows) {
        if (!model.IsValidRowIndex(row))
            continue;
        const int turn = model.Row(row).Own ? model.Row(row).Own->Edits.Rotate : 0;
        // SelectedTurn takes the first row's turn and falls to -1 once a row differs, where it
        // stays; turns 90, 90, 180 give 90, 90, then -1.
        g.SelectedTurn = g.SelectedCount == 0 || g.SelectedTurn == turn ? turn : -1;
        ++g.SelectedCount;
        if (model.IsChecked(row))
            ++g.SelectedCheckedCount;
        else
            ++g.SelectedUncheckedCount;
    }
    return g;
}

TCommandState DeriveCommandState(const TGridInfo &info, bool currentRowValid, const QString &currentRowDirectory,
                                 bool outDirChosen)
{
    TCommandState s;
    const bool any = info.RowCount > 0;
    s.SaveFileList = s.ClearFileList = s.ShowHideFileInfo = s.InvertSelection = any;
    s.Convert = s.SaveBat = s.RemoveChecked = info.CheckedCount > 0;
    s.CheckAll = any && info.CheckedCount < info.RowCount;
    // UncheckAll is on as soon as one row is checked, since UncheckedCount then falls below
    // RowCount.
    s.UncheckAll = any && info.UncheckedCount != info.RowCount;
    s.CheckSelected = info.SelectedUncheckedCount > 0;
    s.UncheckSelected = info.SelectedCheckedCount > 0;
    s.ExploreDirectory = currentRowValid;
    s.Trim = currentRowValid;
    s.OutDirControls = outDirChosen;
    s.RowSettings = info.SelectedCount > 0;
    s.ExploreDirectoryCaption =
        FormatMessageText(AppStrings().Main.actExploreDirectory, currentRowValid ? currentRowDirectory : QString());
    s.RotateSelected = info.SelectedCount > 0;
    // A -1 for mixed turns shows no rotation checked, the same as 0.
    s.RotateChecked = s.RotateSelected ? std::max(info.SelectedTurn, 0) : 0;
    return s;
}
