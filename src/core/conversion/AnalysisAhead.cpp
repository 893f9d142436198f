#include "core/conversion/AnalysisAhead.h"

#include "core/app/Background.h"
#include "core/media/ConversionAnalysis.h"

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
    // A failed analysis raises its error where the result is taken, where it can be handled;
    // one dropped by Cancel is a cancelled future.
    m_pending.insert(key, StartInBackground(&m_pool, [request] { return analyse(request); }));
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
