// The intake pool: analyses land on their own rows whatever happens to the list meanwhile, and
// a file that cannot be used is marked as it enters.
#include "core/filelist/IntakePool.h"

#include "core/media/MediaTestUtil.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <clocale>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TAnalysisTools quickTools(TIntakePool *pool)
{
    TAnalysisTools t;
    t.Depth = faQuick;
    t.MediaInfoDll = [] { return testsupport::realMediaInfoLibrary(); };
    t.Pool = pool;
    return t;
}

// Runs the event loop until the pool has nothing left (at most 60 s).
void waitForIdle(TIntakePool &pool)
{
    if (pool.Pending() == 0)
        return;
    QEventLoop loop;
    QObject::connect(&pool, &TIntakePool::idle, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

class IntakePoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mediatest::ensureApp();
        if (testsupport::realFFmpeg().isEmpty() || testsupport::realMediaInfoLibrary().isEmpty())
            GTEST_SKIP() << "needs FFmpeg and MediaInfo";
    }
    QTemporaryDir dir;
};

}   // namespace

TEST_F(IntakePoolTest, ResultsFindTheirRowsAfterSortingAndRemoval)
{
    // Three lengths, so that a result on the wrong row shows in its duration.
    QStringList names;
    for (int s = 1; s <= 3; ++s) {
        names << dir.filePath(QStringLiteral("c%1.3gp").arg(s));
        ASSERT_TRUE(testsupport::make3gpClip(names.last(), s));
    }
    for (int copy = 0; copy < 5; ++copy)
        for (int s = 1; s <= 3; ++s) {
            names << dir.filePath(QStringLiteral("c%1_%2.3gp").arg(s).arg(copy));
            ASSERT_TRUE(QFile::copy(names[s - 1], names.last()));
        }
    TFileListModel model;
    auto *pool = new TIntakePool(model);
    for (const QString &n : names)
        ASSERT_EQ(AddToList(model, n, true, quickTools(pool)), TAddResult::Added);
    model.sort(colFileName, Qt::DescendingOrder);
    model.RemoveRowsAt({0, 4, 7});
    waitForIdle(*pool);

    ASSERT_EQ(model.rowCount(), int(names.size()) - 3);
    for (int i = 0; i < model.rowCount(); ++i) {
        const QString file = model.GetNgShortFileName(i);
        const int seconds = file.mid(1, 1).toInt();
        EXPECT_NEAR(model.Row(i).Num[colDuration], seconds * 1000, 200) << file.toStdString();
        EXPECT_TRUE(model.Row(i).Analysis) << file.toStdString();
    }
}

TEST_F(IntakePoolTest, ClosingWithAnalysesRunningIsSafe)
{
    const QString first = dir.filePath(QStringLiteral("a.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(first, 1));
    auto model = std::make_unique<TFileListModel>();
    auto *pool = new TIntakePool(*model);
    for (int i = 0; i < 40; ++i) {
        const QString n = dir.filePath(QStringLiteral("a%1.3gp").arg(i));
        ASSERT_TRUE(QFile::copy(first, n));
        AddToList(*model, n, true, quickTools(pool));
    }
    model->Clear();   // what was queued is dropped
    AddToList(*model, first, true, quickTools(pool));
    waitForIdle(*pool);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_NEAR(model->Row(0).Num[colDuration], 1000, 200);
    for (int i = 0; i < 40; ++i)
        AddToList(*model, dir.filePath(QStringLiteral("a%1.3gp").arg(i)), true, quickTools(pool));
    model.reset();   // waits for the analyses running; their results go nowhere
    QCoreApplication::processEvents();
}

TEST_F(IntakePoolTest, UnusableFilesAreMarkedAndUnchecked)
{
    const QString unreadable = dir.filePath(QStringLiteral("locked.3gp"));
    if (geteuid() == 0) {
        // Root reads any file: a file that fails on its first read stands in.
        ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), unreadable));
    } else {
        ASSERT_TRUE(testsupport::writeFile(unreadable, "x"));
        ASSERT_TRUE(QFile::setPermissions(unreadable, {}));
    }
    // A clip cut short loses its index at the end: damaged, not "not a video".
    const QString whole = dir.filePath(QStringLiteral("whole.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(whole, 2));
    const QByteArray clipBytes = testsupport::readFile(whole);
    ASSERT_TRUE(QFile::remove(whole));
    const struct {
        QString name;
        QByteArray bytes;
        const char *status;
    } cases[] = {
        {unreadable, {}, "Cannot read: "},
        {dir.filePath(QStringLiteral("text.mp4")), "not a video at all\n", "Not a video (text file)"},
        {dir.filePath(QStringLiteral("empty.3gp")), "", "Not a video"},
        {dir.filePath(QStringLiteral("cut.3gp")), clipBytes.left(clipBytes.size() * 3 / 10), "Damaged: "},
    };
    TFileListModel model;
    TIntakePool &pool = *new TIntakePool(model);
    for (const auto &c : cases) {
        if (c.name != unreadable)
            ASSERT_TRUE(testsupport::writeFile(c.name, c.bytes));
        ASSERT_EQ(AddToList(model, c.name, true, quickTools(&pool)), TAddResult::Added) << c.status;
    }
    const QString clip = dir.filePath(QStringLiteral("fine.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(clip, 1));
    AddToList(model, clip, true, quickTools(&pool));
    EXPECT_EQ(model.GetNgCheckedCount(), int(std::size(cases)) + 1);   // until the analyses land
    waitForIdle(pool);

    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString status = model.Row(i).Text[colStatus];
        EXPECT_TRUE(status.startsWith(QLatin1String(cases[i].status))) << status.toStdString();
        EXPECT_FALSE(model.IsChecked(i)) << cases[i].status;
        EXPECT_EQ(model.data(model.index(i, colStatus), Qt::ToolTipRole).toString(), status);
        EXPECT_TRUE(model.data(model.index(i, colStatus), TFileListModel::StatusColorRole).isValid());
    }
    EXPECT_GT(model.Row(0).Text[colStatus].size(), QStringLiteral("Cannot read: ").size());
    EXPECT_EQ(model.Row(2).Text[colStatus], "Not a video");   // nothing to tell by
    EXPECT_EQ(model.Row(4).Text[colStatus], "Ready");
    EXPECT_TRUE(model.IsChecked(4));
    EXPECT_EQ(model.GetNgCheckedCount(), 1);
}

// Runs the event loop until the pool's thumbnails have landed (at most 60 s).
void waitForThumbnails(TIntakePool &pool)
{
    if (pool.ThumbnailsPending() == 0)
        return;
    QEventLoop loop;
    QObject::connect(&pool, &TIntakePool::thumbnailsDone, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Every row gets its picture after its analysis, or its reason; a removed row gets nothing;
// without a cache nothing is made, and the analyses are told done as before.
TEST_F(IntakePoolTest, ThumbnailsLandOnTheirRowsOrTellWhyNot)
{
    const QString clip = dir.filePath(QStringLiteral("VID_1.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(clip, 3));
    const QString other = dir.filePath(QStringLiteral("VID_2.3gp"));
    ASSERT_TRUE(QFile::copy(clip, other));
    const QString text = dir.filePath(QStringLiteral("notes.3gp"));
    ASSERT_TRUE(testsupport::writeFile(text, "not a clip"));

    for (const TFileAnalysis depth : {faQuick, faNone}) {
        SCOPED_TRACE(int(depth));
        TFileListModel model;
        auto *pool = new TIntakePool(model);
        auto cache = std::make_shared<TThumbnailCache>(dir.filePath(QStringLiteral("thumbs%1").arg(int(depth))));
        pool->SetThumbnails(cache, [] { return testsupport::realFFmpeg(); });
        TAnalysisTools tools = quickTools(pool);
        tools.Depth = depth;
        int idles = 0;
        QObject::connect(pool, &TIntakePool::idle, [&idles] { ++idles; });
        for (const QString &n : {clip, other, text})
            ASSERT_EQ(AddToList(model, n, true, tools), TAddResult::Added);
        model.RemoveRowsAt({1});
        waitForIdle(*pool);
        waitForThumbnails(*pool);

        ASSERT_EQ(model.rowCount(), 2);
        EXPECT_EQ(model.Row(0).Picture, cache->Find(clip));
        EXPECT_FALSE(model.Row(0).Picture.isEmpty());
        EXPECT_EQ(model.index(0, colIcon).data(TFileListModel::PictureRole).toString(), model.Row(0).Picture);
        EXPECT_EQ(model.Row(1).Picture, QString());
        EXPECT_EQ(model.index(1, colIcon).data(Qt::ToolTipRole).toString(), QStringLiteral("Not a video"));
        EXPECT_EQ(idles, depth == faNone ? 0 : 1);
    }

    TFileListModel model;
    auto *pool = new TIntakePool(model);
    ASSERT_EQ(AddToList(model, clip, true, quickTools(pool)), TAddResult::Added);
    waitForIdle(*pool);
    EXPECT_EQ(pool->ThumbnailsPending(), 0);
    EXPECT_EQ(model.Row(0).Picture, QString());
}

// Pictures switched on later: the rows already listed get theirs, a row that has one keeps it.
TEST_F(IntakePoolTest, ThumbnailsSwitchedOnReachTheRowsListed)
{
    const QString clip = dir.filePath(QStringLiteral("VID_1.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(clip, 3));
    const QString kept = dir.filePath(QStringLiteral("VID_2.3gp"));
    ASSERT_TRUE(QFile::copy(clip, kept));

    TFileListModel model;
    auto *pool = new TIntakePool(model);
    for (const QString &n : {clip, kept})
        ASSERT_EQ(AddToList(model, n, true, quickTools(pool)), TAddResult::Added);
    waitForIdle(*pool);
    model.UpdateRow(1, [](TFileRow &r) { r.Picture = QStringLiteral("/kept.png"); });
    EXPECT_EQ(pool->ThumbnailsPending(), 0);

    auto cache = std::make_shared<TThumbnailCache>(dir.filePath(QStringLiteral("thumbs")));
    pool->SetThumbnails(cache, [] { return testsupport::realFFmpeg(); });
    EXPECT_EQ(pool->ThumbnailsPending(), 1);
    waitForThumbnails(*pool);

    EXPECT_EQ(model.Row(0).Picture, cache->Find(clip));
    EXPECT_FALSE(model.Row(0).Picture.isEmpty());
    EXPECT_EQ(model.Row(1).Picture, QStringLiteral("/kept.png"));
}

// Pictures switched on while the rows are still being analysed (a list restored at start): each
// row's picture waits for its analysis, which gives the duration, instead of being queued twice
// and probing the clip on its own.
TEST_F(IntakePoolTest, ThumbnailsSwitchedOnDuringAnalysisFollowIt)
{
    QStringList clips;
    for (const char *name : {"VID_1.3gp", "VID_2.3gp"}) {
        clips << dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(testsupport::make3gpClip(clips.last(), 3));
    }
    TFileListModel model;
    auto *pool = new TIntakePool(model);
    for (const QString &n : clips)
        ASSERT_EQ(AddToList(model, n, true, quickTools(pool)), TAddResult::Added);
    auto cache = std::make_shared<TThumbnailCache>(dir.filePath(QStringLiteral("thumbs")));
    pool->SetThumbnails(cache, [] { return testsupport::realFFmpeg(); });
    EXPECT_EQ(pool->ThumbnailsPending(), 0);

    waitForIdle(*pool);
    waitForThumbnails(*pool);
    for (int row = 0; row < 2; ++row) {
        EXPECT_FALSE(model.Row(row).Picture.isEmpty()) << row;
        EXPECT_EQ(model.Row(row).Picture, cache->Find(clips[row]));
    }
}

// Names with letters beyond ASCII are read by the workers' private copies of the library too,
// whatever the program's own locale: each copy has a C library of its own.
TEST_F(IntakePoolTest, NamesBeyondAsciiAreReadUnderEveryLocale)
{
    const QString source = dir.filePath(QStringLiteral("source.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(source, 2));
    const QStringList names{QStringLiteral("été.3gp"), QStringLiteral("клип.3gp"), QStringLiteral("a – b.3gp")};
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char *locale : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        std::setlocale(LC_ALL, locale);
        TFileListModel model;
        auto *pool = new TIntakePool(model);
        for (const QString &n : names) {
            const QString file = dir.filePath(QString::fromLatin1(locale) + n);
            QFile::remove(file);
            ASSERT_TRUE(QFile::copy(source, file));
            ASSERT_EQ(AddToList(model, file, true, quickTools(pool)), TAddResult::Added);
        }
        waitForIdle(*pool);
        for (int row = 0; row < model.rowCount(); ++row) {
            SCOPED_TRACE(model.Row(row).Text[colFileName].toStdString());
            EXPECT_EQ(model.Row(row).Text[colStatus], QStringLiteral("Ready"));
            EXPECT_NEAR(model.Row(row).Num[colDuration], 2000, 200);
            EXPECT_FALSE(model.Row(row).Text[colVideoCodec].isEmpty());
            EXPECT_FALSE(model.Row(row).Text[colAudioCodec].isEmpty());
        }
    }
    std::setlocale(LC_ALL, before.c_str());
}

// A folder walk runs on a worker while the list's thread goes on; its names are added there in
// turn with the other adds.
TEST(IntakeSearch, TheWalkRunsOnAWorkerAndItsNamesComeInTurn)
{
    mediatest::ensureApp();
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("tree"));
    for (const char *name : {"sub/b.3gp", "a.3gp", "sub/deeper/c.avi", "notes.txt"})
        ASSERT_TRUE(testsupport::writeFile(tree + u'/' + QLatin1String(name), "x"));
    const QString before = dir.filePath(QStringLiteral("before.3gp"));
    const QString after = dir.filePath(QStringLiteral("after.3gp"));
    ASSERT_TRUE(testsupport::writeFile(before, "x"));
    ASSERT_TRUE(testsupport::writeFile(after, "x"));

    TFileListModel model;
    auto *pool = new TIntakePool(model);
    TAnalysisTools none;
    none.Depth = faNone;
    QThread *const listThread = QThread::currentThread();
    QThread *walkThread = nullptr;
    QThread *foundThread = nullptr;
    QSemaphore walkMayGo;
    bool listThreadFree = false;
    pool->Add({before}, none);
    pool->AddFound(
        [&] {
            walkThread = QThread::currentThread();
            // Waits for the list's thread, which would never come if the walk held it.
            if (walkMayGo.tryAcquire(1, 10000))
                listThreadFree = true;
            return FindInFolder(tree);
        },
        none, [&](const TFoundNames &) { foundThread = QThread::currentThread(); });
    pool->Add({after}, none);   // after the walk's names, though given while it runs
    EXPECT_TRUE(pool->Adding());
    EXPECT_EQ(model.rowCount(), 1);
    QTimer::singleShot(0, [&walkMayGo] { walkMayGo.release(); });
    QEventLoop loop;
    QObject::connect(pool, &TIntakePool::addsDone, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_TRUE(listThreadFree);
    EXPECT_NE(walkThread, listThread);
    EXPECT_EQ(foundThread, listThread);
    QStringList listed;
    for (int i = 0; i < model.rowCount(); ++i)
        listed << model.GetNgFullFileName(i) + u'|' + model.Row(i).TreeRoot;
    EXPECT_EQ(listed, QStringList({before + u'|', tree + QStringLiteral("/a.3gp|") + tree,
                                   tree + QStringLiteral("/sub/b.3gp|") + tree,
                                   tree + QStringLiteral("/sub/deeper/c.avi|") + tree, after + u'|'}));
    EXPECT_FALSE(pool->Adding());
}
