#include "core/conversion/AnalysisAhead.h"

#include "core/media/ConversionAnalysis.h"

#include <QPromise>
#include <memory>

namespace {

TVideoFileInfo analyse(const TAnalysisRequest &request)
{
    TVideoFileInfo info;
    AnalyseForConversion(info, request.FileName, request.FFmpeg, request.LibraryPath,
                         request.NeedStreamNumbers);
    return info;
}

} // namespace

TAnalysisAhead::TAnalysisAhead()
{
    m_pool.setMaxThreadCount(1);
}

TAnalysisAhead::~TAnalysisAhead()
{
    Cancel();
    m_pool.waitForDone();
}

void TAnalysisAhead::Request(int key, const TAnalysisRequest &request)
{
    if (m_pending.contains(key))
        return;
    // A task dropped before it ran releases its promise, which cancels the future.
    auto promise = std::make_shared<QPromise<TVideoFileInfo>>();
    m_pending.insert(key, promise->future());
    m_pool.start([promise, request] {
        promise->start();
        try {
            promise->addResult(analyse(request));
        } catch (...) {
            // Without a result, Take analyses again where the error can be handled.
        }
        promise->finish();
    });
}

TVideoFileInfo TAnalysisAhead::Take(int key, const TAnalysisRequest &request)
{
    QFuture<TVideoFileInfo> future = m_pending.take(key);
    if (future.isValid()) {
        future.waitForFinished();
        if (future.resultCount() > 0)
            return future.result();
    }
    return analyse(request);
}

void TAnalysisAhead::Cancel()
{
    m_pool.clear();
}
