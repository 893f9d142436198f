// The settings panel under a splitter: the user's height for it survives collapsing, and the
// File column takes the width the other columns leave, so Status is in view at the first start.
#include "core/filelist/FileColumns.h"
#include "ui/encoder/EncoderPanel.h"
#include "ui/main/FileGrid.h"
#include "ui/main/MainWindowFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QSplitter>
#include <QTableView>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Where the last visible column ends and where the view ends.
std::pair<int, int> rightEdges(const QHeaderView *h)
{
    return {h->sectionViewportPosition(colStatus) + h->sectionSize(colStatus), h->viewport()->width()};
}

}   // namespace

TEST_F(MainWindowTest, SplitterHeightSurvivesCollapsingAndFileColumnStretches)
{
    TFormMain &w = start();
    w.show();
    settle();
    auto *splitter = w.findChild<QSplitter *>(QStringLiteral("spSettings"));
    TCollapsiblePanel *panel = w.EncoderPanel();
    ASSERT_TRUE(splitter && panel);
    const int expanded = panel->height();
    EXPECT_EQ(expanded, panel->sizeHint().height());
    EXPECT_GE(expanded, 306);

    const QHeaderView *h = w.Grid()->findChild<QTableView *>(QStringLiteral("ng"))->horizontalHeader();
    const auto [statusEnd, viewEnd] = rightEdges(h);
    EXPECT_EQ(statusEnd, viewEnd);
    const int fileWidth = h->sectionSize(colFileName);
    w.resize(1100, 700);
    settle();
    EXPECT_EQ(h->sectionSize(colFileName), fileWidth + 230);
    w.Grid()->SetColumnWidth(colDirectory, w.Grid()->ColumnWidth(colDirectory) + 50);
    EXPECT_EQ(h->sectionSize(colFileName), fileWidth + 180);
    EXPECT_EQ(rightEdges(h).first, rightEdges(h).second);

    // The user gives the panel 60 px more.
    const QList<int> sizes = splitter->sizes();
    splitter->setSizes({sizes[0] - 60, sizes[1] + 60});
    emit splitter->splitterMoved(sizes[0] - 60, 1);
    settle();
    EXPECT_EQ(panel->height(), expanded + 60);
    const int gridHeight = w.Grid()->height();

    panel->SetExpanded(false);
    settle();
    EXPECT_EQ(panel->height(), TCollapsiblePanel::HeaderHeight);
    EXPECT_EQ(w.Grid()->height(), gridHeight + expanded + 60 - TCollapsiblePanel::HeaderHeight);

    panel->SetExpanded(true);
    settle();
    EXPECT_EQ(panel->height(), expanded + 60);
    EXPECT_EQ(w.Grid()->height(), gridHeight);
}
