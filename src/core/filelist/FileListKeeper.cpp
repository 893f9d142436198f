/*
 * Keeps the list's state file in step with the model. Every structural or data change of the model
 * marks the state dirty and starts a single-shot timer. When the timer fires, the rows are
 * snapshotted on the model's thread and written on a one-thread pool. Flush stops any pending
 * timer, waits for writes in flight and then writes synchronously if anything is still unsaved.
 */
#include "core/filelist/FileListKeeper.h"

#include "core/app/Background.h"
#include "core/app/TextFile.h"
#include "core/filelist/FileListState.h"

#include <QDir>
#include <QFileInfo>

TFileListKeeper::TFileListKeeper(TFileListModel &model, const QString &fileName)
    : QObject(&model), m_model(model), m_fileName(fileName)
{
    // One writer thread, so background writes run in the order they were started, and a later
    // snapshot cannot be overwritten by an earlier one.
    m_writer.setMaxThreadCount(1);
    m_wait.setSingleShot(true);
    m_wait.setInterval(SaveDelayMs);
    connect(&m_wait, &QTimer::timeout, this, &TFileListKeeper::writeInBackground);
    const auto change = [this] { changed(); };
    connect(&model, &QAbstractItemModel::rowsInserted, this, change);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, change);
    connect(&model, &QAbstractItemModel::rowsMoved, this, change);
    connect(&model, &QAbstractItemModel::modelReset, this, change);
    connect(&model, &QAbstractItemModel::layoutChanged, this, change);
    connect(&model, &QAbstractItemModel::dataChanged, this, change);
}

TFileListKeeper::~TFileListKeeper()
{
    // Waits so that no write outlives the keeper, since the result callback uses this.
    m_writer.waitForDone();
}

void TFileListKeeper::changed()
{
    // A burst of changes is written once, SaveDelayMs after its first change.
    m_dirty = true;
    if (!m_wait.isActive())
        m_wait.start();
}

namespace {

bool writeState(const QString &fileName, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    return WriteBytesAtomic(fileName, bytes);
}

}   // namespace

void TFileListKeeper::writeInBackground()
{
    // Cleared before the snapshot, so a change arriving after this point marks the state dirty
    // again and starts a new timer. SavedRows runs here on the calling thread; only the
    // serialising and the write run in the background.
    m_dirty = false;
    RunInBackground(
        this,
        [fileName = m_fileName, rows = SavedRows(m_model)] { return writeState(fileName, FileListStateBytes(rows)); },
        [this](bool ok) { emit saved(ok); }, &m_writer);
}

bool TFileListKeeper::Flush()
{
    m_wait.stop();
    // A background write still running is finished first, so the synchronous write below lands
    // last.
    m_writer.waitForDone();
    if (!m_dirty)
        return true;
    m_dirty = false;
    const bool ok = writeState(m_fileName, FileListStateBytes(m_model));
    emit saved(ok);
    return ok;
}
