#pragma once
// The analysis of the file selected in the list, made once for everything that shows it (the
// audio track list, the command-line preview, the file information window). It runs on a
// worker thread, so the selection never waits for FFmpeg, and the last few files' analyses are
// kept while their size and time stamp stay the same (the rule the conversion run reuses a
// row's analysis by).
#include "core/media/ConversionAnalysis.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

using TSharedAnalysis = std::shared_ptr<const TStoredAnalysis>;

// The programs an analysis runs with, read on the requesting thread.
struct TProbeTools {
    QString FFmpeg;
    QString LibraryPath;
};

class TSelectedFileAnalysis : public QObject
{
    Q_OBJECT
public:
    // Analyses kept, the most recently used first.
    static constexpr int KeptFiles = 8;

    // tools: by default the located FFmpeg and AppParams.MediaInfoDll.
    explicit TSelectedFileAnalysis(std::function<TProbeTools()> tools = {}, QObject *parent = nullptr);
    // Waits for the analysis in progress; its result is not announced.
    ~TSelectedFileAnalysis() override;

    // Makes fileName the file asked for. Returns its analysis at once when one is kept, or
    // known is one (e.g. the file list's), that still describes the file; otherwise it is
    // analysed and Analysed follows, unless another file is asked for first. A known analysis
    // without the library's text report is returned and announced again with the text once
    // read. An empty name only forgets the file asked for.
    TSharedAnalysis Request(const QString &fileName, const TSharedAnalysis &known = {});
    // The analysis kept for fileName while it still describes the file; nothing is started.
    TSharedAnalysis Kept(const QString &fileName);

signals:
    // The analysis of the file asked for last (never one asked for before it).
    void Analysed(const QString &fileName, const TSharedAnalysis &analysis);

private:
    void keep(const QString &fileName, const TSharedAnalysis &analysis);
    // known: only the text report is read and added to it.
    void start(const QString &fileName, const TSharedAnalysis &known);
    void finished(const QString &fileName, const TSharedAnalysis &analysis);

    std::function<TProbeTools()> m_tools;
    QString m_wanted;                // asked for last
    TSharedAnalysis m_wantedKnown;   // its row's analysis, waiting for the text report
    QString m_running;               // on a worker now; one at a time, so a newer selection never races it
    QFuture<TSharedAnalysis> m_work;
    QList<std::pair<QString, TSharedAnalysis>> m_kept;
};
