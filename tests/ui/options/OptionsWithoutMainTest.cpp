// The Options window on its own: it edits a program options object, a file grid follows the
// object, and no main window takes part.
#include "core/app/AppParams.h"
#include "core/app/ProgramOptions.h"
#include "core/conversion/ConversionSettings.h"
#include "core/filelist/FileListModel.h"
#include "ui/main/FileGrid.h"
#include "ui/options/FormOptions.h"

#include "support/gui/WindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::part;

TEST(OptionsWithoutMainWindow, TheWindowEditsTheOptionsAndTheGridFollows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetAppDir(dir.path());
    InitAppParams(AppParams);
    TProgramOptions options;
    TConversionSettings conversion;
    TFileListModel files;
    QWidget host;
    TFileGrid grid(&files, &host);
    QObject::connect(&options, &TProgramOptions::changed, &grid, [&] { grid.SetLook(options.Values().Grid); });
    TFormOptions o(options, conversion, QKeySequence(Qt::Key_F12), &host);
    int changes = 0;
    QObject::connect(&options, &TProgramOptions::changed, &o, [&changes] { ++changes; });

    // Each control: one change of the object, which the grid shows.
    part<QCheckBox>(o, "chFileListGridLines")->click();
    EXPECT_FALSE(options.Values().Grid.GridLines);
    EXPECT_FALSE(grid.GridLines());
    part<QCheckBox>(o, "chFileListFooter")->click();
    EXPECT_FALSE(grid.FooterVisible());
    part<QSpinBox>(o, "edFileListRowHeight")->setValue(33);
    EXPECT_EQ(grid.RowHeight(), 33);
    part<QSpinBox>(o, "edFileListFontSize")->setValue(14);
    EXPECT_EQ(grid.ListFontSize(), 14);
    EXPECT_EQ(grid.HeaderHeight(), 34);
    part<QComboBox>(o, "cbFileListFileAnalysis")->setCurrentIndex(1);
    EXPECT_EQ(options.Values().FileAnalysis, faQuick);
    part<QCheckBox>(o, "chFileListIconClickOpen")->click();
    EXPECT_FALSE(options.Values().OpenFileAfterIconClick);
    part<QCheckBox>(o, "chKeepDates")->click();
    EXPECT_FALSE(options.Values().KeepDates);
    EXPECT_EQ(changes, 7);
    // The default codec is the conversion settings'.
    part<QComboBox>(o, "cbDefaultVideoCodec")->setCurrentIndex(0);
    EXPECT_EQ(conversion.DefaultVideoCodec(), int(vcH264));
    EXPECT_EQ(changes, 7);

    // Options set elsewhere reach the controls, and the controls give nothing back.
    TProgramOptionValues v = options.Values();
    v.Grid.GridLines = true;
    v.Grid.RowHeight = 25;
    v.FileAnalysis = faNone;
    options.Set(v);
    EXPECT_EQ(changes, 8);
    EXPECT_TRUE(part<QCheckBox>(o, "chFileListGridLines")->isChecked());
    EXPECT_EQ(part<QSpinBox>(o, "edFileListRowHeight")->value(), 25);
    EXPECT_EQ(part<QComboBox>(o, "cbFileListFileAnalysis")->currentIndex(), 2);
    EXPECT_TRUE(grid.GridLines());
    EXPECT_EQ(grid.RowHeight(), 25);
    o.InitControls();
    EXPECT_EQ(changes, 8);
}
