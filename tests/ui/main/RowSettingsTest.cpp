// Rows with settings of their own from the grid's context menu: a profile, the settings in
// use, or back to the batch's; the grid marks them and a row's cut stays through every change.
#include "core/encoder/EncoderProfile.h"
#include "core/filelist/FileListModel.h"
#include "ui/main/FileGrid.h"
#include "ui/main/MainWindowFixture.h"

#include "support/gui/WindowParts.h"

#include <QAction>
#include <QDir>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

using testsupport::command;
using testsupport::part;

namespace {

// Clears the selection first, so an empty list leaves no row selected; each given row is selected
// whole through its file-name cell.
void selectRows(TFormMain &w, const QList<int> &rows)
{
    QTableView *view = w.Grid()->View();
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, colFileName),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QAction *profileCommand(TFormMain &w, const QString &text)
{
    auto *menu = part<QMenu>(w, "mnuUseProfileForRows");
    // The menu's profile entries are filled in when it is about to show, so that signal is raised
    // before its actions are searched.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    for (QAction *a : menu->actions()) {
        if (a->text() == text)
            return a;
    }
    // No entry with that exact text: the test is marked failed and callers get null, which they
    // check before triggering.
    ADD_FAILURE() << "no entry " << text.toStdString();
    return nullptr;
}

}   // namespace

TEST_F(MainWindowTest, SelectedRowsTakeAProfileTheCurrentSettingsOrTheBatchsAgain)
{
    start();
    // Xvid defaults saved as MP4, so the profile's output format differs from the batch's AVI
    // checked below.
    TEncoderSettings mp4 = DefaultEncoderSettings(vcXvid);
    mp4.OutputFormat = ofMP4;
    ASSERT_TRUE(QDir().mkpath(AppParams.ProfilesDir));
    ASSERT_TRUE(SaveProfile(mp4, QDir(AppParams.ProfilesDir).filePath("Clips to MP4.ini")));
    TFormMain &w = start();   // the profile list reads the new profile
    for (int i = 0; i < 3; ++i)
        w.AddFileNames({makeFile(QString("c%1.3gp").arg(i))});
    TFileListModel &list = w.FileList();
    ASSERT_EQ(list.rowCount(), 3);
    // Row 0 gets a cut of its own before any profile, so later steps can show the cut survives
    // each change.
    list.ChangeRowSettings({0}, [](TRowSettings &r) { r.Edits.Start = 2.0; });
    const TEncoderSettings batch = w.Conversion().Encoder();
    ASSERT_EQ(batch.OutputFormat, ofAVI);

    selectRows(w, {});
    // The command's enabled state is worked out from the selection here, so it is refreshed after
    // each selection change.
    w.InitControls();
    EXPECT_FALSE(command(w, "actUseSettingsForRows")->isEnabled());
    selectRows(w, {0, 1});
    w.InitControls();
    ASSERT_TRUE(command(w, "actUseSettingsForRows")->isEnabled());
    QAction *profile = profileCommand(w, "Clips to MP4");
    ASSERT_TRUE(profile);
    // Applies only to the selected rows 0 and 1.
    profile->trigger();
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        // The row's own settings and their encoder settings are both checked before either is
        // read.
        ASSERT_TRUE(list.Row(row).Own && list.Row(row).Own->Own);
        EXPECT_EQ(list.Row(row).Own->Own->OutputFormat, ofMP4);
        EXPECT_EQ(list.Row(row).Own->Profile, "Clips to MP4");
        EXPECT_EQ(list.data(list.index(row, colFileName), TFileListModel::OwnSettingsRole).toString(),
                  "Own settings: Clips to MP4");
        EXPECT_TRUE(list.data(list.index(row, colFileName), Qt::ToolTipRole)
                        .toString()
                        .endsWith("\nOwn settings: Clips to MP4"));
        // The grid shows the row's name apart.
        EXPECT_TRUE(w.Grid()->View()->model()->index(row, colFileName).data(Qt::FontRole).value<QFont>().italic());
    }
    EXPECT_EQ(list.Row(0).Own->Edits.Start, std::optional<double>(2.0));
    // Row 2 was not selected and keeps the batch's settings.
    EXPECT_FALSE(list.Row(2).Own);
    EXPECT_FALSE(w.Grid()->View()->model()->index(2, colFileName).data(Qt::FontRole).value<QFont>().italic());
    // The batch's settings are untouched.
    EXPECT_EQ(w.Conversion().Encoder(), batch);

    selectRows(w, {2});
    // Copies the batch's settings to row 2 with no profile name, so its label is plain "Own
    // settings".
    command(w, "actUseSettingsForRows")->trigger();
    ASSERT_TRUE(list.Row(2).Own);
    EXPECT_EQ(list.Row(2).Own->Own, std::optional<TEncoderSettings>(batch));
    EXPECT_EQ(list.data(list.index(2, colFileName), TFileListModel::OwnSettingsRole).toString(), "Own settings");

    // Back to the batch's: the cut stays, a row with nothing of its own is a batch row again.
    selectRows(w, {0, 1, 2});
    // Row 0 keeps its own settings for the cut alone; rows 1 and 2 had nothing else, so theirs are
    // dropped.
    command(w, "actUseBatchSettingsForRows")->trigger();
    ASSERT_TRUE(list.Row(0).Own);
    EXPECT_FALSE(list.Row(0).Own->Own);
    EXPECT_EQ(list.Row(0).Own->Edits.Start, std::optional<double>(2.0));
    EXPECT_FALSE(list.Row(1).Own);
    EXPECT_FALSE(list.Row(2).Own);
    // A row with only a cut shows no own-settings label.
    EXPECT_TRUE(list.data(list.index(0, colFileName), TFileListModel::OwnSettingsRole).toString().isEmpty());
}
