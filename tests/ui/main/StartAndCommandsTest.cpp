// First start, the command set and its enabling rules.
#include "core/app/AppText.h"
#include "core/filelist/FileListModel.h"
#include "ui/conversion/FormErrors.h"
#include "ui/kit/GridFooter.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FormAbout.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/options/FormOptions.h"

#include "support/gui/WindowParts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QUrl>
#include <QWidget>

using testsupport::command;
using testsupport::part;

// Checks the defaults after start() with no arguments: caption, sizes, stay-on-top off, settings
// paths, output options, the grid's design-time columns, and which commands an empty list leaves
// on.
TEST_F(MainWindowTest, FirstStartWithoutSettingsFile)
{
    TFormMain &w = start();
    EXPECT_EQ(w.windowTitle(), QLatin1String(ProductCaption));
    EXPECT_EQ(w.minimumSize(), QSize(650, 400));
    EXPECT_EQ(w.size(), QSize(870, 700));
    EXPECT_FALSE(w.StayOnTop());
    EXPECT_TRUE(command(w, "actEsc")->isEnabled());
    // The ini path the program resolved must be the fixture's iniName(), and the profiles folder
    // must exist as a directory once start() returns.
    EXPECT_EQ(AppParams.IniName, iniName());
    EXPECT_TRUE(QFileInfo(AppParams.ProfilesDir).isDir());
    // With no folder stored yet, Add Files opens in the fixture's application directory.
    EXPECT_EQ(w.AddFilesDir(), appDir.path());
    EXPECT_EQ(part<QComboBox>(w, "cbOutputExists")->currentText(), "Rename file");
    // Only entry 2 of the after-conversion list is pinned here, not the length of the list.
    EXPECT_EQ(part<QComboBox>(w, "cbAfterConversion")->itemText(2), "Close Windows");
    EXPECT_TRUE(part<QRadioButton>(w, "rbOutDirIsInDir")->isChecked());
    // The output folder field is off because writing next to the input is the default. The last
    // step of EnablingRulesFollowChecksAndSelection shows it turning on with rbOutDir.
    EXPECT_FALSE(part<QLineEdit>(w, "edOutDir")->isEnabled());

    // Design-time columns.
    TFileGrid *g = w.Grid();
    EXPECT_EQ(g->ColumnWidth(colFileName), 220);
    EXPECT_EQ(g->ColumnPosition(colStatus), 28);
    EXPECT_FALSE(g->ColumnVisible(colVideoCodec));
    EXPECT_TRUE(g->ColumnVisible(colAudio));
    EXPECT_EQ(g->HeaderHeight(), 22);
    // The bitrate header carries its unit. The file name header starts with a space, which
    // LanguageSwitchTest also prepends when it builds its expected value.
    EXPECT_EQ(w.FileList().headerData(colVideoBitrate, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Video bitrate [kbit/s]");
    EXPECT_EQ(w.FileList().headerData(colFileName, Qt::Horizontal, Qt::DisplayRole).toString(), " File");

    // An empty list: every list command is off.
    for (const char *name :
         {"actSaveFileList", "actClearFileList", "actShowHideFileInfo", "actInvertSelection", "actCheckAll",
          "actUncheckAll", "actConvert", "actSaveBat", "actRemoveChecked", "actExploreDirectory"})
        EXPECT_FALSE(command(w, name)->isEnabled()) << name;
    // With no selected row the directory in the caption is empty, which leaves an empty pair of
    // quotes.
    EXPECT_EQ(command(w, "actExploreDirectory")->text(), "Open directory \"\"");
    // Adding files is the list command that must stay on with an empty list.
    EXPECT_TRUE(command(w, "actAddFiles")->isEnabled());
}

// Each case also checks the tooltip, which must equal the caption. An empty key means no shortcut,
// and actEsc is the one command with a key but no caption.
TEST_F(MainWindowTest, CommandsCaptionsShortcutsAndPlaces)
{
    TFormMain &w = start();
    struct Case {
        QAction *a;
        const char *caption;
        const char *key;
    };
    const Case cases[] = {
        {command(w, "actConvert"), "Convert checked files", "Ctrl+E"},
        {command(w, "actShowOptions"), "Options...", "F12"},
        {command(w, "actMinimizeToTray"), "Minimize to system tray", "Ctrl+Shift+M"},
        {command(w, "actShowProgressWindow"), "Show progress window", "F8"},
        {command(w, "actShowHideFileInfo"), "Show / hide video file properties", "F10"},
        {command(w, "actShowHideFormErrors"), "Show / hide error log", "F11"},
        {command(w, "actAddFiles"), "Add files to list...", "Ctrl+O"},
        {command(w, "actAddFolder"), "Add files from folder...", "Ctrl+F"},
        {command(w, "actCheckAll"), "Check all", "Ctrl+A"},
        {command(w, "actInvertSelection"), "Invert selection", "Ctrl+I"},
        {command(w, "actLoadFileList"), "Load file list...", "Ctrl+Shift+O"},
        {command(w, "actSaveFileList"), "Save file list...", "Ctrl+Shift+S"},
        {command(w, "actLoadProfile"), "Load encoder settings...", "Ctrl+P"},
        {command(w, "actSaveProfile"), "Save encoder settings...", "Ctrl+S"},
        {command(w, "actShowCmdLine"), "Show / hide FFmpeg command-line parameters...", "F2"},
        {command(w, "actToolsInfo"), "Tools info...", "Ctrl+Shift+I"},
        {command(w, "actHelp"), "Help", "F1"},
        {command(w, "actAbout"), "About...", "Ctrl+Shift+F1"},
        {command(w, "actGoToFacebook"), "Facebook", ""},
        {command(w, "actSaveBat"), "Save script...", ""},
        {command(w, "actExit"), "Exit", "Ctrl+Q"},
        {command(w, "actEsc"), "", "Esc"},
        {command(w, "actShowHideBottomPanel"), "Show / hide bottom panel", "F9"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.a->text(), c.caption);
        EXPECT_EQ(c.a->toolTip(), c.caption);
        // The caption is streamed on a mismatch so the failing case is named, since the shortcut
        // string alone may be empty.
        EXPECT_EQ(c.a->shortcut().toString(), c.key) << c.caption;
    }
    // The toolbar shows iconText, a shorter word than the menu caption "Convert checked files",
    // and the command must carry an icon.
    EXPECT_EQ(command(w, "actConvert")->iconText(), "Convert");
    EXPECT_FALSE(command(w, "actConvert")->icon().isNull());

    QStringList menus;
    for (QAction *m : w.menuBar()->actions())
        menus << m->text();
    EXPECT_EQ(menus, QStringList({"File", "View", "File list", "Encoder", "Help"}));
    QStringList tools;
    // Separators are recorded as "|", so the check pins where the groups split as well as the
    // button texts and their order.
    for (QAction *a : part<QToolBar>(w, "tbMain")->actions())
        tools << (a->isSeparator() ? "|" : a->iconText());
    EXPECT_EQ(tools, QStringList({"Add files", "Add folder", "Remove", "|", "Convert", "|", "File info", "Options", "|",
                                  "Stay on top"}));
    EXPECT_EQ(part<QToolBar>(w, "tbMain")->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    // The conditional expression adds to one counter per action: the column chooser holds 27
    // toggles split by 3 separators.
    int chooserItems = 0, separators = 0;
    for (QAction *a : part<QMenu>(w, "popColumns")->actions())
        a->isSeparator() ? ++separators : ++chooserItems;
    EXPECT_EQ(chooserItems, 27);
    EXPECT_EQ(separators, 3);
    // The row pop-up menu's count includes its separators.
    EXPECT_EQ(part<QMenu>(w, "popLv")->actions().size(), 29);   // 21 commands, 8 separators
}

TEST_F(MainWindowTest, EnablingRulesFollowChecksAndSelection)
{
    TFormMain &w = start();
    // Every file added starts checked, so with three rows Check All has nothing to do and stays
    // off, while Convert and Uncheck All are on.
    for (int i = 0; i < 3; ++i)
        w.AddFileNames({makeFile(QString("c%1.3gp").arg(i))});
    ASSERT_EQ(w.FileList().rowCount(), 3);
    EXPECT_TRUE(command(w, "actConvert")->isEnabled());
    EXPECT_FALSE(command(w, "actCheckAll")->isEnabled());
    EXPECT_TRUE(command(w, "actUncheckAll")->isEnabled());
    // Nothing is selected yet, so the selection commands are off.
    EXPECT_FALSE(command(w, "actCheckSelected")->isEnabled());

    // With no row checked, every command that acts on checked rows turns off. Save File List stays
    // on because it needs only a non-empty list.
    command(w, "actUncheckAll")->trigger();
    EXPECT_FALSE(command(w, "actConvert")->isEnabled());
    EXPECT_FALSE(command(w, "actSaveBat")->isEnabled());
    EXPECT_FALSE(command(w, "actRemoveChecked")->isEnabled());
    EXPECT_FALSE(command(w, "actUncheckAll")->isEnabled());
    EXPECT_TRUE(command(w, "actCheckAll")->isEnabled());
    EXPECT_TRUE(command(w, "actSaveFileList")->isEnabled());

    // Row 1 is unchecked, so only Check Selected turns on. The explore command now names the
    // folder of the selected file, which is files.path().
    w.Grid()->SelectRow(1);
    EXPECT_TRUE(command(w, "actCheckSelected")->isEnabled());
    EXPECT_FALSE(command(w, "actUncheckSelected")->isEnabled());
    EXPECT_TRUE(command(w, "actExploreDirectory")->isEnabled());
    EXPECT_EQ(command(w, "actExploreDirectory")->text(), "Open directory \"" + files.path() + "\"");
    command(w, "actCheckSelected")->trigger();
    EXPECT_TRUE(w.FileList().IsChecked(1));
    EXPECT_FALSE(w.FileList().IsChecked(0));
    EXPECT_TRUE(command(w, "actUncheckSelected")->isEnabled());
    // Before this trigger only row 1 is checked; the flip checks rows 0 and 2 and unchecks row 1,
    // which gives the count of 2.
    command(w, "actInvertSelection")->trigger();
    EXPECT_EQ(w.FileList().GetNgCheckedCount(), 2);

    // Choosing an output folder of one's own enables both the field and its browse command.
    part<QRadioButton>(w, "rbOutDir")->click();
    EXPECT_TRUE(part<QLineEdit>(w, "edOutDir")->isEnabled());
    EXPECT_TRUE(command(w, "actBrowseOutDir")->isEnabled());
}

TEST_F(MainWindowTest, DisableAllAndEnableAll)
{
    TFormMain &w = start();
    w.AddFileNames({makeFile("a.3gp")});
    // During a run even Esc, Exit, the tray show/hide command, the column chooser toggles and the
    // grid itself are off.
    w.DisableAll();
    for (const char *name :
         {"actConvert", "actEsc", "actExit", "actAddFiles", "actShowHideMainWindow", "colSizeVisibleAction"})
        EXPECT_FALSE(command(w, name)->isEnabled()) << name;
    EXPECT_FALSE(w.Grid()->isEnabled());
    // A check box changing during a run does not bring commands back.
    w.FileList().SetChecked(0, false);
    EXPECT_FALSE(command(w, "actCheckAll")->isEnabled());
    command(w, "actEsc")->trigger();
    // EnableAll recomputes from the list: the one file is now unchecked, so Check All is on and
    // Convert is off.
    w.EnableAll();
    EXPECT_TRUE(command(w, "actEsc")->isEnabled());
    EXPECT_TRUE(command(w, "actCheckAll")->isEnabled());
    EXPECT_FALSE(command(w, "actConvert")->isEnabled());
    EXPECT_TRUE(w.Grid()->isEnabled());
}

TEST_F(MainWindowTest, FooterTotalsAndRemoveChecked)
{
    TFormMain &w = start();
    QStringList names;
    // File i holds (i+1) KB, so the five files total 1+2+3+4+5 = 15 KB.
    for (int i = 0; i < 5; ++i)
        names << makeFile(QString("f%1.avi").arg(i), QByteArray(1024 * (i + 1), 'x'));
    w.AddFileNames(names);
    TGridFooter *f = w.Grid()->Footer();
    EXPECT_EQ(f->Text(colNo), "5");
    EXPECT_EQ(f->Text(colActive), "5");
    EXPECT_EQ(f->Text(colSize), "15.00 KB");

    // Unchecking the 1 KB and 3 KB files leaves 3 active rows of 2+4+5 = 11 KB, so the size total
    // counts checked rows only.
    w.FileList().SetChecked(0, false);
    w.FileList().SetChecked(2, false);
    EXPECT_EQ(f->Text(colActive), "3");
    EXPECT_EQ(f->Text(colSize), "11.00 KB");
    // The checked rows f1, f3 and f4 go, leaving f0 and f2, and f2 is renumbered from 3 to 2.
    // Neither row is checked, so the active total is 0 and the size total is blank.
    command(w, "actRemoveChecked")->trigger();
    ASSERT_EQ(w.FileList().rowCount(), 2);
    EXPECT_EQ(w.FileList().GetNgShortFileName(1), "f2.avi");
    EXPECT_EQ(w.FileList().data(w.FileList().index(1, colNo), Qt::DisplayRole).toString(), "2");
    EXPECT_EQ(f->Text(colNo), "2");
    EXPECT_EQ(f->Text(colActive), "0");
    EXPECT_EQ(f->Text(colSize), "");
    command(w, "actClearFileList")->trigger();
    EXPECT_EQ(w.FileList().rowCount(), 0);
    // An empty list shows a blank count, not "0".
    EXPECT_EQ(f->Text(colNo), "");
}

// Removing more than one row asks first; "No" keeps the list as it is. One row goes at once.
TEST_F(MainWindowTest, RemovingSeveralRowsAsksFirst)
{
    TFormMain &w = start();
    w.AddFileNames({makeFile("a.avi"), makeFile("b.avi"), makeFile("c.avi")});
    // The stubbed answer is No. Each command must leave all 3 rows, and takeLast consumes its
    // question so the next command is checked on its own.
    messages.answerYes = false;
    for (const char *name : {"actRemoveChecked", "actClearFileList"}) {
        command(w, name)->trigger();
        EXPECT_EQ(w.FileList().rowCount(), 3) << name;
        ASSERT_FALSE(messages.shown.isEmpty()) << name;
        EXPECT_EQ(messages.shown.takeLast(), "Remove 3 files from the list?") << name;
        EXPECT_EQ(messages.kinds.takeLast(), TMessageKind::Question) << name;
    }
    // With one row checked, Remove Checked removes it without asking. The emptied message list
    // proves no question was shown.
    w.FileList().SetAllChecked(false);
    w.FileList().SetChecked(1, true);
    command(w, "actRemoveChecked")->trigger();   // one row: no question
    EXPECT_EQ(w.FileList().rowCount(), 2);
    EXPECT_TRUE(messages.shown.isEmpty());
    // Answered Yes, Clear asks once with the count of 2 rows left and empties the list.
    messages.answerYes = true;
    command(w, "actClearFileList")->trigger();
    EXPECT_EQ(w.FileList().rowCount(), 0);
    EXPECT_EQ(messages.shown, QStringList{"Remove 2 files from the list?"});
}

TEST_F(MainWindowTest, ExploreDirectoryAndLinksGoThroughThePlatform)
{
    TFormMain &w = start();
    const QString a = makeFile("sub/a.3gp");
    w.AddFileNames({a});
    w.Grid()->SelectRow(0);
    // The platform stub records each call as text, and "show" gets the file itself, not its
    // folder.
    command(w, "actExploreDirectory")->trigger();
    EXPECT_EQ(platform.calls.last(), "show " + a);

    // Once the file tree is deleted, the command gives exactly one warning that names the missing
    // sub folder.
    QDir(files.path()).removeRecursively();
    command(w, "actExploreDirectory")->trigger();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], "Warning: Directory \"" + files.path() + "/sub\" does not exists!");

    command(w, "actGoToTwitter")->trigger();
    // With no doc/index.html beside the program, Help opens a web URL. Once that file is written,
    // Help opens it as a local file URL instead.
    command(w, "actHelp")->trigger();   // no guide beside the program: the web page
    EXPECT_TRUE(platform.calls.last().startsWith("url https://"));
    ASSERT_TRUE(testsupport::writeFile(appDir.filePath("doc/index.html"), "<html></html>"));
    command(w, "actHelp")->trigger();
    EXPECT_EQ(platform.calls.last(), "url " + QUrl::fromLocalFile(appDir.filePath("doc/index.html")).toString());
    // None of these commands reached the stub's power-off call.
    EXPECT_EQ(platform.calls.filter("poweroff").size(), 0);
}

TEST_F(MainWindowTest, IconClickOpensTheFileWhenAllowed)
{
    TFormMain &w = start();
    const QString a = makeFile("a.3gp");
    w.AddFileNames({a});
    QTableView *view = w.Grid()->View();
    // A click on the icon cell asks the platform to open the file, passing the file's folder with
    // it.
    emit view->clicked(view->model()->index(0, colIcon));
    EXPECT_EQ(platform.calls.last(), "file " + a + " in " + files.path());
    w.ProgramOptions().SetOpenFileAfterIconClick(false);
    // The recorded calls are cleared first, so an empty list proves that with the option off a
    // click calls nothing.
    platform.calls.clear();
    emit view->clicked(view->model()->index(0, colIcon));
    EXPECT_TRUE(platform.calls.isEmpty());
}

TEST_F(MainWindowTest, ColumnChooserTogglesColumns)
{
    TFormMain &w = start();
    EXPECT_FALSE(w.Grid()->ColumnVisible(colVideoFPS));
    // Chooser actions are named col<column>VisibleAction, and triggering one toggles that column
    // in the grid.
    command(w, "colVideoFPSVisibleAction")->trigger();
    EXPECT_TRUE(w.Grid()->ColumnVisible(colVideoFPS));
    // aboutToShow refreshes the check marks from the grid, so the action is checked once the
    // column is visible.
    emit part<QMenu>(w, "popColumns")->aboutToShow();
    EXPECT_TRUE(command(w, "colVideoFPSVisibleAction")->isChecked());
    // Columns that cannot be hidden, such as colActive, get no chooser action at all.
    EXPECT_EQ(w.findChild<QAction *>("colActiveVisibleAction"), nullptr);   // a fixed column
    EXPECT_EQ(command(w, "colVideoFPSVisibleAction")->text(), "Frames/sec.");
}

TEST_F(MainWindowTest, StayOnTopTrayAndAbout)
{
    TFormMain &w = start();
    w.show();
    // The command toggles: its first trigger sets the flag, the window hint and the check mark,
    // and its second trigger removes the hint.
    command(w, "actStayOnTop")->trigger();
    EXPECT_TRUE(w.StayOnTop());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(command(w, "actStayOnTop")->isChecked());
    command(w, "actStayOnTop")->trigger();
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);

    // Opening the tray menu sets the show/hide caption from the window's state; a visible window
    // offers minimizing.
    emit part<QMenu>(w, "trayMenu")->aboutToShow();
    EXPECT_EQ(command(w, "actShowHideMainWindow")->text(), "Minimize to system tray");
    command(w, "actShowHideMainWindow")->trigger();
    // Without a tray the window is minimized, never lost.
    EXPECT_TRUE(w.isMinimized() || !w.isVisible());

    QWidget *about = w.About();
    ASSERT_NE(about, nullptr);
    // Equal minimum and maximum sizes keep the About window at 435×345, and it stays on top.
    EXPECT_EQ(about->minimumSize(), QSize(435, 345));
    EXPECT_EQ(about->maximumSize(), QSize(435, 345));
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_TRUE(about->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MainWindowTest, CommandLineArgumentsAreAddedAsDropped)
{
    // What a file manager's "Open with" passes: files, a folder, a file list; names relative
    // to the working directory are taken from there.
    const QString a = makeFile("arg.mp4");
    const QString b = makeFile("second.mp4");
    const QString inFolder = makeFile("folder/third.mp4");
    const QString listed = makeFile("listed/fourth.mp4");
    const QString lst = files.filePath("list.lst");
    ASSERT_TRUE(testsupport::writeFile(lst, listed.toUtf8() + "\n"));
    // The working directory is changed only around start(), so the relative "arg.mp4" resolves
    // under files.path(), and it is restored at once.
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(files.path());
    // The arguments are a relative file, an absolute file, a folder, a list file naming one more
    // file, and a file that does not exist. Four rows are expected, since the missing file is
    // skipped.
    TFormMain &w = start({"arg.mp4", b, files.filePath("folder"), lst, files.filePath("missing.mp4")});
    QDir::setCurrent(oldCwd);
    waitForIntake(w);   // taken as a drop: opened up on the intake's worker
    QStringList added;
    for (int r = 0; r < w.FileList().rowCount(); ++r)
        added << w.FileList().GetNgFullFileName(r);
    // Both lists are sorted, so the comparison holds whatever order the worker adds the files in.
    added.sort();
    QStringList expected{a, b, inFolder, listed};
    expected.sort();
    EXPECT_EQ(added, expected);
    EXPECT_EQ(w.Grid()->Footer()->Text(colNo), "4");
    // A second start given only the missing file must end with an empty list.
    waitForIntake(start({files.filePath("missing.mp4")}));
    EXPECT_EQ(window->FileList().rowCount(), 0);
}

TEST_F(MainWindowTest, AuxiliaryWindowsAreCreatedOnceInOrder)
{
    TFormMain &w = start();
    const QList<QWidget *> windows = w.AuxWindows();
    QStringList order;
    for (QWidget *aux : windows)
        order << aux->objectName();
    // Children keep the order they were created in.
    QStringList children;
    for (QObject *c : w.children())
        if (windows.contains(c))
            children << c->objectName();
    EXPECT_EQ(children, order);
    EXPECT_EQ(order, QStringList({"FormAbout", "FormProgress", "FormOptions", "FormFileInfo", "FormErrors",
                                  "FormCmdLine", "FormToolsInfo"}));
    // A second call must return the same objects, so no second set of windows is created.
    w.CreateAuxWindows();
    EXPECT_EQ(w.AuxWindows(), windows);
    // The error log command toggles its window, while Options only shows its window.
    command(w, "actShowHideFormErrors")->trigger();
    EXPECT_TRUE(w.Errors()->isVisible());
    command(w, "actShowHideFormErrors")->trigger();
    EXPECT_FALSE(w.Errors()->isVisible());
    command(w, "actShowOptions")->trigger();
    EXPECT_TRUE(w.Options()->isVisible());
}

TEST_F(MainWindowTest, SortingAndMovingRowsReorderTheList)
{
    TFormMain &w = start();
    // The sizes are 2, 1 and 3 bytes. Sorting by size in descending order gives c, b, a, and c
    // keeps number 3 because it was added third.
    w.AddFileNames({makeFile("b.avi", "12"), makeFile("a.avi", "1"), makeFile("c.avi", "123")});
    QTableView *view = w.Grid()->View();
    view->horizontalHeader()->setSortIndicator(colSize, Qt::DescendingOrder);
    EXPECT_EQ(w.FileList().GetNgShortFileName(0), "c.avi");
    EXPECT_EQ(w.FileList().GetNgShortFileName(2), "a.avi");
    // Numbers stay with their files until the list is renumbered.
    EXPECT_EQ(w.FileList().Row(0).Num[colNo], 3);

    // Dragging visual row 0 to position 2 reorders the model itself, so b and a move up and c goes
    // last. The header then maps visual to logical one to one again.
    view->verticalHeader()->moveSection(0, 2);
    EXPECT_EQ(w.FileList().GetNgShortFileName(2), "c.avi");
    EXPECT_EQ(w.FileList().GetNgShortFileName(0), "b.avi");
    EXPECT_EQ(view->verticalHeader()->visualIndex(0), 0);
    const QString lst = files.filePath("order.lst");
    // The saved list follows the model's order: b.avi comes first, and each line ends in CRLF.
    ASSERT_TRUE(w.SaveFileListFile(lst));
    EXPECT_TRUE(testsupport::readFile(lst).startsWith((files.filePath("b.avi") + "\r\n").toUtf8()));

    // Turning row moving off in the grid options must make the vertical header's sections fixed.
    TGridLook look = w.ProgramOptions().Values().Grid;
    look.AllowRowMoving = false;
    w.ProgramOptions().SetGridLook(look);
    EXPECT_FALSE(view->verticalHeader()->sectionsMovable());
}
