#include "ui/windows/InfoWindowsInstall.h"

#include "ui/main/FormMain.h"
#include "ui/main/FormMainExtensions.h"
#include "ui/windows/FileInfoForm.h"
#include "ui/windows/ToolsInfoForm.h"

void InstallInfoWindows(TFormMainExtensions &ext)
{
    ext.CreateWindow[size_t(TAuxWindow::FileInfo)] = [](TFormMain &main) -> QWidget * {
        return new TFormFileInfo(&main);
    };
    ext.CreateWindow[size_t(TAuxWindow::ToolsInfo)] = [](TFormMain &main) -> QWidget * {
        return new TFormToolsInfo(&main);
    };
    // The main window decides when (the toggle, a row selected while the window or the
    // command-line window is visible); the window analyses the row's file afresh.
    ext.ShowFileInfo = [](TFormMain &main, int row) {
        if (auto *info = qobject_cast<TFormFileInfo *>(main.AuxWindow(TAuxWindow::FileInfo)))
            info->ShowFile(main.FileList().GetNgFullFileName(row));
    };
    ext.ShowToolsInfo = [](TFormMain &main) {
        if (auto *tools = qobject_cast<TFormToolsInfo *>(main.AuxWindow(TAuxWindow::ToolsInfo)))
            tools->ShowToolsReport();
    };
}
