// The main window's commands: creation, menus, texts and the handlers that are not about
// the file list.
#include "core/app/AppLayout.h"
#include "core/app/AppText.h"
#include "core/app/ToolLocator.h"
#include "core/app/UserMessages.h"
#include "core/encoder/FFmpegCommand.h"
#include "core/filelist/FileListModel.h"
#include "core/filelist/FileRowFill.h"
#include "core/lang/AppStrings.h"
#include "core/lang/Retranslation.h"
#include "core/lang/ToolMessages.h"
#include "core/platform/Platform.h"
#include "ui/cmdline/FormCmdLine.h"
#include "ui/conversion/ConversionController.h"
#include "ui/conversion/FormErrors.h"
#include "ui/conversion/FormProgress.h"
#include "ui/encoder/EncoderPanel.h"
#include "ui/encoder/ProfileBar.h"
#include "ui/kit/FrontWindow.h"
#include "ui/kit/Icons.h"
#include "ui/kit/NameFilter.h"
#include "ui/kit/PopupEsc.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FormAbout.h"
#include "ui/main/FormMain.h"
#include "ui/main/FormTrim.h"
#include "ui/main/WebLinks.h"
#include "ui/options/FormOptions.h"
#include "ui/windows/FormFileInfo.h"
#include "ui/windows/FormToolsInfo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>

// Creates a command parented to the main window and records it in m_actions. An empty icon name or
// an empty key sequence leaves that property unset. The later loop in createActions gives each
// recorded action its shortcut context, so every command must be made through here.
QAction *TFormMain::newAction(const char *name, const QString &icon, const QKeySequence &key)
{
    auto *a = new QAction(this);
    a->setObjectName(QString::fromLatin1(name));
    if (!icon.isEmpty())
        a->setIcon(KitIcon(icon));
    if (!key.isEmpty())
        a->setShortcut(key);
    m_actions << a;
    return a;
}

// Builds every command of the window, then connects each trigger to its handler. createMenus and
// SetLang dereference these action pointers, so this runs before both.
void TFormMain::createActions()
{
    using K = QKeySequence;
    actConvert = newAction("actConvert", QStringLiteral("convert"), K(Qt::CTRL | Qt::Key_E));
    actSaveBat = newAction("actSaveBat", QStringLiteral("bat"));
    actShowOptions = newAction("actShowOptions", QStringLiteral("options"), K(Qt::Key_F12));
    actStayOnTop = newAction("actStayOnTop", QStringLiteral("stay-on-top"));
    actStayOnTop->setCheckable(true);
    actMinimizeToTray = newAction("actMinimizeToTray", QStringLiteral("tray"), K(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    actExit = newAction("actExit", QStringLiteral("exit"), K(Qt::CTRL | Qt::Key_Q));
    // The empty braces give an empty QString, so newAction sets no icon for this command.
    actShowProgressWindow = newAction("actShowProgressWindow", {}, K(Qt::Key_F8));
    actShowHideFileInfo = newAction("actShowHideFileInfo", QStringLiteral("file-info"), K(Qt::Key_F10));
    actShowHideFormErrors = newAction("actShowHideFormErrors", QStringLiteral("errors"), K(Qt::Key_F11));
    actAddFiles = newAction("actAddFiles", QStringLiteral("add-file"), K(Qt::CTRL | Qt::Key_O));
    actAddFolder = newAction("actAddFolder", QStringLiteral("add-folder"), K(Qt::CTRL | Qt::Key_F));
    actRemoveChecked = newAction("actRemoveChecked", QStringLiteral("remove"));
    actClearFileList = newAction("actClearFileList", QStringLiteral("clear-list"));
    actCheckAll = newAction("actCheckAll", QStringLiteral("select-all"), K(Qt::CTRL | Qt::Key_A));
    actUncheckAll = newAction("actUncheckAll", QStringLiteral("uncheck-all"));
    actInvertSelection = newAction("actInvertSelection", QStringLiteral("select-invert"), K(Qt::CTRL | Qt::Key_I));
    actCheckSelected = newAction("actCheckSelected", QStringLiteral("check-selected"));
    actUncheckSelected = newAction("actUncheckSelected");
    actLoadFileList = newAction("actLoadFileList", QStringLiteral("open-list"), K(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    actSaveFileList = newAction("actSaveFileList", QStringLiteral("save-list"), K(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    actExploreDirectory = newAction("actExploreDirectory", QStringLiteral("open"));
    actTrim = newAction("actTrim");
    actLoadProfile = newAction("actLoadProfile", QStringLiteral("open"), K(Qt::CTRL | Qt::Key_P));
    actSaveProfile = newAction("actSaveProfile", QStringLiteral("save"), K(Qt::CTRL | Qt::Key_S));
    actSetDefaultEncoderSettings = newAction("actSetDefaultEncoderSettings");
    actShowCmdLine = newAction("actShowCmdLine", QStringLiteral("copy"), K(Qt::Key_F2));
    actToolsInfo = newAction("actToolsInfo", QStringLiteral("tools-info"), K(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    actHelp = newAction("actHelp", QStringLiteral("help"), K(Qt::Key_F1));
    actGoToHomePage = newAction("actGoToHomePage", QStringLiteral("home"));
    actGoToFacebook = newAction("actGoToFacebook", QStringLiteral("facebook"));
    actGoToTwitter = newAction("actGoToTwitter", QStringLiteral("twitter"));
    actAbout = newAction("actAbout", QStringLiteral("about"), K(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    actShowHideMainWindow = newAction("actShowHideMainWindow");
    actBrowseOutDir = newAction("actBrowseOutDir");
    actExploreOutDir = newAction("actExploreOutDir");
    actLoadSelectedProfile = newAction("actLoadSelectedProfile");
    actEsc = newAction("actEsc", {}, K(Qt::Key_Escape));
    actShowHideBottomPanel = newAction("actShowHideBottomPanel", {}, K(Qt::Key_F9));
    actUseSettingsForRows = newAction("actUseSettingsForRows");
    actUseBatchSettingsForRows = newAction("actUseBatchSettingsForRows");
    actRotate90 = newAction("actRotate90");
    actRotate180 = newAction("actRotate180");
    actRotate270 = newAction("actRotate270");
    // Only columns with HasVisibleKey get a visibility action, and any other actColVisible entry
    // is left as it was. SetLang checks each entry before using it. A column whose Name is X gets
    // the object name "XVisibleAction".
    for (const TFileColumnInfo &c : FileColumns()) {
        if (!c.HasVisibleKey)
            continue;
        const QByteArray name = QByteArray(c.Name) + "VisibleAction";
        QAction *a = newAction(name.constData());
        a->setCheckable(true);
        actColVisible[c.Column] = a;
        // The column number is copied into a plain int so the lambda captures a value that
        // outlives the loop variable.
        const int column = c.Column;
        // The handler flips the grid's current visibility and ignores the action's own check
        // state. InitColVisibleActions, run when the column popup is about to show, brings the
        // check marks back in line.
        connect(a, &QAction::triggered, this,
                [this, column] { m_grid->SetColumnVisible(column, !m_grid->ColumnVisible(column)); });
    }
    // Window-wide shortcuts of commands that live in no menu.
    addActions({actEsc, actShowHideBottomPanel});
    // This loop comes after the column actions are made, so they also get Qt::WindowShortcut. An
    // action created after this loop would keep Qt's default context.
    for (QAction *a : std::as_const(m_actions))
        a->setShortcutContext(Qt::WindowShortcut);

    // Connects a trigger to a callable with this window as the context object, so each connection
    // ends when the window is destroyed. The forwarding auto parameter lets every lambda keep its
    // own type.
    auto run = [this](QAction *a, auto &&fn) { connect(a, &QAction::triggered, this, fn); };
    run(actConvert, [this] { actConvertExecute(); });
    run(actSaveBat, [this] { actSaveBatExecute(); });
    run(actShowOptions, [this] { showAux(m_options); });
    run(actStayOnTop, [this] { actStayOnTopExecute(); });
    run(actMinimizeToTray, [this] { actMinimizeToTrayExecute(); });
    run(actExit, [this] { close(); });
    run(actShowProgressWindow, [this] { showAux(m_progress); });
    run(actShowHideFileInfo, [this] { actShowHideFileInfoExecute(); });
    // ShowReasonOf runs only while the errors window is hidden, because the toggle below is about
    // to show it. When the window is already visible, the toggle just hides it.
    run(actShowHideFormErrors, [this] {
        // Opened at the reason of the selected row.
        if (!m_errors->isVisible())
            m_errors->ShowReasonOf(m_model->GetNgFullFileName(m_grid->SelectedRow()));
        toggleAux(m_errors);
    });
    run(actAddFiles, [this] { actAddFilesExecute(); });
    run(actAddFolder, [this] { actAddFolderExecute(); });
    run(actRemoveChecked, [this] { actRemoveCheckedExecute(); });
    run(actClearFileList, [this] { actClearFileListExecute(); });
    run(actCheckAll, [this] {
        // Each check-state command calls InitControls after the model changes, the same call the
        // popups make when they are about to show.
        m_model->SetAllChecked(true);
        InitControls();
    });
    run(actUncheckAll, [this] {
        m_model->SetAllChecked(false);
        InitControls();
    });
    run(actInvertSelection, [this] {
        m_model->InvertChecks();
        InitControls();
    });
    run(actCheckSelected, [this] {
        m_model->SetCheckedRows(m_grid->SelectedRows(), true);
        InitControls();
    });
    run(actUseSettingsForRows, [this] {
        // The batch encoder settings are read once, so every selected row gets the same copy.
        // Clearing Profile means the row no longer carries a profile name.
        const TEncoderSettings settings = m_conversion.Encoder();
        changeSelectedRowSettings([&](TRowSettings &r) {
            r.Own = settings;
            r.Profile.clear();
        });
    });
    run(actUseBatchSettingsForRows, [this] {
        changeSelectedRowSettings([](TRowSettings &r) {
            // This drops the row's own encoder settings and profile name but leaves its Edits
            // alone, so a trim made earlier survives.
            r.Own.reset();
            r.Profile.clear();
        });
    });
    run(actUncheckSelected, [this] {
        m_model->SetCheckedRows(m_grid->SelectedRows(), false);
        InitControls();
    });
    run(actLoadFileList, [this] { actLoadFileListExecute(); });
    run(actSaveFileList, [this] { actSaveFileListExecute(); });
    run(actExploreDirectory, [this] { actExploreDirectoryExecute(); });
    run(actTrim, [this] { actTrimExecute(); });
    run(actLoadProfile, [this] { m_encoderPanel->actLoadProfileExecute(); });
    run(actSaveProfile, [this] { m_encoderPanel->actSaveProfileExecute(); });
    run(actSetDefaultEncoderSettings, [this] { m_encoderPanel->actSetDefaultEncoderSettingsExecute(); });
    run(actShowCmdLine, [this] {
        // When the command-line window is visible, the toggle will hide it, so no analysis is
        // fetched and a null pointer is passed. When it is hidden and no row is valid, analysisOf
        // returns an empty, non-null analysis, so a default TVideoFileInfo is passed.
        const TSharedAnalysis analysis = m_cmdLine->isVisible() ? nullptr : SelectedAnalysis();
        // info lives in this scope so the pointer handed to ToggleCommandLine stays valid for the
        // whole call.
        const TVideoFileInfo info = analysis ? analysis->Info() : TVideoFileInfo();
        m_cmdLine->ToggleCommandLine(m_conversion.Encoder(),
                                     m_conversion.BuildEnvironment(m_programOptions.Values().KeepDates),
                                     analysis ? &info : nullptr, selectedRowSettings());
    });
    run(actToolsInfo, [this] { m_toolsInfo->ShowToolsReport(); });
    run(actLoadSelectedProfile,
        [this] { m_encoderPanel->actLoadSelectedProfileExecute(m_encoderPanel->ProfileBar()->SelectedEntry()); });
    run(actHelp, [] {
        // The guide installed with the program; the web page only when it is missing.
        const QString guide = UserGuidePage(QStringLiteral("index.html"));
        // An empty guide path means the guide was not found, and then the quick-start web address
        // is opened instead.
        Platform().OpenUrl(guide.isEmpty() ? QUrl(QString::fromLatin1(QuickStartUrl)) : QUrl::fromLocalFile(guide));
    });
    run(actGoToHomePage, [] { Platform().OpenUrl(QUrl(QString::fromLatin1(ProductHomePage))); });
    run(actGoToFacebook, [] { Platform().OpenUrl(QUrl(QString::fromLatin1(FacebookUrl))); });
    run(actGoToTwitter, [] { Platform().OpenUrl(QUrl(QString::fromLatin1(TwitterUrl))); });
    run(actAbout, [this] { actAboutExecute(); });
    run(actShowHideMainWindow, [this] { actShowHideMainWindowExecute(); });
    run(actBrowseOutDir, [this] { actBrowseOutDirExecute(); });
    run(actExploreOutDir, [this] { actExploreOutDirExecute(); });
    run(actEsc, [this] { actEscExecute(); });
    // Checked shows the selection's turn; choosing the checked one again takes it back.
    const std::pair<QAction *, int> turns[] = {{actRotate90, 90}, {actRotate180, 180}, {actRotate270, 270}};
    for (const auto &[a, degrees] : turns) {
        a->setCheckable(true);
        // The init-capture copies the structured binding, because C++17 lambdas cannot capture a
        // structured binding directly.
        connect(a, &QAction::triggered, this, [this, turn = degrees](bool on) { rotateSelected(on ? turn : 0); });
    }
}

// Applies one turn in degrees to every selected row through TurnRows, where 0 is the value the
// rotation actions send to take a turn back. It then calls InitControls.
void TFormMain::rotateSelected(int degrees)
{
    TurnRows(*m_model, m_grid->SelectedRows(), degrees);
    InitControls();
}

// Places the actions from createActions into the menu bar, the file-list popup, the column chooser
// and the tray menu. Titles start empty and are set by SetLang. An action placed in several menus
// shares one text, one enabled state and one check state.
void TFormMain::createMenus()
{
    QMenuBar *bar = menuBar();
    // This keeps the bar inside the window instead of handing it to a platform-wide global menu
    // bar.
    bar->setNativeMenuBar(false);
    m_mnuFile = bar->addMenu(QString());
    m_mnuFile->addActions({actConvert});
    m_mnuFile->addSeparator();
    m_mnuFile->addAction(actSaveBat);
    m_mnuFile->addSeparator();
    m_mnuFile->addActions({actShowOptions, actStayOnTop});
    m_mnuFile->addSeparator();
    m_mnuFile->addActions({actMinimizeToTray, actExit});

    m_mnuView = bar->addMenu(QString());
    m_mnuView->addActions({actShowProgressWindow, actShowHideFileInfo});
    m_mnuView->addSeparator();
    m_mnuView->addAction(actShowHideFormErrors);

    m_mnuFileList = bar->addMenu(QString());
    m_mnuFileList->addActions({actAddFiles, actAddFolder, actRemoveChecked, actClearFileList});
    m_mnuFileList->addSeparator();
    m_mnuFileList->addActions({actCheckAll, actUncheckAll, actInvertSelection, actCheckSelected, actUncheckSelected});
    m_mnuFileList->addSeparator();
    m_mnuFileList->addActions({actLoadFileList, actSaveFileList});
    m_mnuFileList->addSeparator();
    m_mnuFileList->addAction(actExploreDirectory);

    m_mnuEncoder = bar->addMenu(QString());
    m_mnuEncoder->addActions({actLoadProfile, actSaveProfile});
    m_mnuEncoder->addSeparator();
    m_mnuEncoder->addAction(actSetDefaultEncoderSettings);
    m_mnuEncoder->addSeparator();
    m_mnuEncoder->addAction(actShowCmdLine);
    m_mnuEncoder->addSeparator();
    m_mnuEncoder->addAction(actToolsInfo);

    m_mnuHelp = bar->addMenu(QString());
    m_mnuHelp->addAction(actHelp);
    m_mnuHelp->addSeparator();
    m_mnuHelp->addActions({actGoToHomePage, actGoToFacebook, actGoToTwitter});
    m_mnuHelp->addSeparator();
    m_mnuHelp->addAction(actAbout);

    // The file list's context menu repeats most of the File List menu and adds the per-row
    // commands. InitControls runs on each opening, so the entries reflect the rows at that moment.
    m_popLv = new QMenu(this);
    m_popLv->setObjectName(QStringLiteral("popLv"));
    m_popLv->addAction(actConvert);
    m_popLv->addSeparator();
    m_popLv->addActions({actAddFiles, actAddFolder, actRemoveChecked, actClearFileList});
    m_popLv->addSeparator();
    m_popLv->addActions({actCheckAll, actUncheckAll, actInvertSelection, actCheckSelected, actUncheckSelected});
    m_popLv->addSeparator();
    m_popLv->addActions({actLoadFileList, actSaveFileList});
    m_popLv->addSeparator();
    m_popLv->addAction(actShowHideFileInfo);
    m_popLv->addSeparator();
    m_popLv->addAction(actExploreDirectory);
    m_popLv->addSeparator();
    // This submenu is rebuilt by fillRowProfileMenu every time it is about to show, so it always
    // lists the current profiles.
    m_mnuRowProfile = m_popLv->addMenu(QString());
    m_mnuRowProfile->setObjectName(QStringLiteral("mnuUseProfileForRows"));
    connect(m_mnuRowProfile, &QMenu::aboutToShow, this, &TFormMain::fillRowProfileMenu);
    m_popLv->addActions({actUseSettingsForRows, actUseBatchSettingsForRows});
    m_popLv->addSeparator();
    m_popLv->addAction(actTrim);
    m_popLv->addSeparator();
    m_popLv->addActions({actRotate90, actRotate180, actRotate270});
    connect(m_popLv, &QMenu::aboutToShow, this, &TFormMain::InitControls);

    m_popColumns = new QMenu(this);
    m_popColumns->setObjectName(QStringLiteral("popColumns"));
    // In ColumnChooserLayout, a negative entry stands for a separator and any other entry indexes
    // actColVisible.
    for (int c : ColumnChooserLayout()) {
        if (c < 0)
            m_popColumns->addSeparator();
        else
            m_popColumns->addAction(actColVisible[c]);
    }
    connect(m_popColumns, &QMenu::aboutToShow, this, &TFormMain::InitColVisibleActions);

    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("trayMenu"));
    m_trayMenu->addAction(actShowHideMainWindow);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(actExit);
    connect(m_trayMenu, &QMenu::aboutToShow, this, &TFormMain::InitControls);
    // m_tray must already exist when createMenus runs, since the tray menu is attached to it here.
    m_tray->setContextMenu(m_trayMenu);
}

// Writes the current language's strings into every action, menu title, label and combo item. Each
// text also becomes the action's tooltip. It can run again after a language change because it
// overwrites each text, and it finishes by retranslating row statuses and calling InitControls.
void TFormMain::SetLang()
{
    const TMainModuleStrings &t = AppStrings().Main;
    auto set = [](QAction *a, const QString &text) {
        a->setText(text);
        a->setToolTip(text);
    };
    set(actConvert, t.actConvert);
    set(actSaveBat, t.actSaveBAT);
    set(actShowOptions, t.actShowOptions);
    set(actStayOnTop, t.actStayOnTop);
    set(actMinimizeToTray, t.actMinimizeToTray);
    set(actExit, t.actExit);
    set(actShowProgressWindow, t.actShowProgressWindow);
    set(actShowHideFileInfo, t.actShowHideFileInfo);
    set(actShowHideFormErrors, t.actShowHideFormErrors);
    set(actAddFiles, t.actAddFiles);
    set(actAddFolder, t.actAddFolder);
    set(actRemoveChecked, t.actRemoveChecked);
    set(actClearFileList, t.actClearFileList);
    set(actCheckAll, t.actCheckAll);
    set(actUncheckAll, t.actUncheckAll);
    set(actInvertSelection, t.actInvertSelection);
    set(actCheckSelected, t.actCheckSelected);
    set(actUncheckSelected, t.actUncheckSelected);
    set(actUseSettingsForRows, t.actUseSettingsForRows);
    set(actUseBatchSettingsForRows, t.actUseBatchSettingsForRows);
    set(actLoadFileList, t.actLoadFileList);
    set(actSaveFileList, t.actSaveFileList);
    set(actTrim, t.actTrim);
    set(actLoadProfile, t.actLoadProfile);
    set(actSaveProfile, t.actSaveProfile);
    set(actSetDefaultEncoderSettings, t.actSetDefaultEncoderSettings);
    set(actShowCmdLine, t.actShowCmdLine);
    set(actToolsInfo, t.actToolsInfo);
    set(actHelp, t.mnuHelp);
    set(actGoToHomePage, t.actGoToHomePage);
    set(actGoToFacebook, QStringLiteral("Facebook"));
    set(actGoToTwitter, QStringLiteral("Twitter"));
    set(actAbout, t.actAbout);
    set(actBrowseOutDir, t.actBrowseOutDir);
    set(actRotate90, t.actRotate90);
    set(actRotate180, t.actRotate180);
    set(actRotate270, t.actRotate270);
    set(actExploreOutDir, t.actExploreOutDir);
    set(actLoadSelectedProfile, t.actLoadSelectedProfile);
    set(actShowHideBottomPanel, t.actShowHideBottomPanel);
    // Toolbar buttons carry shorter texts; their hints stay the command captions.
    actAddFiles->setIconText(t.btnAdd);
    actAddFolder->setIconText(t.btnAddFolder);
    actRemoveChecked->setIconText(t.btnRemove);
    actConvert->setIconText(t.btnConvert);
    actShowHideFileInfo->setIconText(t.btnFileInfo);
    actShowOptions->setIconText(t.btnOptions);
    // Columns without a visibility action are skipped, matching the HasVisibleKey filter in
    // createActions.
    for (int c = 0; c < FileColumnCount; ++c)
        if (actColVisible[c])
            set(actColVisible[c], FileColumnChooserCaption(c));

    m_mnuFile->setTitle(t.mnuFile);
    m_mnuView->setTitle(t.mnuView);
    m_mnuFileList->setTitle(t.mnuFileList);
    m_mnuEncoder->setTitle(t.mnuEncoder);
    m_mnuHelp->setTitle(t.mnuHelp);
    m_mnuRowProfile->setTitle(t.actUseProfileForRows);

    m_lblIfOutputExists->setText(t.lblIfOutputExists);
    m_lblAfterConversion->setText(t.lblAfterConversion);
    // These indexes must follow the order in which the items were added to the combo boxes.
    // Renaming by position would label the wrong choice if that order changed.
    cbOutputExists->setItemText(0, t.cbOutputExists_Rename);
    cbOutputExists->setItemText(1, t.cbOutputExists_Overwrite);
    cbOutputExists->setItemText(2, t.cbOutputExists_Skip);
    cbAfterConversion->setItemText(0, t.cbAfterConversion_DoNothing);
    cbAfterConversion->setItemText(1, t.cbAfterConversion_CloseApplication);
    cbAfterConversion->setItemText(2, t.cbAfterConversion_CloseWindows);
    m_gbOutputDir->setTitle(t.gbOutputDir);
    rbOutDirIsInDir->setText(t.rbOutDirIsInDir);
    m_btnBrowse->setText(t.actBrowseOutDir);
    m_btnExplore->setText(t.actExploreOutDir);
    // The model retranslates its own texts first; the status cells are handled separately below.
    m_model->Retranslate();
    retranslateStatuses();
    InitControls();
}

// Status cells hold texts made from the strings in force when they were shown, kept in
// m_shownTexts. A TRetranslation is built from the "Main" section, those old strings and the
// current AppStrings(). A row is rewritten only when its text changes, and its status colour is
// kept. m_shownTexts is updated only after the loop, so the next language change starts from the
// texts now on screen.
void TFormMain::retranslateStatuses()
{
    const TRetranslation statuses(QLatin1String("Main"), m_shownTexts, AppStrings());
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const TFileRow &r = m_model->Row(row);
        const QString now = statuses.Apply(r.Text[colStatus]);
        if (now != r.Text[colStatus])
            m_model->SetStatus(row, now, r.StatusColor);
    }
    m_shownTexts = AppStrings();
}

// Conversion starts only when the encoder settings pass validation.
void TFormMain::actConvertExecute()
{
    if (settingsValid())
        m_controller->Convert();
}

// Validates the batch encoder settings against the same environment, built with the KeepDates
// option, that the command-line preview uses.
bool TFormMain::settingsValid() const
{
    return ConversionSettingsValid(m_conversion.Encoder(),
                                   m_conversion.BuildEnvironment(m_programOptions.Values().KeepDates));
}

// Validates the settings, asks for a script name, then hands that name to the controller's
// Convert. Two filters are offered, and the shell one is preselected. A name typed without a
// suffix gets one from the chosen filter: "job" becomes "job.bat" under the .bat filter and
// "job.sh" otherwise. A name with any suffix, such as "job.txt", is kept as typed.
void TFormMain::actSaveBatExecute()
{
    if (!settingsValid())
        return;
    const QString filter = DialogNameFilter(AppStrings().Main.dlgSaveBAT_Filter, QStringLiteral("*.bat"))
                           + QStringLiteral(";;") + AppStrings().Main.dlgSaveSH_Filter;
    QString selected = AppStrings().Main.dlgSaveSH_Filter;
    // Cancelling returns an empty name, and the function then stops without converting. m_dirBat
    // is only read here.
    const QString name = QFileDialog::getSaveFileName(FrontWindow(this), QString(), m_dirBat, filter, &selected);
    if (name.isEmpty())
        return;
    QString bat = name;
    if (QFileInfo(bat).suffix().isEmpty())
        bat += selected.contains(QLatin1String("*.bat")) ? QStringLiteral(".bat") : QStringLiteral(".sh");
    m_controller->Convert(bat);
}

// setWindowFlag on a top-level window hides it in Qt, so the window is shown again only if it was
// visible before.
void TFormMain::actStayOnTopExecute()
{
    m_stayOnTop = !m_stayOnTop;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, m_stayOnTop);
    if (wasVisible)
        show();
    // The auxiliary windows stay above the main window in both states.
    for (QWidget *aux :
         std::initializer_list<QWidget *>{m_options, m_cmdLine, m_errors, m_about, m_fileInfo, m_progress, m_toolsInfo})
        if (aux && aux->isVisible())
            aux->raise();
    // The check mark is set from m_stayOnTop so the menu matches the real window state.
    actStayOnTop->setChecked(m_stayOnTop);
}

void TFormMain::actMinimizeToTrayExecute()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Without a tray the window could not come back: minimize it instead.
        showMinimized();
        return;
    }
    m_tray->show();
    hide();
}

// Switches between the main window and the tray. Hiding closes the options, progress, about and
// tools-info windows and leaves the others open. Without a system tray, the window is minimized
// instead. Showing removes the tray icon and reopens the progress window while a conversion runs,
// because hiding closed it.
void TFormMain::actShowHideMainWindowExecute()
{
    if (isVisible()) {
        if (m_options)
            m_options->hide();
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            hide();
            m_tray->show();
        } else {
            showMinimized();
        }
        for (QWidget *w : std::initializer_list<QWidget *>{m_progress, m_about, m_toolsInfo})
            if (w)
                w->hide();
    } else {
        show();
        m_tray->hide();
        if (converting())
            showAux(m_progress);
    }
    InitControls();
}

// Shows, raises and activates the window, so one that is already open also comes to the front and
// takes focus.
void TFormMain::showAux(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

// Flips visibility only; unlike showAux, the window is neither raised nor activated.
void TFormMain::toggleAux(QWidget *w)
{
    w->setVisible(!w->isVisible());
}

// Toggles the file-info window. When the window ends up visible with a valid row, it is filled for
// that row. The row's picture is shown at once, and the analysis is shown only if it is already
// available.
void TFormMain::actShowHideFileInfoExecute()
{
    // Select first, so the window shows the analysis the selection asked for.
    if (m_model->rowCount() > 0 && m_grid->SelectedRow() < 0)
        m_grid->SelectRow(0);
    toggleAux(m_fileInfo);
    const int row = m_grid->SelectedRow();
    if (m_fileInfo->isVisible() && m_model->IsValidRowIndex(row)) {
        // Without the ffmpeg executable, the missing-tool message is shown instead of file
        // details.
        if (QFileInfo::exists(GetFFmpegExe(AppParams))) {
            // Usually at hand since the selection; otherwise it comes when it is made.
            if (const TSharedAnalysis analysis = analysisOf(row))
                m_fileInfo->ShowAnalysis(analysis->Info());
            m_fileInfo->ShowPicture(m_model->Row(row).Picture);
        } else {
            ShowFFmpegNotExists();
        }
    }
}

// Selection handler: rows outside the model are ignored. A valid row is shown only when its
// analysis is already available.
void TFormMain::ngSelectCell(int row)
{
    if (!m_model->IsValidRowIndex(row))
        return;
    // Until the analysis arrives the panel and the windows keep what they show.
    if (const TSharedAnalysis analysis = analysisOf(row))
        showAnalysis(analysis->Info());
}

// Analysis of the selected row. With no valid selection, this is an empty, non-null analysis and
// any pending request is dropped.
TSharedAnalysis TFormMain::SelectedAnalysis()
{
    return analysisOf(m_grid->SelectedRow());
}

// For a valid row, asks m_analysis with the row's full file name and its stored Analysis, and the
// result may be null until it is ready. For an invalid row, it requests an empty name so nothing
// pending is shown later, and returns an empty object rather than null, so callers can always read
// Info().
TSharedAnalysis TFormMain::analysisOf(int row)
{
    if (!m_model->IsValidRowIndex(row)) {
        m_analysis->Request(QString());   // nothing on its way is shown any more
        return std::make_shared<const TStoredAnalysis>();
    }
    return m_analysis->Request(m_model->GetNgFullFileName(row), m_model->Row(row).Analysis);
}

// The encoder panel always gets the new info. The command-line window gets it once it exists.
// InitControls and the file-info window update only when the file-info or command-line window is
// visible. The file-info window is refreshed even when only the command-line window is open.
void TFormMain::showAnalysis(const TVideoFileInfo &info)
{
    // The audio track list and the command-line preview describe the selected file.
    m_encoderPanel->FileSelected(info);
    if (!m_cmdLine)
        return;   // the command-line files are added before the auxiliary windows exist
    m_cmdLine->FileSelected(m_conversion.Encoder(), m_conversion.BuildEnvironment(m_programOptions.Values().KeepDates),
                            info, selectedRowSettings());
    if (!m_fileInfo->isVisible() && !m_cmdLine->isVisible())
        return;
    InitControls();
    const int row = m_grid->SelectedRow();
    const bool known = m_model->IsValidRowIndex(row);
    // With no valid selected row, the problem text and the picture fall back to empty strings.
    m_fileInfo->ShowAnalysis(info, known ? m_model->Row(row).Problem : QString());
    m_fileInfo->ShowPicture(known ? m_model->Row(row).Picture : QString());
}

// Opens the clicked row's file only when the OpenFileAfterIconClick option is on and the full name
// is an existing regular file. The row's directory is passed along with it.
void TFormMain::ngIconClick(int row)
{
    if (!m_programOptions.Values().OpenFileAfterIconClick || !m_model->IsValidRowIndex(row))
        return;
    const QString file = m_model->GetNgFullFileName(row);
    if (QFileInfo(file).isFile())
        Platform().OpenFile(file, m_model->GetNgDirectory(row));
}

// Opens the selected row's directory with its file. An invalid selection does nothing, and a
// directory that no longer exists raises a warning instead.
void TFormMain::actExploreDirectoryExecute()
{
    const int row = m_grid->SelectedRow();
    if (!m_model->IsValidRowIndex(row))
        return;
    const QString dir = m_model->GetNgDirectory(row);
    if (!QFileInfo(dir).isDir()) {
        ShowWarning(QStringLiteral("Directory \"") + dir + QStringLiteral("\" does not exists!"),
                    QStringLiteral("Warning"));
        return;
    }
    ExploreFile(dir, m_model->GetNgFullFileName(row));
}

// Opens the trim dialog for the selected row without blocking, and the dialog deletes itself when
// closed. It starts from the row's duration and from its own edits, or from empty edits when the
// row has no settings of its own.
void TFormMain::actTrimExecute()
{
    const int row = m_grid->SelectedRow();
    if (!m_model->IsValidRowIndex(row))
        return;
    const TFileRow &r = m_model->Row(row);
    auto *dialog = new TFormTrim(FrontWindow(this), GetFFmpegExe(AppParams), m_model->GetNgFullFileName(row),
                                 r.Num[colDuration], r.Own ? r.Own->Edits : TClipEdits{});
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The row is found again by its identity: the list may be sorted or cut meanwhile.
    connect(dialog, &QDialog::accepted, this, [this, dialog, id = r.Id] {
        const std::optional<TClipEdits> cut = dialog->Edits();
        if (const int at = m_model->RowOfId(id); cut && at >= 0) {
            m_model->ChangeRowSettings({at}, [&](TRowSettings &own) {
                own.Edits.Start = cut->Start;
                own.Edits.End = cut->End;
            });
        }
    });
    dialog->open();
}

// Starts from the output folder text when it names a directory, otherwise from
// AppLayout().DialogDir. A cancelled dialog leaves the field as it was. A chosen folder is stored
// with native separators, so "C:/Videos" becomes "C:\Videos" on Windows.
void TFormMain::actBrowseOutDirExecute()
{
    QString start = edOutDir->text();
    if (!QFileInfo(start).isDir())
        start = AppLayout().DialogDir;
    const QString dir =
        QFileDialog::getExistingDirectory(FrontWindow(this), QString(), start, QFileDialog::ShowDirsOnly);
    if (!dir.isEmpty())
        edOutDir->setText(QDir::toNativeSeparators(dir));
}

// Falls back to AppLayout().DialogDir when the field does not name a directory, then opens the
// folder as a local file URL.
void TFormMain::actExploreOutDirExecute()
{
    QString dir = edOutDir->text();
    if (!QFileInfo(dir).isDir())
        dir = AppLayout().DialogDir;
    Platform().OpenUrl(QUrl::fromLocalFile(dir));
}

// Brings the window forward. It clears only the minimized bit, so other state bits such as
// maximized are kept. An empty list only brings the window forward; otherwise the names are
// checked against the list, odd ones are reported, and then they are dropped in that order.
void TFormMain::ShowHandedOver(const QStringList &names)
{
    // As the tray command brings it back, also while a run has the commands off.
    if (!isVisible())
        actShowHideMainWindowExecute();
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    if (!names.isEmpty()) {
        checkListed(names);
        tellOddNames(names);
        DropNames(names);
    }
}

// A pending popup Esc is handled first. Next, an open popup is closed: a combo box's list goes
// through hidePopup so the combo sees it close. Only when neither applies does Esc close the
// window, and not while a conversion runs.
void TFormMain::actEscExecute()
{
    // Where the keyboard stays with the window while a list or menu is open (no grab under
    // some X servers and window managers), Esc is the popup's; so is an Esc that reaches the
    // window after it closed the popup.
    if (m_popupEsc->PopupsEsc())
        return;
    if (QWidget *popup = QApplication::activePopupWidget()) {
        if (auto *combo = qobject_cast<QComboBox *>(popup->parentWidget()))
            combo->hidePopup();
        else
            popup->close();
        return;
    }
    if (!converting())
        close();
}

// Centres the About window on the main window. For example, a main window centre of (800,450) and
// a 400x300 About rect, whose QRect centre is (199,149), move the window to (601,301).
void TFormMain::actAboutExecute()
{
    m_about->move(geometry().center() - m_about->rect().center());
    showAux(m_about);
}

// Null when no valid row is selected, and also when the selected row has no settings of its own.
std::shared_ptr<const TRowSettings> TFormMain::selectedRowSettings() const
{
    const int row = m_grid->SelectedRow();
    return m_model->IsValidRowIndex(row) ? m_model->Row(row).Own : nullptr;
}

// Applies the change to every selected row. The command-line preview is refreshed only while its
// window is visible, and then only when an analysis is at hand.
void TFormMain::changeSelectedRowSettings(const std::function<void(TRowSettings &)> &change)
{
    m_model->ChangeRowSettings(m_grid->SelectedRows(), change);
    // The preview shows what the selected row converts with now.
    if (const TSharedAnalysis analysis = m_cmdLine->isVisible() ? SelectedAnalysis() : nullptr)
        showAnalysis(analysis->Info());
}

// Rebuilds the submenu from scratch on each opening. The first entry uses the default-settings
// caption, with an empty preset file and that caption as its profile name. Each profile from the
// profile bar then gets an entry named after it.
void TFormMain::fillRowProfileMenu()
{
    m_mnuRowProfile->clear();
    auto add = [this](const QString &text, const QString &presetFile, const QString &name) {
        QAction *a = m_mnuRowProfile->addAction(text);
        connect(a, &QAction::triggered, this, [this, presetFile, name] {
            // Settings are read from the preset only when an entry is chosen, not when the menu is
            // filled. An empty result leaves every row unchanged.
            const std::optional<TEncoderSettings> settings = m_conversion.ProfileSettings(presetFile);
            if (!settings)
                return;
            changeSelectedRowSettings([&](TRowSettings &r) {
                r.Own = *settings;
                r.Profile = name;
            });
        });
    };
    const QString defaults = AppStrings().Main.cbProfile_DefaultSettings;
    add(defaults, QString(), defaults);
    const QList<TProfileInfo> &profiles = m_encoderPanel->ProfileBar()->Profiles();
    for (int i = 0; i < profiles.size(); ++i) {
        const QString file = ProfileEntryFile(i + 2, profiles, AppParams.ProfilesDir);
        add(ProfileName(profiles[i]), file, ProfileName(profiles[i]));
    }
}
