#pragma once
// Names and clean-up of output files.
#include <QString>
#include <functional>

// True when something (file, directory, even a dangling link) occupies the name.
bool OutputNameTaken(const QString &name);
// True when the name is an empty regular file: never a finished output (a run removes empty
// outputs), but what an interrupted run of an earlier version left, so a new output takes its place.
bool IsEmptyLeftover(const QString &name);

// name_001.ext for number 1 (the number zero-padded to width digits).
QString NumberedFileName(const QString &name, int number, const QString &separator = QStringLiteral("_"),
                         int width = 3);
inline constexpr int MaxUniqueNumber = 100000;

// name itself when it is free; otherwise the first free of name_001.ext ... name_100000.ext
// (the number zero-padded to width digits); empty when all are taken.
QString MakeUniqueFileName(const QString &name, const QString &separator = QStringLiteral("_"), int width = 3);
// The same with what counts as taken given.
QString MakeUniqueFileName(const QString &name, const std::function<bool(const QString &)> &taken);

// Deletes the file; when that fails, makes it writable (through a link: its target) and tries
// again. True when the file is gone.
bool DeleteFileForced(const QString &name);

// True when the two names are the same file on disk: equal names, or names that lead to one
// file through links, "..", or hard links.
bool IsSameFile(const QString &a, const QString &b);

// A listed input name made clean: doubled separators collapsed, "." and ".." resolved.
QString NormalizeInputName(const QString &name);

// The output name for input: beside it (outDir empty) or in outDir, extension ext (no dot).
QString OutputFileNameFor(const QString &input, const QString &outDir, const QString &ext);

// Creates dir with every missing parent; true when it exists afterwards.
bool EnsureDirectory(const QString &dir);

// Gives target the modification time of source (a converted clip keeps its recording date).
// False when either cannot be read or set.
bool CopyModificationTime(const QString &source, const QString &target);

// The size the file system reports; 0 for a missing file.
qint64 OutputFileSize(const QString &name);
