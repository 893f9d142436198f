#pragma once
// How files enter the list: one file with its analysis, and folder trees.
#include "app/AppParams.h"
#include "filelist/FileListModel.h"

#include <QStringList>
#include <functional>

// The analysis depth and the tools it uses; the paths are resolved only when needed.
struct TAnalysisTools {
    TFileAnalysis Depth = faFull;
    std::function<QString()> MediaInfoDll;
    std::function<QString()> FFmpegExe;
};
// The program's own: AppParams.FileAnalysis, GetMediaInfoDll and GetFFmpegExe on AppParams.
TAnalysisTools AppAnalysisTools();

enum class TAddResult { Added, Unsupported, Duplicate, Missing };

// Adds one file as a new row: refuses unsupported extensions, names already listed and
// anything that is not an existing file (links followed); a relative name is resolved
// against the working directory. Analyses the file to the given depth.
TAddResult AddToList(TFileListModel &model, const QString &fName, bool checked,
                     const TAnalysisTools &tools);

// The row a file gets without analysis (name, directory, size, status "Ready").
TFileRow MakeFileRow(const QString &fullName, bool checked);

// Breadth-first walk: root and its subdirectories down to depth levels below it, sorted
// ignoring letter case, then the files of each (sorted by name). callback runs before each
// directory is listed; false from it ends the walk. A directory reached again through a
// symbolic link is not listed twice, so link loops end.
QStringList ListFilesInTree(const QString &root, int depth,
                            const std::function<bool()> &callback = {});
inline constexpr int FolderScanDepth = 20;

// Drops every unsupported name, keeping the order of the rest.
QStringList SupportedOnly(const QStringList &files);

// Adds the supported files of a list in order; tick(k) runs before file k whenever k is a
// multiple of 10 (the window lets its messages run there). Returns the number added.
int AddFiles(TFileListModel &model, const QStringList &files, const TAnalysisTools &tools,
             const std::function<void(int)> &tick = {});
