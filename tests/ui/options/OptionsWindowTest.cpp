/*
 * Tests the Options window as the main window sets it up, over the fixture's temporary program
 * directory that saves English and no file analysis. Each test starts a main window and reaches
 * the Options window through it. Controls are found by object name and then clicked, set or read.
 * Most checks compare a control with what the file grid, the program options object or the
 * conversion settings report. Some tests look at the window as shown at start, and others at what
 * reaches the settings file and the desktop folder.
 */
#include "core/filelist/FileListModel.h"
#include "ui/encoder/EncoderPanel.h"
#include "ui/main/FileGrid.h"
#include "ui/options/OptionsFixture.h"

#include "support/gui/WindowParts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <functional>

using testsupport::command;
using testsupport::part;

namespace {

// Collects the entries in index order, so one equality checks both the texts and their order.
QStringList items(const QComboBox *cb)
{
    QStringList out;
    for (int i = 0; i < cb->count(); ++i)
        out << cb->itemText(i);
    return out;
}

// An installed family other than the one given, for the font name list.
QString otherFamily(const QString &than)
{
    // Skips the given family, ignoring case, and any private family. The first remaining family is
    // returned.
    for (const QString &f : QFontDatabase::families())
        if (f.compare(than, Qt::CaseInsensitive) != 0 && !QFontDatabase::isPrivateFamily(f))
            return f;
    // An empty result means no other family exists, and the font test skips itself on it.
    return {};
}

}   // namespace

TEST_F(OptionsTest, CreatedOnceHiddenWithItsControlsFilled)
{
    TFormMain &main = start();
    TFormOptions &o = options();
    EXPECT_FALSE(o.isVisible());
    // expandedTo keeps the larger value per dimension, so a size hint of 540x300 gives 540x380.
    EXPECT_EQ(o.size(), QSize(518, 380).expandedTo(o.minimumSizeHint()));   // grown only for longer texts
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(o.minimumSize(), o.maximumSize());
    EXPECT_TRUE(o.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(part<QPushButton>(o, "btnOK")->text(), QStringLiteral("Close"));
    EXPECT_EQ(part<QLabel>(o, "pnFileList")->text(), QStringLiteral("File list"));
    EXPECT_EQ(part<QCheckBox>(o, "chFileListIconClickOpen")->text(),
              QStringLiteral("Open file after click on the icon"));
    EXPECT_EQ(part<QLabel>(o, "lblFileListAnalysis")->text(), QStringLiteral("File analysis:"));
    EXPECT_EQ(part<QGroupBox>(o, "gbLanguage")->title(), QStringLiteral("Language"));

    // The spin limits matter to later tests: 30 is held at 20 and 5 at 12.
    EXPECT_EQ(part<QSpinBox>(o, "edFileListFontSize")->minimum(), 6);
    EXPECT_EQ(part<QSpinBox>(o, "edFileListFontSize")->maximum(), 20);
    EXPECT_EQ(part<QSpinBox>(o, "edFileListRowHeight")->minimum(), 12);
    EXPECT_EQ(part<QSpinBox>(o, "edFileListRowHeight")->maximum(), 50);
    // Indexes 0, 1 and 2 stand for faFull, faQuick and faNone in the analysis test below.
    EXPECT_EQ(items(part<QComboBox>(o, "cbFileListFileAnalysis")), (QStringList{"Full", "Quick", "None"}));
    // Index 0 is H.264 and index 1 is Xvid, as the codec checks below expect.
    EXPECT_EQ(items(part<QComboBox>(o, "cbDefaultVideoCodec")), (QStringList{"H.264", "Xvid"}));
    // The language files' native names in list order, the saved language selected.
    EXPECT_EQ(items(part<QComboBox>(o, "cbLanguage")), (QStringList{"English", "Deutsch", "Testisch"}));
    EXPECT_EQ(part<QComboBox>(o, "cbLanguage")->currentText(), QStringLiteral("English"));

    // The controls are checked against the grid's own getters, so this holds for whatever look the
    // grid starts with.
    const TFileGrid &g = *main.Grid();
    EXPECT_EQ(part<QFontComboBox>(o, "cbFileListFont")->currentText(), g.ListFontName());
    EXPECT_EQ(part<QSpinBox>(o, "edFileListFontSize")->value(), g.ListFontSize());
    EXPECT_EQ(part<QSpinBox>(o, "edFileListRowHeight")->value(), g.RowHeight());
    EXPECT_EQ(part<QCheckBox>(o, "chFileListGridLines")->isChecked(), g.GridLines());
    EXPECT_EQ(part<QCheckBox>(o, "chFileListAllowColumnMoving")->isChecked(), g.AllowColumnMoving());
    // Xvid is the default encoder until the settings file says otherwise.
    EXPECT_EQ(part<QComboBox>(o, "cbDefaultVideoCodec")->currentIndex(), 1);
}

TEST_F(OptionsTest, OptionsKeyOpensAndClosesTheWindow)
{
    TFormMain &main = start();
    TFormOptions &o = options();
    // One key both opens Options from the main window and closes it again.
    EXPECT_EQ(command(o, "actClose")->shortcut(), command(main, "actShowOptions")->shortcut());
    EXPECT_EQ(command(o, "actClose")->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(command(o, "actEsc")->shortcut(), QKeySequence(Qt::Key_Escape));

    main.show();
    command(main, "actShowOptions")->trigger();
    EXPECT_TRUE(o.isVisible());
    // Three ways of closing are tried: the close command, Escape and the button, each after
    // reopening.
    command(o, "actClose")->trigger();
    EXPECT_FALSE(o.isVisible());
    command(main, "actShowOptions")->trigger();
    command(o, "actEsc")->trigger();
    EXPECT_FALSE(o.isVisible());
    command(main, "actShowOptions")->trigger();
    part<QPushButton>(o, "btnOK")->click();
    EXPECT_FALSE(o.isVisible());
    // Closing only hides: the same window opens again.
    command(main, "actShowOptions")->trigger();
    // The pointer is the same one taken before the window was first opened.
    EXPECT_EQ(main.Options(), &o);
    EXPECT_TRUE(o.isVisible());
}

TEST_F(OptionsTest, CheckBoxesSwitchGridOptionsAndAppParams)
{
    TFormMain &main = start();
    const TProgramOptions &programOptions = main.ProgramOptions();
    TFormOptions &o = options();
    TFileGrid &g = *main.Grid();
    // Each case pairs a box with a getter for the state it should switch, read fresh on every
    // call.
    const struct {
        QCheckBox *box;
        std::function<bool()> state;
    } cases[] = {
        {part<QCheckBox>(o, "chFileListAllowRowMoving"), [&] { return g.AllowRowMoving(); }},
        {part<QCheckBox>(o, "chFileListAllowColumnMoving"), [&] { return g.AllowColumnMoving(); }},
        {part<QCheckBox>(o, "chFileListGridLines"), [&] { return g.GridLines(); }},
        {part<QCheckBox>(o, "chFileListFooter"), [&] { return g.FooterVisible(); }},
        {part<QCheckBox>(o, "chFileListRowIndicator"), [&] { return g.RowIndicator(); }},
        {part<QCheckBox>(o, "chFileListIconClickOpen"), [&] { return programOptions.Values().OpenFileAfterIconClick; }},
        // What the command builders read follows the options.
        {part<QCheckBox>(o, "chKeepDates"),
         [&] { return main.Conversion().RunOptions(programOptions.Values()).Environment.KeepMetadata; }},
        {part<QCheckBox>(o, "chKeepFolderStructure"), [&] { return programOptions.Values().KeepFolderStructure; }},
    };
    // The first click flips the state and the second puts it back, so the next case starts from
    // the loaded settings. ASSERT ends the test if a box does not match its state at the start,
    // since toggling it would prove nothing.
    for (const auto &c : cases) {
        const bool before = c.state();
        ASSERT_EQ(c.box->isChecked(), before) << c.box->objectName().toStdString();
        c.box->click();
        EXPECT_EQ(c.state(), !before) << c.box->objectName().toStdString();
        c.box->click();
        EXPECT_EQ(c.state(), before) << c.box->objectName().toStdString();
    }
}

TEST_F(OptionsTest, FontNameReachesCellsNotHeadersUntilTheSizeChanges)
{
    TFormMain &main = start();
    TFormOptions &o = options();
    TFileGrid &g = *main.Grid();
    QHeaderView *header = g.View()->horizontalHeader();
    // The header's family is taken before the change, to show that only the cells take the new
    // name.
    const QString headerFamily = header->font().family();
    const QString other = otherFamily(g.ListFontName());
    // With a single family the font name cannot change, so the test cannot run.
    if (other.isEmpty())
        GTEST_SKIP() << "one font family only";

    // setCurrentFont alone makes the change, with no other step.
    part<QFontComboBox>(o, "cbFileListFont")->setCurrentFont(QFont(other));
    EXPECT_EQ(g.ListFontName(), part<QFontComboBox>(o, "cbFileListFont")->currentFont().family());
    EXPECT_EQ(g.View()->font().family(), part<QFontComboBox>(o, "cbFileListFont")->currentFont().family());
    EXPECT_EQ(header->font().family(), headerFamily);

    // A size change gives headers the grid's name as well, and the header height follows.
    part<QSpinBox>(o, "edFileListFontSize")->setValue(14);
    // After the size changes, the header takes the grid's family too, not only the size.
    EXPECT_EQ(g.ListFontSize(), 14);
    EXPECT_EQ(header->font().family(), g.ListFontName());
    EXPECT_EQ(header->font().pointSize(), 14);
    // The header heights are fixed expected values: 34 at 14 points but 22 at 13.
    EXPECT_EQ(g.HeaderHeight(), 34);
    part<QSpinBox>(o, "edFileListFontSize")->setValue(13);
    EXPECT_EQ(g.HeaderHeight(), 22);
    // The spin edit cannot go past its limits.
    part<QSpinBox>(o, "edFileListFontSize")->setValue(30);
    // QSpinBox clamps 30 to its maximum of 20, and the grid receives that.
    EXPECT_EQ(g.ListFontSize(), 20);
}

TEST_F(OptionsTest, RowHeightReachesEveryExistingRow)
{
    TFormMain &main = start();
    for (const char *name : {"a.3gp", "b.mp4", "c.avi"})
        main.AddToList(makeInput(QLatin1String(name)));
    // The rows exist before the height changes, so rows already in the grid are covered, not only
    // new ones.
    ASSERT_EQ(main.FileList().rowCount(), 3);
    TFormOptions &o = options();
    part<QSpinBox>(o, "edFileListRowHeight")->setValue(33);
    EXPECT_EQ(main.Grid()->RowHeight(), 33);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(main.Grid()->View()->rowHeight(row), 33) << row;
    part<QSpinBox>(o, "edFileListRowHeight")->setValue(5);
    // 5 is clamped to the spin minimum of 12.
    EXPECT_EQ(main.Grid()->RowHeight(), 12);
}

TEST_F(OptionsTest, FileAnalysisAndDefaultEncoderLists)
{
    TFormMain &main = start();
    TFormOptions &o = options();
    const struct {
        int entry;
        TFileAnalysis analysis;
    } analyses[] = {{2, faNone}, {1, faQuick}, {0, faFull}};
    for (const auto &c : analyses) {
        part<QComboBox>(o, "cbFileListFileAnalysis")->setCurrentIndex(c.entry);
        EXPECT_EQ(main.ProgramOptions().Values().FileAnalysis, c.analysis) << c.entry;
    }
    // Setting the value on the options object moves the combo box, so the control follows in the
    // other direction too.
    main.ProgramOptions().SetFileAnalysis(faQuick);
    EXPECT_EQ(part<QComboBox>(o, "cbFileListFileAnalysis")->currentIndex(), 1);

    // The default encoder waits for the next "Default encoder settings".
    auto *panel = main.EncoderPanel();
    ASSERT_NE(panel, nullptr);
    const int codecBefore = panel->Settings().Avi.VideoCodec;
    // The conversion default changes at once, but the panel's codec stays as it was until the
    // command runs.
    part<QComboBox>(o, "cbDefaultVideoCodec")->setCurrentIndex(0);
    EXPECT_EQ(main.Conversion().DefaultVideoCodec(), int(vcH264));
    EXPECT_EQ(panel->Settings().Avi.VideoCodec, codecBefore);
    command(main, "actSetDefaultEncoderSettings")->trigger();
    EXPECT_EQ(panel->Settings().Avi.VideoCodec, int(vcH264));
    part<QComboBox>(o, "cbDefaultVideoCodec")->setCurrentIndex(1);
    EXPECT_EQ(main.Conversion().DefaultVideoCodec(), int(vcXvid));
    command(main, "actSetDefaultEncoderSettings")->trigger();
    EXPECT_EQ(panel->Settings().Avi.VideoCodec, int(vcXvid));
}

// Nothing is kept in the window: what it changed reaches the settings file at close and
// comes back at the next start.
TEST_F(OptionsTest, ChangesSurviveARestart)
{
    start();
    {
        TFormOptions &o = options();
        part<QCheckBox>(o, "chFileListAllowColumnMoving")->click();
        part<QCheckBox>(o, "chFileListGridLines")->click();
        part<QCheckBox>(o, "chFileListIconClickOpen")->click();
        ASSERT_TRUE(part<QCheckBox>(o, "chKeepDates")->isChecked());   // on by default
        part<QCheckBox>(o, "chKeepDates")->click();
        part<QSpinBox>(o, "edFileListFontSize")->setValue(15);
        part<QSpinBox>(o, "edFileListRowHeight")->setValue(31);
        part<QComboBox>(o, "cbFileListFileAnalysis")->setCurrentIndex(1);
        part<QComboBox>(o, "cbDefaultVideoCodec")->setCurrentIndex(0);
        // The entry is found by the language's native name, not by its file name.
        part<QComboBox>(o, "cbLanguage")
            ->setCurrentIndex(part<QComboBox>(o, "cbLanguage")->findText(QStringLiteral("Deutsch")));
    }
    TFormMain &main = restart();
    const TFileGrid &g = *main.Grid();
    EXPECT_FALSE(g.AllowColumnMoving());
    EXPECT_FALSE(g.GridLines());
    EXPECT_FALSE(main.ProgramOptions().Values().OpenFileAfterIconClick);
    EXPECT_FALSE(main.ProgramOptions().Values().KeepDates);
    EXPECT_EQ(g.ListFontSize(), 15);
    // The header height is 34 at size 15, as at size 14.
    EXPECT_EQ(g.HeaderHeight(), 34);
    EXPECT_EQ(g.RowHeight(), 31);
    EXPECT_EQ(main.ProgramOptions().Values().FileAnalysis, faQuick);
    EXPECT_EQ(main.Conversion().DefaultVideoCodec(), int(vcH264));
    // The Deutsch entry is stored as the German.ini file name.
    EXPECT_EQ(AppParams.LanguageIni, QStringLiteral("German.ini"));

    const TFormOptions &o = options();
    EXPECT_FALSE(part<QCheckBox>(o, "chFileListAllowColumnMoving")->isChecked());
    EXPECT_FALSE(part<QCheckBox>(o, "chFileListGridLines")->isChecked());
    EXPECT_FALSE(part<QCheckBox>(o, "chFileListIconClickOpen")->isChecked());
    EXPECT_FALSE(part<QCheckBox>(o, "chKeepDates")->isChecked());
    // The German text on the control shows that the language change reached the texts after the
    // restart.
    EXPECT_EQ(part<QCheckBox>(o, "chKeepDates")->text(), QStringLiteral("Originaldatum und Metadaten beibehalten"));
    EXPECT_EQ(part<QSpinBox>(o, "edFileListFontSize")->value(), 15);
    EXPECT_EQ(part<QSpinBox>(o, "edFileListRowHeight")->value(), 31);
    EXPECT_EQ(part<QComboBox>(o, "cbFileListFileAnalysis")->currentIndex(), 1);
    EXPECT_EQ(part<QComboBox>(o, "cbDefaultVideoCodec")->currentIndex(), 0);
    EXPECT_EQ(part<QComboBox>(o, "cbLanguage")->currentText(), QStringLiteral("Deutsch"));
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Optionen"));
}

TEST_F(OptionsTest, FillingControlsNeverActs)
{
    TFormMain &main = start();
    TFormOptions &o = options();
    TFileGrid &g = *main.Grid();
    TProgramOptions &programOptions = main.ProgramOptions();
    int changes = 0;
    // Counts every change the options object reports. The Options window is the context, so the
    // counter goes with it.
    QObject::connect(&programOptions, &TProgramOptions::changed, &o, [&changes] { ++changes; });

    // Options changed elsewhere: the controls follow, and filling them sets nothing back.
    TProgramOptionValues v = programOptions.Values();
    v.Grid.ListFontSize = 9;
    v.Grid.GridLines = !v.Grid.GridLines;
    programOptions.Set(v);
    EXPECT_EQ(changes, 1);
    // The count stays at 1 after InitControls, which shows that filling the controls writes
    // nothing back.
    o.InitControls();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(part<QFontComboBox>(o, "cbFileListFont")->currentText(), g.ListFontName());
    EXPECT_EQ(part<QSpinBox>(o, "edFileListFontSize")->value(), 9);
    EXPECT_EQ(part<QCheckBox>(o, "chFileListGridLines")->isChecked(), g.GridLines());
    // Index 2 is None, from the saved FileAnalysis=None.
    EXPECT_EQ(part<QComboBox>(o, "cbFileListFileAnalysis")->currentIndex(), 2);
    EXPECT_EQ(part<QSpinBox>(o, "edFileListRowHeight")->value(), 20);
    EXPECT_EQ(programOptions.Values().FileAnalysis, faNone);
}

TEST_F(OptionsTest, TheOpenWindowFollowsTheOptions)
{
    TFormMain &main = start();
    TFormOptions &o = options();
    TFileGrid &g = *main.Grid();
    main.show();
    command(main, "actShowOptions")->trigger();
    ASSERT_TRUE(o.isVisible());

    // The look is changed through the options object while the window is open, not through its
    // boxes.
    TGridLook look = main.ProgramOptions().Values().Grid;
    look.GridLines = false;
    look.AllowRowMoving = false;
    main.ProgramOptions().SetGridLook(look);
    EXPECT_FALSE(part<QCheckBox>(o, "chFileListGridLines")->isChecked());
    EXPECT_FALSE(part<QCheckBox>(o, "chFileListAllowRowMoving")->isChecked());
    EXPECT_FALSE(g.GridLines());
    EXPECT_FALSE(g.AllowRowMoving());

    // A column toggled in the main window is no option: the window keeps what it shows.
    command(main, "colStatusVisibleAction")->trigger();
    EXPECT_FALSE(part<QCheckBox>(o, "chFileListAllowRowMoving")->isChecked());
    // The grid look compares equal, so toggling a column left the options untouched.
    EXPECT_EQ(main.ProgramOptions().Values().Grid, look);
}

TEST_F(OptionsTest, DesktopLauncherMadeOnceInTheDesktopFolder)
{
    start();
    TFormOptions &o = options();
    // The launcher goes into the desktop folder the fixture set up in the temporary directory.
    const QString launcher = platform.desktop + QStringLiteral("/Tavrin.desktop");
    ASSERT_FALSE(QFile::exists(launcher));

    part<QPushButton>(o, "btnCreateShortcutOnDesktop")->click();
    ASSERT_TRUE(QFile::exists(launcher));
    // The Exec line must start with the quoted path of the running program.
    EXPECT_TRUE(testsupport::readFile(launcher).contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8()));

    // Overwriting the launcher with other content shows that a second click leaves an existing
    // file alone.
    ASSERT_TRUE(testsupport::writeFile(launcher, "kept"));
    part<QPushButton>(o, "btnCreateShortcutOnDesktop")->click();
    EXPECT_EQ(testsupport::readFile(launcher), QByteArray("kept"));
    EXPECT_TRUE(messages.shown.isEmpty());

    // No desktop folder: nothing happens, and nothing is said.
    platform.desktop.clear();
    // With an empty desktop path the click makes no file and shows no message.
    part<QPushButton>(o, "btnCreateShortcutOnDesktop")->click();
    EXPECT_TRUE(messages.shown.isEmpty());
}
