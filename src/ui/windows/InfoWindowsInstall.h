#pragma once
// Plugs the file information and tools windows into the main window: both are created in
// their place of the start-up order, the file information window follows the selected row,
// and the Tools info command fills and shows the tools window.
struct TFormMainExtensions;

void InstallInfoWindows(TFormMainExtensions &ext);
