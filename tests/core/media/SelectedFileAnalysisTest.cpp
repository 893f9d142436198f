/*
 * Runs TSelectedFileAnalysis against a fake FFmpeg that adds a line to a log for every run, so
 * counting log lines shows whether a request started a new analysis or was served from what was
 * kept. Request returns nullptr when work has to be done, and the result arrives later through the
 * Analysed signal, which the fixture records in announced. Each test therefore waits on the event
 * loop before checking. The script and its environment variable must be in place before the first
 * request.
 */
#include "core/media/SelectedFileAnalysis.h"

#include "core/media/MediaTestUtil.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using mediatest::FakeMediaInfo;

namespace {

// The fake FFmpeg logs every call, then prints a short report on the input.
class SelectedFileAnalysisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mediatest::ensureApp();
        const QString script = fake.dir() + QStringLiteral("/ffmpeg.script");
        // The fake reads its script path from this variable, so it is set before any request.
        // TearDown removes it so a later test does not inherit it.
        qputenv("FAKE_FFMPEG_SCRIPT", script.toUtf8());
        log = fake.dir() + QStringLiteral("/ffmpeg.log");
        ASSERT_TRUE(testsupport::writeFile(script, testsupport::loggingProbeScript(log)));
        // Connected once per fixture, so announced lists every announcement in order, repeats
        // included; the first test expects the same file twice.
        QObject::connect(&analysis, &TSelectedFileAnalysis::Analysed,
                         [this](const QString &file, const TSharedAnalysis &) { announced << file; });
    }
    void TearDown() override { qunsetenv("FAKE_FFMPEG_SCRIPT"); }

    QString clip(const QString &name)
    {
        const QString file = fake.dir() + QLatin1Char('/') + name;
        // Every clip is the same 1000 filler bytes, so a clip's size never changes and the first
        // test alters only its time stamp.
        EXPECT_TRUE(testsupport::writeFile(file, QByteArray(1000, 'x')));
        return file;
    }
    // One logged call per run of the fake FFmpeg.
    int ffmpegCalls() const { return int(testsupport::loggedFFmpegCalls(log).size()); }
    // Runs the event loop until source's next announcement (at most 10 s).
    void waitForAnnouncement() { waitForAnnouncement(analysis); }
    // Static so a test can wait on another instance. If nothing is announced, the 10 s timer ends
    // the wait and the checks that follow fail instead of hanging.
    static void waitForAnnouncement(TSelectedFileAnalysis &source)
    {
        QEventLoop loop;
        const auto quit = QObject::connect(&source, &TSelectedFileAnalysis::Analysed, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(quit);
    }

    FakeMediaInfo fake;
    QString log;
    TSelectedFileAnalysis analysis{[] { return TProbeTools{testsupport::fakeFFmpegPath(), FakeMediaInfo::library()}; }};
    QStringList announced;
};

TEST_F(SelectedFileAnalysisTest, OneAnalysisPerFileUntilItChanges)
{
    const QString file = clip(QStringLiteral("a.avi"));
    // Nothing is kept yet: nullptr now, and the analysis arrives later after one FFmpeg run.
    EXPECT_EQ(analysis.Request(file), nullptr);
    waitForAnnouncement();
    ASSERT_EQ(announced, QStringList{file});
    EXPECT_EQ(ffmpegCalls(), 1);

    // Unchanged: answered at once, from what was kept.
    const TSharedAnalysis again = analysis.Request(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Compact.DurationStr, QStringLiteral("00:00:10.00"));
    EXPECT_EQ(again->Compact.NumberOfAudioStreams, 1);
    EXPECT_EQ(ffmpegCalls(), 1);

    // A new time stamp, the same size: analysed again.
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // Moving the modification time 60 s ahead with the size unchanged is enough to make the kept
    // analysis stale.
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    EXPECT_EQ(analysis.Request(file), nullptr);
    waitForAnnouncement();
    EXPECT_EQ(announced, QStringList({file, file}));
    EXPECT_EQ(ffmpegCalls(), 2);
}

TEST_F(SelectedFileAnalysisTest, ANewerRequestSupersedesAnOlderOne)
{
    const QString first = clip(QStringLiteral("first.avi"));
    const QString second = clip(QStringLiteral("second.avi"));
    analysis.Request(first);
    analysis.Request(second);   // while the first is still on the worker
    waitForAnnouncement();
    // Only the newer file is announced, yet both ran: two logged calls.
    EXPECT_EQ(announced, QStringList{second});
    EXPECT_EQ(ffmpegCalls(), 2);
    // The superseded analysis was still kept.
    EXPECT_NE(analysis.Request(first), nullptr);
    EXPECT_EQ(ffmpegCalls(), 2);
}

TEST_F(SelectedFileAnalysisTest, AKnownAnalysisServesOnlyWithFFmpegsReport)
{
    const QString file = clip(QStringLiteral("listed.avi"));
    TVideoFileInfo info;
    info.FileName = file;
    // The last argument says whether the stored analysis holds FFmpeg's report; only with it is
    // the stored copy returned as it is, without a run.
    const auto withReport = std::make_shared<const TStoredAnalysis>(StoreAnalysis(info, file, true));
    const auto mediaInfoOnly = std::make_shared<const TStoredAnalysis>(StoreAnalysis(info, file, false));
    EXPECT_EQ(analysis.Request(file, withReport), withReport);
    EXPECT_EQ(ffmpegCalls(), 0);

    const QString other = clip(QStringLiteral("quick.avi"));
    EXPECT_EQ(analysis.Request(other, mediaInfoOnly), nullptr);
    waitForAnnouncement();
    EXPECT_EQ(announced, QStringList{other});
    EXPECT_EQ(ffmpegCalls(), 1);
}

TEST_F(SelectedFileAnalysisTest, WithoutFFmpegNothingIsKept)
{
    // A tool set whose FFmpeg path does not exist; announced is not checked here, only that no
    // result is kept between requests.
    TSelectedFileAnalysis noFFmpeg{[this] { return TProbeTools{fake.dir() + QStringLiteral("/no-ffmpeg"), {}}; }};
    const QString file = clip(QStringLiteral("a.avi"));
    EXPECT_EQ(noFFmpeg.Request(file), nullptr);
    waitForAnnouncement(noFFmpeg);
    EXPECT_EQ(noFFmpeg.Request(file), nullptr);   // asked again once FFmpeg may be there
    waitForAnnouncement(noFFmpeg);
}

TEST_F(SelectedFileAnalysisTest, OnlyTheLastFewFilesAreKept)
{
    QStringList files;
    // KeptFiles + 1 clips, each analysed to the end before the next one, so the first clip is the
    // oldest once the store is full.
    for (int i = 0; i <= TSelectedFileAnalysis::KeptFiles; ++i) {
        files << clip(QStringLiteral("clip%1.avi").arg(i));
        analysis.Request(files.last());
        waitForAnnouncement();
    }
    ASSERT_EQ(ffmpegCalls(), files.size());
    EXPECT_NE(analysis.Request(files.last()), nullptr);
    EXPECT_NE(analysis.Request(files[1]), nullptr);
    EXPECT_EQ(analysis.Request(files[0]), nullptr);   // the oldest made room
    waitForAnnouncement();
    // Analysing the evicted clip again costs exactly one more run.
    EXPECT_EQ(ffmpegCalls(), files.size() + 1);
}

}   // namespace
