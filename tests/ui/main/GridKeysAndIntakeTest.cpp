// The grid's keys (Delete, Space) and long adds that keep the window responsive.
#include "MainWindowFixture.h"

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
#include <functional>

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
    EXPECT_TRUE(w.actUncheckSelected->isEnabled());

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
        {"dialog", [&] { w.AddFileNames(names); }},
        {"folder", [&] { w.AddFolder(files.filePath("many")); }},
    };
    for (const auto &a : adds) {
        w.FileList().Clear();
        EXPECT_LT(longestGapMs(a.add), 200) << a.how;
        EXPECT_EQ(w.FileList().rowCount(), 10000) << a.how;
        EXPECT_EQ(w.Grid()->Footer()->Text(colNo), "10 000") << a.how;
    }
    // The number columns show the count whole.
    const QFontMetrics fm(w.Grid()->View()->font());
    EXPECT_GT(w.Grid()->ColumnWidth(colNo), fm.horizontalAdvance("10 000"));
    EXPECT_GT(w.Grid()->ColumnWidth(colActive), fm.horizontalAdvance("10 000"));
}
