#include "core/media/SelectedFileAnalysis.h"

#include "core/app/AppParams.h"
#include "core/app/Background.h"
#include "core/app/ToolLocator.h"
#include "core/media/FFmpegProbe.h"

#include <QFileInfo>

TSelectedFileAnalysis::TSelectedFileAnalysis(std::function<TProbeTools()> tools, QObject *parent)
    : QObject(parent), m_tools(std::move(tools))
{
    if (!m_tools)
        m_tools = [] { return TProbeTools{GetFFmpegExe(AppParams), AppParams.MediaInfoDll}; };
}

TSelectedFileAnalysis::~TSelectedFileAnalysis()
{
    // Nothing of a half-made analysis outlives its owner (tests remove the tools after it).
    m_work.waitForFinished();
}

TSharedAnalysis TSelectedFileAnalysis::Request(const QString &fileName, const TSharedAnalysis &known)
{
    m_wanted = fileName;
    m_wantedKnown.reset();
    if (fileName.isEmpty())
        return {};
    if (TSharedAnalysis analysis = Kept(fileName))
        return analysis;
    // Every consumer asks for stream numbers or the stream lines, which only FFmpeg's report gives.
    if (known && StoredAnalysisFits(*known, fileName, true)) {
        if (known->WithMediaInfoText) {
            keep(fileName, known);
            return known;
        }
        // A row keeps no text report: it is read for the file information window and
        // announced, while everything else can use the row's analysis at once.
        m_wantedKnown = known;
    }
    if (m_running.isEmpty())
        start(fileName, m_wantedKnown);
    return m_wantedKnown;
}

TSharedAnalysis TSelectedFileAnalysis::Kept(const QString &fileName)
{
    for (int i = 0; i < m_kept.size(); ++i) {
        if (m_kept[i].first != fileName)
            continue;
        const TSharedAnalysis analysis = m_kept.takeAt(i).second;
        if (!StoredAnalysisFits(*analysis, fileName, true))
            return {};
        m_kept.prepend({fileName, analysis});
        return analysis;
    }
    return {};
}

void TSelectedFileAnalysis::keep(const QString &fileName, const TSharedAnalysis &analysis)
{
    m_kept.removeIf([&](const auto &entry) { return entry.first == fileName; });
    m_kept.prepend({fileName, analysis});
    while (m_kept.size() > KeptFiles)
        m_kept.removeLast();
}

void TSelectedFileAnalysis::start(const QString &fileName, const TSharedAnalysis &known)
{
    m_running = fileName;
    const TProbeTools tools = m_tools();
    m_work = StartInBackground(nullptr, [fileName, known, tools]() -> TSharedAnalysis {
        if (known) {
            TStoredAnalysis withText = *known;
            withText.MediaInfoText = MediaInfoText(fileName, tools.LibraryPath);
            withText.WithMediaInfoText = true;
            return std::make_shared<const TStoredAnalysis>(std::move(withText));
        }
        TVideoFileInfo info;
        ProbeVideoFile(info, fileName, tools.FFmpeg, tools.LibraryPath);
        // Without FFmpeg only the name and size are known: not kept as a full analysis.
        const bool withReport = QFileInfo(tools.FFmpeg).isFile();
        return std::make_shared<const TStoredAnalysis>(StoreAnalysis(info, fileName, withReport, true));
    });
    WhenFinished(this, m_work, [this, fileName](const TSharedAnalysis &analysis) { finished(fileName, analysis); });
}

void TSelectedFileAnalysis::finished(const QString &fileName, const TSharedAnalysis &analysis)
{
    m_running.clear();
    keep(fileName, analysis);
    if (fileName == m_wanted)
        emit Analysed(fileName, analysis);
    else if (!m_wanted.isEmpty() && !Kept(m_wanted))
        start(m_wanted, m_wantedKnown);   // asked for while the worker was busy
}
