#pragma once
// The shared-store search's answers kept between starts, so that a start does not walk the
// folders around the program again: in the user's cache folder, one line per program folder
// and tool, with what the answer was found under (the time stamps of the program folder, of
// its parent and of the store) and the answer, a tool or none. Any change to those folders,
// or a remembered tool that is gone, makes the search run again.
#include <QString>

// FindToolByVersionFile's answer, remembered or searched for and remembered.
QString RememberedToolByVersionFile(const QString &baseDir, const QString &toolKind, const QString &bits,
                                    const QString &version);
QString ToolStoreMemoryFile();
