#pragma once
// The file list kept between starts: the names in order, their check marks and statuses, in a
// small JSON file of its own in the state folder (the list files the user saves stay names
// only).
#include "core/filelist/FileIntake.h"

#include <QByteArray>
#include <QList>
#include <optional>

struct TSavedRow {
    QString FileName;   // full name
    bool Checked = true;
    QString Status;
    std::optional<quint32> StatusColor;
    QString TreeRoot;                          // the folder tree it was added from; empty: added alone
    std::shared_ptr<const TRowSettings> Own;   // the row's own settings; null: the batch's
};

// Where the running program keeps its list: the state folder of its layout.
QString FileListStateFile();

// What the state file keeps of the list now. Cheap to take (the texts are shared), so the
// keeper takes it on the list's thread and makes the file's bytes on another.
QList<TSavedRow> SavedRows(const TFileListModel &model);
QByteArray FileListStateBytes(const QList<TSavedRow> &rows);
QByteArray FileListStateBytes(const TFileListModel &model);
// The rows a state file's bytes hold; nothing for bytes that are not such a file.
QList<TSavedRow> ParseFileListState(const QByteArray &bytes);
// The rows of the state file; nothing when it is missing or unreadable.
QList<TSavedRow> ReadFileListState(const QString &fileName);

// Appends the saved rows with their check marks and statuses, each analysed as an added file
// is (on tools.Pool when given). A row whose file is no longer there stays listed, unchecked,
// with the status "Missing". Names already listed are skipped. Returns the rows appended.
int RestoreFileList(TFileListModel &model, const QList<TSavedRow> &rows, const TAnalysisTools &tools);
