#include "core/filelist/IntakePool.h"

#include <QThread>
#include <QTimer>
#include <optional>

TIntakePool::TIntakePool(TFileListModel &model, QObject *parent) : QObject(parent ? parent : &model), m_model(model)
{
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        ++m_generation;
        m_analysing.clear();
    });
}

TIntakePool::~TIntakePool()
{
    ++m_generation;
    m_workers.Clear();
    m_workers.WaitForDone();
}

void TIntakePool::Add(const QStringList &names, const TAnalysisTools &tools, const QStringList &treeRoots)
{
    TBatch batch{names, tools, treeRoots};
    batch.Tools.Pool = this;
    m_batches << batch;
    if (!m_sliceDue)
        addSlice();
}

void TIntakePool::AddFound(std::function<TFoundNames()> find, const TAnalysisTools &tools,
                           std::function<void(const TFoundNames &)> found)
{
    TBatch batch{{}, tools, {}};
    batch.Tools.Pool = this;
    batch.Finding = ++m_lastSearch;
    m_batches << batch;
    // Above the analyses: an add waits for nothing but its own search.
    m_workers.Start(
        [this, search = batch.Finding, find = std::move(find), found = std::move(found)] {
            const TFoundNames names = find();
            // The destructor waits for this task, and a deleted object's queued calls are dropped.
            QMetaObject::invokeMethod(
                this, [this, search, names, found] { foundNames(search, names, found); }, Qt::QueuedConnection);
        },
        QString(), 1);
}

void TIntakePool::foundNames(quint64 search, const TFoundNames &names,
                             const std::function<void(const TFoundNames &)> &found)
{
    for (TBatch &b : m_batches) {
        if (b.Finding != search)
            continue;
        b.Names = names.Names;
        b.TreeRoots = names.TreeRoots;
        b.Finding = 0;
        break;
    }
    if (found)
        found(names);
    if (!m_sliceDue)
        addSlice();
}

void TIntakePool::addSlice()
{
    m_sliceDue = true;   // also while this slice runs: an Add from a receiver only queues
    // Half the tick of a long add: a busy machine may stop the thread for the other half.
    TTickPacer pacer(IntakeTickMs / 2);
    while (!m_batches.isEmpty()) {
        TBatch &b = m_batches.first();
        if (b.Finding != 0) {   // its search lands later and goes on from there
            m_sliceDue = false;
            return;
        }
        if (b.Next == b.Names.size()) {
            m_batches.removeFirst();
            continue;
        }
        if (pacer.Due()) {
            QTimer::singleShot(0, this, &TIntakePool::addSlice);
            return;
        }
        const qsizetype at = b.Next++;
        const QString name = b.Names[at];
        emit fileAdded(name, AddToList(m_model, name, true, b.Tools, b.TreeRoots.value(at)));
    }
    m_sliceDue = false;
    emit addsDone();
    if (Settled())
        emit settled();
}

void TIntakePool::Analyse(quint64 rowId, const QString &fullName, const TAnalysisTools &tools)
{
    if (m_pending == 0) {
        m_mediaInfo = tools.MediaInfoDll ? tools.MediaInfoDll() : QString();
        m_ffmpeg = tools.Depth == faFull && tools.FFmpegExe ? tools.FFmpegExe() : QString();
    }
    ++m_pending;
    m_analysing.insert(rowId);
    const int generation = m_generation;
    const TFileAnalysis depth = tools.Depth;
    m_workers.Start(
        [this, rowId, generation, fullName, depth, lib = m_mediaInfo, ffmpeg = m_ffmpeg] {
            TIntakeAnalysis analysis;
            if (generation == m_generation)
                analysis = AnalyseAtIntake(fullName, depth, lib, [ffmpeg] { return ffmpeg; });
            land({rowId, generation, fullName, std::move(analysis), {}, {}});
        },
        depth != faNone ? m_mediaInfo : QString());
}

void TIntakePool::SetThumbnails(std::shared_ptr<TThumbnailCache> cache, std::function<QString()> ffmpeg)
{
    m_thumbs = std::move(cache);
    m_thumbsFFmpeg = std::move(ffmpeg);
    // Rows listed before get theirs too; one with its picture, or the reason for none, is done,
    // and one still being analysed gets its picture when its duration has landed.
    for (int row = 0; m_thumbs && row < m_model.rowCount(); ++row) {
        const TFileRow &r = m_model.Row(row);
        if (r.Picture.isEmpty() && r.PictureProblem.isEmpty() && !m_analysing.contains(r.Id))
            Thumbnail(r.Id, m_model.GetNgFullFileName(row), qint64(r.Num[colDuration]));
    }
}

void TIntakePool::Thumbnail(quint64 rowId, const QString &fullName, qint64 durationMs)
{
    if (!m_thumbs)
        return;
    ++m_thumbsPending;
    const int generation = m_generation;
    // Below the analyses: a row's details matter more than its picture.
    m_workers.Start(
        [this, rowId, generation, fullName, durationMs, cache = m_thumbs, ffmpeg = m_thumbsFFmpeg()] {
            QString picture, problem;
            if (generation == m_generation)
                picture = cache->Get(ffmpeg, fullName, durationMs, &problem);
            land({rowId, generation, fullName, std::nullopt, picture, problem});
        },
        QString(), -1);
}

void TIntakePool::land(TLanded landed)
{
    const QMutexLocker lock(&m_landedLock);
    m_landed.append(std::move(landed));
    if (m_drainDue)
        return;
    m_drainDue = true;
    // The destructor waits for the task calling this, and a deleted object's queued calls are dropped.
    QMetaObject::invokeMethod(this, &TIntakePool::drain, Qt::QueuedConnection);
}

void TIntakePool::drain()
{
    TTickPacer pacer(IntakeTickMs / 4);
    for (;;) {
        TLanded landed;
        {
            const QMutexLocker lock(&m_landedLock);
            if (m_landed.isEmpty()) {
                m_drainDue = false;
                break;
            }
            if (pacer.Due()) {
                QTimer::singleShot(0, this, &TIntakePool::drain);
                return;
            }
            landed = m_landed.takeFirst();
        }
        const int row = landed.Generation == m_generation ? m_model.RowOfId(landed.RowId) : -1;
        if (!landed.Analysis) {
            if (row >= 0) {
                m_model.UpdateRow(row, [&landed](TFileRow &r) {
                    r.Picture = landed.Picture;
                    r.PictureProblem = landed.PictureProblem;
                });
            }
            if (--m_thumbsPending == 0)
                emit thumbnailsDone();
            continue;
        }
        --m_pending;
        m_analysing.remove(landed.RowId);
        m_analysisLanded = true;
        if (row >= 0) {
            m_model.UpdateRow(row, [&landed](TFileRow &r) { ApplyIntakeAnalysis(r, *landed.Analysis); });
            Thumbnail(landed.RowId, landed.FullName, qint64(m_model.Row(row).Num[colDuration]));
        }
    }
    // Thumbnails landing alone tell nothing about the analyses.
    if (!m_analysisLanded || m_pending > 0)
        return;
    m_analysisLanded = false;
    emit idle();
    if (Settled())
        emit settled();
}
