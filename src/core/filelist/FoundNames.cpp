/*
 * Gathers the names an add brings, each paired by index in TreeRoots with the folder tree it came
 * from, or empty. Dropped names lose empties, are sorted, then expanded in order, and LastFolder
 * ends as the folder of the last folder or file handled.
 */
#include "core/filelist/FoundNames.h"

#include "core/filelist/FileIntake.h"
#include "core/filelist/FileListFile.h"

#include <QFileInfo>

namespace {

void append(TFoundNames &found, const QStringList &names, const QString &root)
{
    found.Names += names;
    // TreeRoots gets one copy of root per name, so both lists keep the same length and index
    // together.
    found.TreeRoots += QStringList(names.size(), root);
}

}   // namespace

TFoundNames FindInFolder(const QString &folder)
{
    TFoundNames found;
    append(found, SupportedOnly(ListFilesInTree(folder, FolderScanDepth, {}, &found.Skipped)), folder);
    found.LastFolder = folder;
    return found;
}

TFoundNames FindDropped(const QStringList &dropped, bool acceptFolders)
{
    QStringList names;
    for (const QString &n : dropped)
        if (!n.isEmpty())
            names << n;
    SortIgnoringCase(names);
    TFoundNames found;
    // Only files found in a dropped folder's tree get a root; the others stay flat.
    for (const QString &name : std::as_const(names)) {
        const QFileInfo fi(name);
        // The suffix check ignores case, so list.lst and LIST.LST both read as file lists.
        if (fi.suffix().toUpper() == QLatin1String("LST")) {
            bool ok = false;
            append(found, ReadFileList(name, &ok), QString());
            if (!ok) {
                found.UnreadList = name;
                break;   // the remaining names are dropped with the failed list
            }
        } else if (fi.isDir() && acceptFolders) {
            found.LastFolder = name;
            append(found, SupportedOnly(ListFilesInTree(name, FolderScanDepth, {}, &found.Skipped)), name);
        } else {
            append(found, {name}, QString());
            found.LastFolder = fi.absolutePath();
        }
    }
    return found;
}
