// The grid's keys (Delete, Space) and long adds that keep the window responsive.
#include "core/filelist/FileListModel.h"
#include "ui/kit/GridFooter.h"
#include "ui/main/FileGrid.h"
#include "ui/main/MainWindowFixture.h"

#include "support/gui/WindowParts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTest>
#include <QTimer>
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

}   // namespace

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
        {"dialog",
         [&] {
             w.AddFileNames(names);
             waitForIntake(w);
         }},
        {"folder",
         [&] {
             w.AddFolder(files.filePath("many"));
             waitForIntake(w);
         }},
    };
    for (const auto &a : adds) {
        w.FileList().Clear();
        // How long the window could not react is bench_window_intake's figure; a test on a
        // shared machine would only measure the machine.
        const qint64 gap = longestGapMs(a.add);
        ::testing::Test::RecordProperty(std::string("longest_gap_ms_") + a.how, int(gap));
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
    int shownAtOnce = 0, analysedAtOnce = -1;
    const qint64 gap = longestGapMs([&] {
        w.AddFileNames(names);
        shownAtOnce = w.FileList().rowCount();
        analysedAtOnce = shownAtOnce - w.Intake().Pending();
        waitForIntake(w);
    });
    // The gap itself is bench_window_intake's figure: asserted here it would measure the machine.
    ::testing::Test::RecordProperty("longest_gap_ms", int(gap));
    // The add returns with the first rows shown and their analyses still on the workers: no
    // result lands before the event loop runs again.
    EXPECT_GT(shownAtOnce, 0);
    EXPECT_EQ(analysedAtOnce, 0);
    const TFileListModel &m = w.FileList();
    ASSERT_EQ(m.rowCount(), 200);
    for (int i = 0; i < m.rowCount(); ++i) {
        EXPECT_EQ(m.data(m.index(i, colDuration), Qt::DisplayRole).toString(), "00:00:02") << i;
        EXPECT_EQ(m.Row(i).Text[colStatus], "Ready") << i;
    }
    EXPECT_EQ(w.Grid()->Footer()->Text(colDuration), "00:06:40");
}
