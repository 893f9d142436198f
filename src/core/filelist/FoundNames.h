#pragma once
// The names an add brings, found before the add: a folder's tree walked, dropped names sorted
// and opened up. Long work for thousands of names, so the intake does it on a worker.
#include <QString>
#include <QStringList>

struct TFoundNames {
    QStringList Names;
    QStringList TreeRoots;   // by name: the folder whose tree it was found in, or empty
    QString LastFolder;      // the folder the user took the last name from (empty: none)
    QString UnreadList;      // a dropped file list that could not be read; the names after it were dropped
    int Skipped = 0;         // items of the walked trees that are no regular file
};

// The supported files of folder's tree (ListFilesInTree, FolderScanDepth), each with folder as its root.
TFoundNames FindInFolder(const QString &folder);

// Dropped names sorted ignoring case, each opened up: a file list (.lst) gives its names, a
// folder (when acceptFolders) the supported files of its tree, anything else itself.
TFoundNames FindDropped(const QStringList &dropped, bool acceptFolders);
