// First start, the command set and its enabling rules.
#include "MainWindowFixture.h"

#include "core/filelist/FileListModel.h"
#include "ui/kit/GridFooter.h"
#include "ui/conversion/FormErrors.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FormAbout.h"
#include "ui/options/FormOptions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QUrl>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QWidget>

TEST_F(MainWindowTest, FirstStartWithoutSettingsFile)
{
    TFormMain &w = start();
    EXPECT_EQ(w.windowTitle(), "Tavrin 1.9  [64-bit]");
    EXPECT_EQ(w.minimumSize(), QSize(650, 400));
    EXPECT_EQ(w.size(), QSize(870, 700));
    EXPECT_FALSE(w.StayOnTop());
    EXPECT_TRUE(w.actEsc->isEnabled());
    EXPECT_EQ(AppParams.IniName, iniName());
    EXPECT_TRUE(QFileInfo(AppParams.ProfilesDir).isDir());
    EXPECT_EQ(w.AddFilesDir(), appDir.path());
    EXPECT_EQ(w.cbOutputExists->currentText(), "Rename file");
    EXPECT_EQ(w.cbAfterConversion->itemText(2), "Close Windows");
    EXPECT_TRUE(w.rbOutDirIsInDir->isChecked());
    EXPECT_FALSE(w.edOutDir->isEnabled());

    // Design-time columns.
    TFileGrid *g = w.Grid();
    EXPECT_EQ(g->ColumnWidth(colFileName), 220);
    EXPECT_EQ(g->ColumnPosition(colStatus), 28);
    EXPECT_FALSE(g->ColumnVisible(colVideoCodec));
    EXPECT_TRUE(g->ColumnVisible(colAudio));
    EXPECT_EQ(g->HeaderHeight(), 22);
    EXPECT_EQ(w.FileList().headerData(colVideoBitrate, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Video bitrate [kbit/s]");
    EXPECT_EQ(w.FileList().headerData(colFileName, Qt::Horizontal, Qt::DisplayRole).toString(), " File");

    // An empty list: every list command is off.
    for (QAction *a : {w.actSaveFileList, w.actClearFileList, w.actShowHideFileInfo, w.actInvertSelection,
                       w.actCheckAll, w.actUncheckAll, w.actConvert, w.actSaveBat, w.actRemoveChecked,
                       w.actExploreDirectory})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(w.actExploreDirectory->text(), "Open directory \"\"");
    EXPECT_TRUE(w.actAddFiles->isEnabled());
}

TEST_F(MainWindowTest, CommandsCaptionsShortcutsAndPlaces)
{
    TFormMain &w = start();
    struct Case { QAction *a; const char *caption; const char *key; };
    const Case cases[] = {
        {w.actConvert, "Convert checked files", "Ctrl+E"},
        {w.actShowOptions, "Options...", "F12"},
        {w.actMinimizeToTray, "Minimize to system tray", "Ctrl+Shift+M"},
        {w.actShowProgressWindow, "Show progress window", "F8"},
        {w.actShowHideFileInfo, "Show / hide video file properties", "F10"},
        {w.actShowHideFormErrors, "Show / hide error log", "F11"},
        {w.actAddFiles, "Add files to list...", "Ctrl+O"},
        {w.actAddFolder, "Add files from folder...", "Ctrl+F"},
        {w.actCheckAll, "Check all", "Ctrl+A"},
        {w.actInvertSelection, "Invert selection", "Ctrl+I"},
        {w.actLoadFileList, "Load file list...", "Ctrl+Shift+O"},
        {w.actSaveFileList, "Save file list...", "Ctrl+Shift+S"},
        {w.actLoadProfile, "Load encoder settings...", "Ctrl+P"},
        {w.actSaveProfile, "Save encoder settings...", "Ctrl+S"},
        {w.actShowCmdLine, "Show / hide FFmpeg command-line parameters...", "F2"},
        {w.actToolsInfo, "Tools info...", "Ctrl+Shift+I"},
        {w.actHelp, "Help", "F1"},
        {w.actAbout, "About...", "Ctrl+Shift+F1"},
        {w.actGoToFacebook, "Facebook", ""},
        {w.actSaveBat, "Save BAT file...", ""},
        {w.actEsc, "", "Esc"},
        {w.actShowHideBottomPanel, "Show / hide bottom panel", "F9"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.a->text(), c.caption);
        EXPECT_EQ(c.a->toolTip(), c.caption);
        EXPECT_EQ(c.a->shortcut().toString(), c.key) << c.caption;
    }
    EXPECT_EQ(w.actConvert->iconText(), "Convert");
    EXPECT_FALSE(w.actConvert->icon().isNull());

    QStringList menus;
    for (QAction *m : w.menuBar()->actions())
        menus << m->text();
    EXPECT_EQ(menus, QStringList({"File", "View", "File list", "Encoder", "Help"}));
    QStringList tools;
    for (QAction *a : w.toolBar()->actions())
        tools << (a->isSeparator() ? "|" : a->iconText());
    EXPECT_EQ(tools, QStringList({"Add files", "Add folder", "Remove", "|", "Convert", "|", "File info",
                                  "Options", "|", "Stay on top"}));
    EXPECT_EQ(w.toolBar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    int chooserItems = 0, separators = 0;
    for (QAction *a : w.popColumns()->actions())
        a->isSeparator() ? ++separators : ++chooserItems;
    EXPECT_EQ(chooserItems, 27);
    EXPECT_EQ(separators, 3);
    EXPECT_EQ(w.popLv()->actions().size(), 19);   // 14 commands, 5 separators
}

TEST_F(MainWindowTest, EnablingRulesFollowChecksAndSelection)
{
    TFormMain &w = start();
    for (int i = 0; i < 3; ++i)
        w.AddFileNames({makeFile(QString("c%1.3gp").arg(i))});
    ASSERT_EQ(w.FileList().rowCount(), 3);
    EXPECT_TRUE(w.actConvert->isEnabled());
    EXPECT_FALSE(w.actCheckAll->isEnabled());
    EXPECT_TRUE(w.actUncheckAll->isEnabled());
    EXPECT_FALSE(w.actCheckSelected->isEnabled());

    w.actUncheckAll->trigger();
    EXPECT_FALSE(w.actConvert->isEnabled());
    EXPECT_FALSE(w.actSaveBat->isEnabled());
    EXPECT_FALSE(w.actRemoveChecked->isEnabled());
    EXPECT_FALSE(w.actUncheckAll->isEnabled());
    EXPECT_TRUE(w.actCheckAll->isEnabled());
    EXPECT_TRUE(w.actSaveFileList->isEnabled());

    w.Grid()->SelectRow(1);
    EXPECT_TRUE(w.actCheckSelected->isEnabled());
    EXPECT_FALSE(w.actUncheckSelected->isEnabled());
    EXPECT_TRUE(w.actExploreDirectory->isEnabled());
    EXPECT_EQ(w.actExploreDirectory->text(), "Open directory \"" + files.path() + "\"");
    w.actCheckSelected->trigger();
    EXPECT_TRUE(w.FileList().IsChecked(1));
    EXPECT_FALSE(w.FileList().IsChecked(0));
    EXPECT_TRUE(w.actUncheckSelected->isEnabled());
    w.actInvertSelection->trigger();
    EXPECT_EQ(w.FileList().GetNgCheckedCount(), 2);

    w.rbOutDir->click();
    EXPECT_TRUE(w.edOutDir->isEnabled());
    EXPECT_TRUE(w.actBrowseOutDir->isEnabled());
}

TEST_F(MainWindowTest, DisableAllAndEnableAll)
{
    TFormMain &w = start();
    w.AddFileNames({makeFile("a.3gp")});
    w.DisableAll();
    for (QAction *a : {w.actConvert, w.actEsc, w.actExit, w.actAddFiles, w.actShowHideMainWindow,
                       w.actColVisible[colSize]})
        EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(w.Grid()->isEnabled());
    // A check box changing during a run does not bring commands back.
    w.FileList().SetChecked(0, false);
    EXPECT_FALSE(w.actCheckAll->isEnabled());
    w.actEsc->trigger();
    w.EnableAll();
    EXPECT_TRUE(w.actEsc->isEnabled());
    EXPECT_TRUE(w.actCheckAll->isEnabled());
    EXPECT_FALSE(w.actConvert->isEnabled());
    EXPECT_TRUE(w.Grid()->isEnabled());
}

TEST_F(MainWindowTest, FooterTotalsAndRemoveChecked)
{
    TFormMain &w = start();
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names << makeFile(QString("f%1.avi").arg(i), QByteArray(1024 * (i + 1), 'x'));
    w.AddFileNames(names);
    TGridFooter *f = w.Grid()->Footer();
    EXPECT_EQ(f->Text(colNo), "5");
    EXPECT_EQ(f->Text(colActive), "5");
    EXPECT_EQ(f->Text(colSize), "15.00 KB");

    w.FileList().SetChecked(0, false);
    w.FileList().SetChecked(2, false);
    EXPECT_EQ(f->Text(colActive), "3");
    EXPECT_EQ(f->Text(colSize), "11.00 KB");
    w.actRemoveChecked->trigger();
    ASSERT_EQ(w.FileList().rowCount(), 2);
    EXPECT_EQ(w.FileList().GetNgShortFileName(1), "f2.avi");
    EXPECT_EQ(w.FileList().data(w.FileList().index(1, colNo), Qt::DisplayRole).toString(), "2");
    EXPECT_EQ(f->Text(colNo), "2");
    EXPECT_EQ(f->Text(colActive), "0");
    EXPECT_EQ(f->Text(colSize), "");
    w.actClearFileList->trigger();
    EXPECT_EQ(w.FileList().rowCount(), 0);
    EXPECT_EQ(f->Text(colNo), "");
}

TEST_F(MainWindowTest, ExploreDirectoryAndLinksGoThroughThePlatform)
{
    TFormMain &w = start();
    const QString a = makeFile("sub/a.3gp");
    w.AddFileNames({a});
    w.Grid()->SelectRow(0);
    w.actExploreDirectory->trigger();
    EXPECT_EQ(platform.calls.last(), "show " + a);

    QDir(files.path()).removeRecursively();
    w.actExploreDirectory->trigger();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], "Warning: Directory \"" + files.path() + "/sub\" does not exists!");

    w.actGoToTwitter->trigger();
    w.actHelp->trigger();   // no guide beside the program: the web page
    EXPECT_TRUE(platform.calls.last().startsWith("url https://"));
    ASSERT_TRUE(testsupport::writeFile(appDir.filePath("doc/index.html"), "<html></html>"));
    w.actHelp->trigger();
    EXPECT_EQ(platform.calls.last(), "url " + QUrl::fromLocalFile(appDir.filePath("doc/index.html")).toString());
    EXPECT_EQ(platform.calls.filter("poweroff").size(), 0);
}

TEST_F(MainWindowTest, IconClickOpensTheFileWhenAllowed)
{
    TFormMain &w = start();
    const QString a = makeFile("a.3gp");
    w.AddFileNames({a});
    QTableView *view = w.Grid()->View();
    emit view->clicked(view->model()->index(0, colIcon));
    EXPECT_EQ(platform.calls.last(), "file " + a + " in " + files.path());
    w.ProgramOptions().SetOpenFileAfterIconClick(false);
    platform.calls.clear();
    emit view->clicked(view->model()->index(0, colIcon));
    EXPECT_TRUE(platform.calls.isEmpty());
}

TEST_F(MainWindowTest, ColumnChooserTogglesColumns)
{
    TFormMain &w = start();
    EXPECT_FALSE(w.Grid()->ColumnVisible(colVideoFPS));
    w.actColVisible[colVideoFPS]->trigger();
    EXPECT_TRUE(w.Grid()->ColumnVisible(colVideoFPS));
    emit w.popColumns()->aboutToShow();
    EXPECT_TRUE(w.actColVisible[colVideoFPS]->isChecked());
    EXPECT_EQ(w.actColVisible[colActive], nullptr);
    EXPECT_EQ(w.actColVisible[colVideoFPS]->text(), "Frames/sec.");
}

TEST_F(MainWindowTest, StayOnTopTrayAndAbout)
{
    TFormMain &w = start();
    w.show();
    w.actStayOnTop->trigger();
    EXPECT_TRUE(w.StayOnTop());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.actStayOnTop->isChecked());
    w.actStayOnTop->trigger();
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);

    emit w.trayMenu()->aboutToShow();
    EXPECT_EQ(w.actShowHideMainWindow->text(), "Minimize to system tray");
    w.actShowHideMainWindow->trigger();
    // Without a tray the window is minimized, never lost.
    EXPECT_TRUE(w.isMinimized() || !w.isVisible());

    QWidget *about = w.About();
    ASSERT_NE(about, nullptr);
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
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(files.path());
    TFormMain &w = start({"arg.mp4", b, files.filePath("folder"), lst, files.filePath("missing.mp4")});
    QDir::setCurrent(oldCwd);
    QStringList added;
    for (int r = 0; r < w.FileList().rowCount(); ++r)
        added << w.FileList().GetNgFullFileName(r);
    added.sort();
    QStringList expected{a, b, inFolder, listed};
    expected.sort();
    EXPECT_EQ(added, expected);
    EXPECT_EQ(w.Grid()->Footer()->Text(colNo), "4");
    start({files.filePath("missing.mp4")});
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
    w.CreateAuxWindows();
    EXPECT_EQ(w.AuxWindows(), windows);
    w.actShowHideFormErrors->trigger();
    EXPECT_TRUE(w.Errors()->isVisible());
    w.actShowHideFormErrors->trigger();
    EXPECT_FALSE(w.Errors()->isVisible());
    w.actShowOptions->trigger();
    EXPECT_TRUE(w.Options()->isVisible());
}

TEST_F(MainWindowTest, SortingAndMovingRowsReorderTheList)
{
    TFormMain &w = start();
    w.AddFileNames({makeFile("b.avi", "12"), makeFile("a.avi", "1"), makeFile("c.avi", "123")});
    QTableView *view = w.Grid()->View();
    view->horizontalHeader()->setSortIndicator(colSize, Qt::DescendingOrder);
    EXPECT_EQ(w.FileList().GetNgShortFileName(0), "c.avi");
    EXPECT_EQ(w.FileList().GetNgShortFileName(2), "a.avi");
    // Numbers stay with their files until the list is renumbered.
    EXPECT_EQ(w.FileList().Row(0).Num[colNo], 3);

    view->verticalHeader()->moveSection(0, 2);
    EXPECT_EQ(w.FileList().GetNgShortFileName(2), "c.avi");
    EXPECT_EQ(w.FileList().GetNgShortFileName(0), "b.avi");
    EXPECT_EQ(view->verticalHeader()->visualIndex(0), 0);
    const QString lst = files.filePath("order.lst");
    ASSERT_TRUE(w.SaveFileListFile(lst));
    EXPECT_TRUE(testsupport::readFile(lst).startsWith((files.filePath("b.avi") + "\r\n").toUtf8()));

    TGridLook look = w.ProgramOptions().Values().Grid;
    look.AllowRowMoving = false;
    w.ProgramOptions().SetGridLook(look);
    EXPECT_FALSE(view->verticalHeader()->sectionsMovable());
}
