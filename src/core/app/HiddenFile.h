#pragma once
// Every file the program makes (outputs, pictures, scripts, settings, lists, caches) is written
// the same way: under a hidden name beside the final one (".NAME.XXXXXX.part.EXT", created as
// a new file is, so the umask gives its mode), held locked while it is written, and moved to
// the final name only when whole. Before the hidden file exists, a record naming it is put in
// the records folder (locked as long as the file is held); a killed program leaves both, and
// only files a record names are ever removed as leftovers: a user's own ".x.part" file never is.
// Never replaced: an input of the same command, anything but a regular file (a FIFO, a device,
// a socket, a folder). A link at the final name is replaced by the new file; its target stays.
#include "core/app/RegularFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class THiddenFile
{
public:
    THiddenFile() = default;
    ~THiddenFile() { Release(); }
    THiddenFile(const THiddenFile &) = delete;
    THiddenFile &operator=(const THiddenFile &) = delete;

    // Makes the hidden file for finalName. False when finalName is one of kept (the same file
    // on disk: the inputs of the command) or not a regular file, when it does not fit its file
    // system, or the hidden file cannot be made; *why says why in the system's words.
    bool Create(const QString &finalName, QString *why = nullptr, const QStringList &kept = {});

    QString FinalName() const { return m_final; }
    QString TempName() const { return m_temp; }
    // The open hidden file (read and write); -1 when there is none.
    int Handle() const { return m_fd; }

    // Moves the hidden file to name (FinalName() when empty). replace: a regular file there is
    // replaced, and the new file keeps its mode and, where allowed, its group. Otherwise a name
    // taken gives EEXIST. 0 on success, else errno's value; *why then says why.
    int CommitAs(const QString &name, bool replace, QString *why = nullptr);
    bool Commit(QString *why = nullptr) { return CommitAs(QString(), true, why) == 0; }
    // Removes the hidden file (nothing when committed).
    void Release();

private:
    void dropRecord();

    QString m_final;
    QString m_temp;
    QString m_record;
    QList<TFileId> m_kept;
    int m_fd = -1;         // the hidden file, locked while we hold it
    int m_recordFd = -1;   // its record, locked as long
};

// The hidden name's pattern; true for names this program (any version) gives its files.
bool IsHiddenFileName(const QString &fileName);

// Where the records of hidden files are: $XDG_CACHE_HOME/tavrin/unfinished (~/.cache/...).
QString HiddenFileRecordFolder();

// Removes the hidden files in folder that a program of ours left when it was killed: files
// a record names, that belong to this user and that no running program holds. Returns their
// names, sorted.
QStringList RemoveLeftoverHiddenFiles(const QString &folder);
