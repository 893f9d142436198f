#pragma once
// File list files (*.lst): one full file name per line.
#include "core/filelist/FileIntake.h"

// Writes the full name of every row, in row order, each line ended by CR LF; atomically.
// False when the file could not be written (the old file is then unchanged).
bool SaveFileList(const TFileListModel &model, const QString &lstFile);

// The names a list file holds, each tidied for adding ("dir/./a.3gp" -> "dir/a.3gp").
// *ok is false when the file cannot be read.
QStringList ReadFileList(const QString &lstFile, bool *ok = nullptr);
// One line of a list file made into the name to add.
QString FileListLineToName(const QString &line);

// Adds every file the list names (unsupported, missing and listed ones are skipped; names
// that are not UTF-8 go to *undecodable when given).
// False when the list file cannot be read; nothing is added then.
bool LoadFileList(TFileListModel &model, const QString &lstFile, const TAnalysisTools &tools,
                  const std::function<void(int)> &tick = {}, QStringList *undecodable = nullptr);
