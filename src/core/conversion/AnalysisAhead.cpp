#include "core/conversion/AnalysisAhead.h"

#include "core/media/ConversionAnalysis.h"

#include <QPromise>
#include <memory>

namespace {

TVideoFileInfo analyse(const TAnalysisRequest &request)
{
    TVideoFileInfo info;
    AnalyseForConversion(info, request.FileName, request.FFmpeg, request.LibraryPath, request.NeedStreamNumbers);
    return info;
}

}   // namespace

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
            // Raised again where the result is taken, where the error can be handled.
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
}

QFuture<TVideoFileInfo> TAnalysisAhead::Take(int key, const TAnalysisRequest &request)
{
    Request(key, request);
    return m_pending.take(key);
}

void TAnalysisAhead::Cancel()
{
    m_pool.clear();
}
