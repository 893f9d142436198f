#pragma once
// Row counts of the file grid and the enabled state of the commands that depend on them.
#include "core/filelist/FileListModel.h"

#include <QList>

struct TGridInfo {
    qint32 RowCount = 0;
    qint32 CheckedCount = 0;
    qint32 UncheckedCount = 0;
    qint32 SelectedCount = 0;
    qint32 SelectedCheckedCount = 0;
    qint32 SelectedUncheckedCount = 0;
    qint32 SelectedTurn = 0;   // the own turn (Edits.Rotate) every selected row has; -1 when they differ
};

// selectedRows: the rows the grid has selected (each once).
TGridInfo GetGridInfo(const TFileListModel &model, const QList<int> &selectedRows);

// The main window's command state derived from the grid counts.
struct TCommandState {
    bool SaveFileList = false;
    bool ClearFileList = false;
    bool ShowHideFileInfo = false;
    bool InvertSelection = false;
    bool Convert = false;
    bool SaveBat = false;
    bool RemoveChecked = false;
    bool CheckAll = false;
    bool UncheckAll = false;
    bool CheckSelected = false;
    bool UncheckSelected = false;
    bool ExploreDirectory = false;
    bool Trim = false;                 // the selected row's cut
    bool OutDirControls = false;       // edOutDir, Browse and Explore
    bool RowSettings = false;          // the selected rows' own settings can be set or dropped
    QString ExploreDirectoryCaption;   // "Open directory "<dir>""
    bool RotateSelected = false;       // "Rotate 90°" / "180°" / "270°"
    int RotateChecked = 0;             // the one shown checked (0: none)
};

// currentRowDirectory: the directory of the grid's selected row; empty when it is not a valid row.
TCommandState DeriveCommandState(const TGridInfo &info, bool currentRowValid, const QString &currentRowDirectory,
                                 bool outDirChosen);
