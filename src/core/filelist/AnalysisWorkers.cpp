#include "core/filelist/AnalysisWorkers.h"

#include "core/media/MediaInfoDll.h"

#include <QThread>
#include <optional>

TAnalysisWorkers::TAnalysisWorkers(int threads)
{
    m_pool.setMaxThreadCount(threads > 0 ? threads : QThread::idealThreadCount());
}

TAnalysisWorkers::~TAnalysisWorkers()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void TAnalysisWorkers::Start(std::function<void()> work, const QString &mediaInfoLib, int priority)
{
    // Loaded here, on the caller's thread: a library that cannot be used is named there, once.
    const bool ownCopy = !mediaInfoLib.isEmpty() && LoadMediaInfoLibrary(mediaInfoLib);
    m_pool.start(
        [work = std::move(work), ownCopy] {
            std::optional<TMediaInfoThreadCopy> own;   // workers analyse side by side
            if (ownCopy)
                own.emplace();
            work();
        },
        priority);
}
