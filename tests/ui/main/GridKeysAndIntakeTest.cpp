// The grid's keys (Delete, Space) and long adds that keep the window responsive.
#include "MainWindowFixture.h"
#include "support/gui/WindowParts.h"

#include "core/filelist/FileListModel.h"
#include "ui/kit/GridFooter.h"
#include "ui/main/FileGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

using testsupport::command;

namespace {

// The longest stretch in which a 5 ms timer could not run while fn ran: how long the window
// would not have reacted to the user.
qint64 longestGapMs(const std::function<void()> &fn)
{
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    probe.start();
    fn();
    QApplication::processEvents();   // the stretch after the last tick counts too
    return std::max(longest, clock.elapsed() - last);
}

} // namespace

TEST_F(MainWindowTest, DeleteRemovesAndSpaceTogglesTheSelectedRows)
{
    TFormMain &w = start();
    w.show();
    QStringList names;
    for (const char *n : {"a.3gp", "b.3gp", "c.3gp", "d.3gp"})
        names << makeFile(n);
    w.AddFileNames(names);
    TFileListModel &m = w.FileList();
    QTableView *view = w.Grid()->View();
    m.SetChecked(1, false);

    // Space: each selected row's box changes; the others stay.
    view->selectionModel()->clear();
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(m.GetNgCheckedCount(), 3);
    w.Grid()->SelectRow(0);
    view->selectionModel()->select(m.index(1, colFileName), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_FALSE(m.IsChecked(0));
    EXPECT_TRUE(m.IsChecked(1));
    EXPECT_TRUE(m.IsChecked(2));
    EXPECT_EQ(w.Grid()->Footer()->Text(colActive), "3");
    EXPECT_TRUE(command(w, "actUncheckSelected")->isEnabled());

    // Delete: the selected rows go, checked or not; the rest are numbered afresh.
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.GetNgShortFileName(0), "c.3gp");
    EXPECT_EQ(m.GetNgShortFileName(1), "d.3gp");
    EXPECT_EQ(m.data(m.index(1, colNo), Qt::DisplayRole).toString(), "2");
    EXPECT_EQ(w.Grid()->Footer()->Text(colNo), "2");
    EXPECT_FALSE(m.IsFileOnList(names[0]));
    w.AddFileNames({names[0]});
    EXPECT_EQ(m.rowCount(), 3);   // a removed file can come back
}

TEST_F(MainWindowTest, TenThousandFilesNeverStallTheWindow)
{
    TFormMain &w = start();
    w.show();
    QStringList names;
    for (int i = 0; i < 10000; ++i) {
        const QString p = files.filePath(QString("many/d%1/f%2.3gp").arg(i % 10).arg(i, 5, 10, QChar('0')));
        if (i < 10)
            QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        names << p;
    }
    const struct {
        const char *how;
        std::function<void()> add;
    } adds[] = {
        {"dialog", [&] { w.AddFileNames(names); waitForIntake(w); }},
        {"folder", [&] { w.AddFolder(files.filePath("many")); waitForIntake(w); }},
    };
    for (const auto &a : adds) {
        w.FileList().Clear();
        [[maybe_unused]] const qint64 gap = longestGapMs(a.add);
#if !defined(__SANITIZE_ADDRESS__)
        // Under AddressSanitizer every step is several times slower: the time says nothing there.
        EXPECT_LT(gap, 200) << a.how;
#endif
        EXPECT_EQ(w.FileList().rowCount(), 10000) << a.how;
        EXPECT_EQ(w.Grid()->Footer()->Text(colNo), "10 000") << a.how;
    }
    // The number columns show the count whole.
    const QFontMetrics fm(w.Grid()->View()->font());
    EXPECT_GT(w.Grid()->ColumnWidth(colNo), fm.horizontalAdvance("10 000"));
    EXPECT_GT(w.Grid()->ColumnWidth(colActive), fm.horizontalAdvance("10 000"));
}

TEST_F(MainWindowTest, TwoHundredClipsAreAnalysedOffTheMainThread)
{
    if (testsupport::realFFmpeg().isEmpty() || testsupport::realMediaInfoLibrary().isEmpty())
        GTEST_SKIP() << "needs FFmpeg and MediaInfo";
    TFormMain &w = start();
    w.show();
    QStringList names{files.filePath("clips/c000.3gp")};
    QDir().mkpath(files.filePath("clips"));
    ASSERT_TRUE(testsupport::make3gpClip(names[0], 2));
    for (int i = 1; i < 200; ++i) {
        names << files.filePath(QString("clips/c%1.3gp").arg(i, 3, 10, QChar('0')));
        ASSERT_TRUE(QFile::copy(names[0], names.last()));
    }
    w.ProgramOptions().SetFileAnalysis(faFull);
    // The window's first painting is not the add's.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(200);
    int shownAtOnce = 0;
    const qint64 gap = longestGapMs([&] {
        w.AddFileNames(names);
        shownAtOnce = w.FileList().rowCount();
        waitForIntake(w);
    });
    ::testing::Test::RecordProperty("longest_gap_ms", int(gap));
    std::printf("longest event-loop gap: %lld ms\n", static_cast<long long>(gap));
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LE(gap, 50);
#endif
    // Rows come in slices of a few milliseconds: the first are there when the add returns.
    EXPECT_GT(shownAtOnce, 0);
    const TFileListModel &m = w.FileList();
    ASSERT_EQ(m.rowCount(), 200);
    for (int i = 0; i < m.rowCount(); ++i) {
        EXPECT_EQ(m.data(m.index(i, colDuration), Qt::DisplayRole).toString(), "00:00:02") << i;
        EXPECT_EQ(m.Row(i).Text[colStatus], "Ready") << i;
    }
    EXPECT_EQ(w.Grid()->Footer()->Text(colDuration), "00:06:40");
}
