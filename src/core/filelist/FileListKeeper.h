#pragma once
// Keeps the file list on disk as it changes: every change (rows added, removed, moved, checks,
// statuses) starts a short wait, and the whole list is then written atomically on a worker
// thread (the write waits for the disk), so the list is there at the next start after a normal
// close, a killed program or a power cut.
#include "core/filelist/FileListModel.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

class TFileListKeeper : public QObject
{
    Q_OBJECT
public:
    static constexpr int SaveDelayMs = 500;

    // Lives as long as the model at most (its child).
    TFileListKeeper(TFileListModel &model, const QString &fileName);
    // Waits for a write in progress.
    ~TFileListKeeper() override;

    // Writes now, on this thread, when a change is waiting (closing the program). False when
    // the file could not be written.
    bool Flush();

signals:
    // A write has ended (ok: the file holds the list as it was then).
    void saved(bool ok);

private:
    void changed();
    void writeInBackground();

    TFileListModel &m_model;
    QString m_fileName;
    QTimer m_wait;
    QThreadPool m_writer;   // one thread: writes end in the order they began
    bool m_dirty = false;
};
