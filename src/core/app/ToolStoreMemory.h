#pragma once
// The shared-store search's answers kept between starts, so that a start does not walk the
// folders around the program again: in the user's cache folder, one line per program folder
// and tool, with what the answer was found under (the time stamps of the program folder, of
// its parent and of the store) and the answer, a tool or none. Any change to those folders,
// or a remembered tool that is gone, makes the search run again.
#include <QString>
#include <functional>

// search()'s answer for the store beside baseDir (storeParent: the folder the store is looked
// for in), remembered or searched for and remembered; key names the tool asked for.
QString RememberedToolByVersionFile(const QString &baseDir, const QString &storeParent, const QString &key,
                                    const std::function<QString()> &search);
QString ToolStoreMemoryFile();
