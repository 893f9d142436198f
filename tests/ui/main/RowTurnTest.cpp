// A row's own turn from the list's pop-up menu: set for the selected rows, shown checked,
// taken back by choosing it again; the row's picture turns with it.
#include "core/filelist/FileListModel.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FileGridLook.h"
#include "ui/main/MainWindowFixture.h"

#include "support/gui/WindowParts.h"

#include <QAction>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPixmap>
#include <QTableView>

namespace {

int ownTurn(const TFileListModel &m, int row)
{
    return m.Row(row).Own ? m.Row(row).Own->Edits.Rotate : 0;
}

}   // namespace

TEST_F(MainWindowTest, RotateCommandsTurnTheSelectedRows)
{
    using testsupport::command;
    TFormMain &w = start();
    w.AddFileNames({makeFile("a.mp4"), makeFile("b.mp4"), makeFile("c.mp4")});
    TFileListModel &m = w.FileList();
    QTableView *view = w.Grid()->View();
    QMenu *menu = testsupport::part<QMenu>(w, "popLv");
    QAction *r90 = command(w, "actRotate90"), *r180 = command(w, "actRotate180"), *r270 = command(w, "actRotate270");
    const auto checked = [&] {
        emit menu->aboutToShow();
        return QList<bool>{r90->isChecked(), r180->isChecked(), r270->isChecked()};
    };
    EXPECT_TRUE(menu->actions().contains(r180));

    view->selectionModel()->clear();
    emit menu->aboutToShow();
    EXPECT_FALSE(r90->isEnabled());

    // Two rows at once; the third keeps the batch's settings.
    w.Grid()->SelectRow(0);
    view->selectionModel()->select(m.index(1, colFileName), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(checked(), (QList<bool>{false, false, false}));
    r90->trigger();
    EXPECT_EQ(ownTurn(m, 0), 90);
    EXPECT_EQ(ownTurn(m, 1), 90);
    EXPECT_EQ(m.Row(2).Own, nullptr);
    EXPECT_EQ(checked(), (QList<bool>{true, false, false}));

    // Another turn replaces it; rows that differ show none checked.
    w.Grid()->SelectRow(1);
    r270->trigger();
    EXPECT_EQ(ownTurn(m, 1), 270);
    view->selectionModel()->select(m.index(0, colFileName), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(checked(), (QList<bool>{false, false, false}));

    // The checked one chosen again: back to none, and a row with nothing else of its own
    // converts with the batch's settings again.
    w.Grid()->SelectRow(0);
    EXPECT_EQ(checked(), (QList<bool>{true, false, false}));
    r90->trigger();
    EXPECT_EQ(m.Row(0).Own, nullptr);
    EXPECT_EQ(checked(), (QList<bool>{false, false, false}));
}

TEST(FileGridLook, RowPictureTurnsWithTheRow)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("wide.png"));
    QImage wide(80, 40, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(wide.save(png));

    TFileListModel model;
    TFileRow row;
    row.Picture = png;
    model.AppendRow(row);
    TFileGridLook look;
    look.setSourceModel(&model);
    look.SetPictureHeight(20);
    const auto picture = [&] { return look.data(look.index(0, colIcon), Qt::DecorationRole).value<QPixmap>().size(); };
    for (const int turn : {0, 90, 180, 270, 0}) {
        model.ChangeRowSettings({0}, [turn](TRowSettings &r) { r.Edits.Rotate = turn; });
        EXPECT_EQ(picture(), turn % 180 == 0 ? QSize(40, 20) : QSize(10, 20)) << turn;
    }
}
