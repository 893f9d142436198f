#pragma once
// The threads files are analysed on, one per core: the file list's intake and the command
// line's probe and info share them. The MediaInfo library lets one analysis at a time run in a
// copy of it, so each analysis takes a copy of its own while it runs.
#include <QList>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <functional>

class TAnalysisWorkers
{
public:
    // threads 0: one per core the program may run on.
    explicit TAnalysisWorkers(int threads = 0);
    // Drops the work not started and waits for the work running.
    ~TAnalysisWorkers();
    TAnalysisWorkers(const TAnalysisWorkers &) = delete;
    TAnalysisWorkers &operator=(const TAnalysisWorkers &) = delete;

    // Runs work on a worker, with a copy of the MediaInfo library at mediaInfoLib of its own
    // when that library can be loaded, which is tried on the calling thread (empty: none).
    // Higher priorities start first.
    void Start(std::function<void()> work, const QString &mediaInfoLib, int priority = 0);
    void Clear() { m_pool.clear(); }
    void WaitForDone() { m_pool.waitForDone(); }
    int Threads() const { return m_pool.maxThreadCount(); }

private:
    QThreadPool m_pool;
};

// Runs analyse(file) for every file on workers of its own and returns the results in the
// files' order, once all are done.
template <typename Result>
QList<Result> AnalyseInOrder(const QStringList &files, const QString &mediaInfoLib,
                             const std::function<Result(const QString &)> &analyse, int threads = 0)
{
    QList<Result> results(files.size());
    TAnalysisWorkers workers(threads);
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Each task writes its own element of a list that keeps its size meanwhile.
        Result *slot = &results[i];
        workers.Start([slot, &analyse, file = files[i]] { *slot = analyse(file); }, mediaInfoLib);
    }
    workers.WaitForDone();
    return results;
}
