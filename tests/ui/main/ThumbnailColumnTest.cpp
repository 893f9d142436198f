// Clip pictures in the grid: the icon column shows each clip's picture at the row height,
// a file without one a neutral icon with the reason; off, the file icons as always. The file
// information window shows the picture larger.
#include "core/app/ToolLocator.h"
#include "ui/main/FileGrid.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/windows/FormFileInfo.h"

#include "support/gui/WindowParts.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QTableView>

namespace {

class ThumbnailColumn : public MainWindowTest
{
protected:
    static void waitForPictures(TFormMain &w)
    {
        waitForIntake(w);
        if (w.Intake().ThumbnailsPending() == 0)
            return;
        QEventLoop loop;
        QObject::connect(&w.Intake(), &TIntakePool::thumbnailsDone, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    static QVariant decoration(TFormMain &w, int row)
    {
        const QAbstractItemModel *look = w.Grid()->View()->model();
        return look->data(look->index(row, colIcon), Qt::DecorationRole);
    }
};

TEST_F(ThumbnailColumn, PicturesAtRowHeightOrANeutralIconWithTheReason)
{
    if (testsupport::realFFmpeg().isEmpty())
        GTEST_SKIP() << "needs FFmpeg";
    AppParams.ffmpeg = testsupport::realFFmpeg();
    const QString clip = files.filePath(QStringLiteral("VID_20090501_102030.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(clip, 3));
    const QString text = makeFile(QStringLiteral("notes.3gp"), "not a clip");

    TFormMain &w = start();
    TGridLook rows = w.ProgramOptions().Values().Grid;
    rows.RowHeight = 40;
    w.ProgramOptions().SetGridLook(rows);
    w.AddFileNames({clip, text});
    waitForIntake(w);
    // Off: file icons, and nothing made.
    EXPECT_EQ(decoration(w, 0).typeId(), QMetaType::QIcon);
    EXPECT_EQ(w.Intake().ThumbnailsPending(), 0);

    // On: the rows already listed get theirs.
    w.ProgramOptions().SetShowThumbnails(true);
    QApplication::processEvents();
    waitForPictures(w);
    const QVariant picture = decoration(w, 0);
    ASSERT_EQ(picture.typeId(), QMetaType::QPixmap);
    EXPECT_EQ(picture.value<QPixmap>().height(), 36);
    EXPECT_GE(w.Grid()->View()->columnWidth(colIcon), 36 * 4 / 3);
    EXPECT_EQ(decoration(w, 1).typeId(), QMetaType::QIcon);
    const QAbstractItemModel *look = w.Grid()->View()->model();
    EXPECT_EQ(look->data(look->index(1, colIcon), Qt::ToolTipRole).toString(), QStringLiteral("Not a video"));
    // Hovering shows the picture as made, not row-high.
    EXPECT_TRUE(look->data(look->index(0, colIcon), Qt::ToolTipRole).toString().startsWith(u"<img src=\"file://"));

    w.Grid()->SelectRow(0);
    testsupport::command(w, "actShowHideFileInfo")->trigger();
    const QLabel *large = testsupport::part<QLabel>(*w.findChild<TFormFileInfo *>(), "imgPicture");
    EXPECT_TRUE(large->isVisibleTo(w.findChild<TFormFileInfo *>()));
    EXPECT_GT(large->pixmap().height(), 36);

    w.ProgramOptions().SetShowThumbnails(false);
    QApplication::processEvents();
    EXPECT_EQ(decoration(w, 0).typeId(), QMetaType::QIcon);
}

}   // namespace
