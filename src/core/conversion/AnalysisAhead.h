#pragma once
// Analyses of the rows to come, made on a worker thread while earlier rows encode: FFmpeg's
// start-up and MediaInfo's parsing then overlap the encoding instead of delaying the next
// file, and the main thread never waits for one. One worker, so rows are analysed in the order
// they were asked for.
#include "core/media/VideoFileInfo.h"

#include <QFuture>
#include <QHash>
#include <QString>
#include <QThreadPool>

struct TAnalysisRequest {
    QString FileName;
    QString FFmpeg;
    QString LibraryPath;
    bool NeedStreamNumbers = false;
};

class TAnalysisAhead
{
public:
    TAnalysisAhead();
    // Drops the analyses not yet begun and waits for the one in progress.
    ~TAnalysisAhead();
    TAnalysisAhead(const TAnalysisAhead &) = delete;
    TAnalysisAhead &operator=(const TAnalysisAhead &) = delete;

    // Starts analysing the file of key on the worker, unless it was asked for already.
    void Request(int key, const TAnalysisRequest &request);
    bool Requested(int key) const { return m_pending.contains(key); }
    // The analysis of key as it will come from the worker (asked for now if it never was); its
    // result raises the error that ended a failed analysis (FFmpeg could not be started).
    QFuture<TVideoFileInfo> Take(int key, const TAnalysisRequest &request);
    // Forgets the analyses not yet begun.
    void Cancel();

private:
    QThreadPool m_pool;
    QHash<int, QFuture<TVideoFileInfo>> m_pending;
};
