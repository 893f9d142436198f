#pragma once
// How files enter the list without holding up its thread: long adds go in slices with the
// event loop running between them, and the files are analysed on worker threads, one per core,
// so adding files never waits for MediaInfo or FFmpeg. Each result is handed back on the list's thread to the row it
// was asked for, found by the row's identity: a row removed meanwhile gets nothing, and no
// result lands on another row.
#include "core/filelist/AnalysisWorkers.h"
#include "core/filelist/FileIntake.h"
#include "core/filelist/FoundNames.h"
#include "core/filelist/IntakeAnalysis.h"
#include "core/media/ThumbnailCache.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class TIntakePool : public QObject, public TRowAnalyser
{
    Q_OBJECT
public:
    // Lives as long as the model at most (its child by default).
    explicit TIntakePool(TFileListModel &model, QObject *parent = nullptr);
    // Drops the analyses not started and waits for those running; their results are dropped.
    ~TIntakePool() override;

    // Adds the names in order (AddToList, checked, analysed here when tools has a depth), after
    // any add still going: as many as fit in IntakeTickMs / 2 at once, the rest in later turns of
    // the event loop. Each name's answer goes to fileAdded; addsDone follows the last one.
    // treeRoots, by name (or none): the folder each name's tree was added from, empty for a file
    // added alone.
    void Add(const QStringList &names, const TAnalysisTools &tools, const QStringList &treeRoots = {});
    // Adds what find returns, as Add does, in turn with the other adds: find runs on a worker
    // first (a folder walk, the sort of thousands of dropped names), ahead of any analysis
    // waiting there; found runs on this thread with its answer before the names are added.
    void AddFound(std::function<TFoundNames()> find, const TAnalysisTools &tools,
                  std::function<void(const TFoundNames &)> found = {});
    bool Adding() const { return !m_batches.isEmpty(); }

    // Queues the analysis of the row with this identity. The tools are asked on this thread,
    // once while nothing is queued (the workers never read the settings).
    void Analyse(quint64 rowId, const QString &fullName, const TAnalysisTools &tools) override;
    // With a cache, each row gets its thumbnail after its analysis (or at once without one),
    // made with the FFmpeg ffmpeg() names, behind the analyses, and the rows already listed
    // without one get theirs now; without a cache, none.
    void SetThumbnails(std::shared_ptr<TThumbnailCache> cache, std::function<QString()> ffmpeg);
    bool MakesThumbnails() const { return m_thumbs != nullptr; }
    // Queues the thumbnail of the row with this identity (durationMs 0 or less: unknown).
    void Thumbnail(quint64 rowId, const QString &fullName, qint64 durationMs) override;
    int ThumbnailsPending() const { return m_thumbsPending; }

    // Analyses queued or running whose results have not landed yet.
    int Pending() const { return m_pending; }
    // Nothing is being added or analysed.
    bool Settled() const { return !Adding() && m_pending == 0; }

signals:
    void fileAdded(const QString &name, TAddResult result);
    // The last name given to Add has been added or refused.
    void addsDone();
    // The last queued analysis has landed.
    void idle();
    // Settled() has become true.
    void settled();
    // The last queued thumbnail has landed.
    void thumbnailsDone();

private:
    struct TBatch {
        QStringList Names;
        TAnalysisTools Tools;
        QStringList TreeRoots;
        qsizetype Next = 0;
        quint64 Finding = 0;   // the names are still being found by this search
    };
    void addSlice();
    void foundNames(quint64 search, const TFoundNames &names, const std::function<void(const TFoundNames &)> &found);
    struct TLanded {
        quint64 RowId;
        int Generation;
        QString FullName;
        std::optional<TIntakeAnalysis> Analysis;   // none: a thumbnail
        QString Picture, PictureProblem;
    };
    void land(TLanded landed);
    // Hands landed results to the list, a slice at a time, so that a burst of them never
    // holds the event loop.
    void drain();

    TFileListModel &m_model;
    TAnalysisWorkers m_workers;
    QList<TBatch> m_batches;
    bool m_sliceDue = false;
    quint64 m_lastSearch = 0;
    int m_pending = 0;
    QSet<quint64> m_analysing;          // rows whose analysis has not landed: their picture follows it
    std::atomic<int> m_generation{0};   // moves on when the list is cleared: older work is dropped
    QString m_mediaInfo, m_ffmpeg;
    std::shared_ptr<TThumbnailCache> m_thumbs;
    std::function<QString()> m_thumbsFFmpeg;
    int m_thumbsPending = 0;
    bool m_analysisLanded = false;
    QMutex m_landedLock;   // guards the two below, shared with the workers
    QList<TLanded> m_landed;
    bool m_drainDue = false;
};
