#pragma once
// The main window: the file grid, the output options strip, the encoder settings panel, the
// menus, toolbar, pop-up menus and tray icon, and every command with the rules that enable
// it. It owns the auxiliary windows and the conversion run. Business rules live in the core
// (file list, conversion settings, settings file); this window shows them and forwards
// commands.
#include "core/app/ProgramOptions.h"
#include "core/app/SettingsFile.h"
#include "core/conversion/ConversionSettings.h"
#include "core/filelist/FileIntake.h"
#include "core/filelist/FoundNames.h"
#include "core/filelist/GridInfo.h"
#include "core/lang/AppStrings.h"
#include "core/media/SelectedFileAnalysis.h"

#include <QMainWindow>
#include <array>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QSystemTrayIcon;
class QToolBar;
class QToolButton;
class TConversionController;
class TPopupEsc;
class TEncoderPanel;
class TFileGrid;
class TFileListKeeper;
class TFileListModel;
class TIntakePool;
class TFormAbout;
class TFormCmdLine;
class TFormErrors;
class TFormFileInfo;
class TFormOptions;
class TFormProgress;
class TFormToolsInfo;

class TFormMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    // The creation sequence after the window's own layout: application parameters and tools,
    // texts, the encoder settings panel with its lists, last profile, settings file, command
    // state, the command-line files and the footer. args: the program's arguments without the
    // program name, each added as a drop adds it.
    void FormCreate(const QStringList &args);
    // Creates the auxiliary windows once, in their fixed order: About, Progress, Options,
    // FileInfo, Errors, CmdLine, ToolsInfo.
    void CreateAuxWindows();

    TFileListModel &FileList() const { return *m_model; }
    TIntakePool &Intake() const { return *m_intake; }   // the analyses of files being added
    TFileGrid *Grid() const { return m_grid; }
    // What the next run converts with; the panel and the output options strip show it.
    TConversionSettings &Conversion() { return m_conversion; }
    TConversionController &Controller() const { return *m_controller; }
    // The program options: the Options window edits them, the grid, the commands, the run and
    // the settings file follow them.
    TProgramOptions &ProgramOptions() { return m_programOptions; }

    // The windows it owns (null until FormCreate / CreateAuxWindows made them). They are only
    // ever shown and hidden until the main window goes.
    TEncoderPanel *EncoderPanel() const { return m_encoderPanel; }   // under the output options
    TFormAbout *About() const { return m_about; }
    TFormProgress *Progress() const { return m_progress; }
    TFormOptions *Options() const { return m_options; }
    TFormFileInfo *FileInfo() const { return m_fileInfo; }
    TFormErrors *Errors() const { return m_errors; }
    TFormCmdLine *CmdLine() const { return m_cmdLine; }
    TFormToolsInfo *ToolsInfo() const { return m_toolsInfo; }
    // The auxiliary windows in their creation order.
    QList<QWidget *> AuxWindows() const;

    // The selected row's analysis when it is at hand (a cleared record without a selected
    // row); null while it is being made: it then reaches the panel and the windows by itself.
    TSharedAnalysis SelectedAnalysis();

    // The panel keeps its expanded state in the settings file.
    bool ConversionSettingsExpanded() const;
    void SetConversionSettingsExpanded(bool expanded);

    // Command state.
    void InitControls();
    void DisableAll();
    void EnableAll();
    void InitColVisibleActions();
    const TCommandState &CommandState() const { return m_state; }
    // Texts of the current language (a language change calls it, see FollowLanguage).
    void SetLang();
    void UpdateInitialFolders(const QString &dir);

    // File intake; each keeps the commands and the footer current.
    TAddResult AddToList(const QString &fileName);
    void AddFileNames(const QStringList &files);   // the add-files dialog's answer
    void AddFolder(const QString &folder);         // the add-folder dialog's answer
    void DropNames(const QStringList &names);      // names dropped on the window
    // A later start of the program handed these names over: the window comes to the front
    // (from the tray or minimised too) and takes them as a drop.
    void ShowHandedOver(const QStringList &names);
    bool LoadFileListFile(const QString &lstFile);
    bool SaveFileListFile(const QString &lstFile);
    void CalcFooter();

    // Settings file.
    TMainSettings CurrentSettings() const;
    void ApplySettings(const TMainSettings &s);
    void LoadSettingsFromIni();
    bool SaveSettingsToIni();   // false: the file could not be written

    bool StayOnTop() const { return m_stayOnTop; }
    // The starting folders of the dialogs (add files, add folder, batch file, file lists).
    QString AddFilesDir() const { return m_dirAddFiles; }
    QString AddFolderDir() const { return m_dirAddFolder; }
    QString BatDir() const { return m_dirBat; }
    QString FileListDir() const { return m_dirFileList; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Commands (captions and hints from the string table). Other windows get what they need
    // through the methods above; tests reach a command or a control as a user does, by its
    // object name (the member's name; "colXVisibleAction" for a column's command).
    QAction *actConvert, *actSaveBat, *actShowOptions, *actStayOnTop, *actMinimizeToTray, *actExit;
    QAction *actShowProgressWindow, *actShowHideFileInfo, *actShowHideFormErrors;
    QAction *actAddFiles, *actAddFolder, *actRemoveChecked, *actClearFileList, *actCheckAll, *actUncheckAll,
        *actInvertSelection, *actCheckSelected, *actUncheckSelected, *actLoadFileList, *actSaveFileList,
        *actExploreDirectory;
    QAction *actLoadProfile, *actSaveProfile, *actSetDefaultEncoderSettings, *actShowCmdLine, *actToolsInfo;
    QAction *actHelp, *actGoToHomePage, *actGoToFacebook, *actGoToTwitter, *actAbout;
    QAction *actShowHideMainWindow, *actBrowseOutDir, *actExploreOutDir, *actLoadSelectedProfile, *actEsc,
        *actShowHideBottomPanel;
    // The selected rows' own settings: the settings in use, or back to the batch's.
    QAction *actUseSettingsForRows, *actUseBatchSettingsForRows;
    QAction *actTrim;
    QAction *actRotate90, *actRotate180, *actRotate270;   // the selected rows' own turn
    // Column visibility commands by column (nullptr for the two fixed columns).
    std::array<QAction *, FileColumnCount> actColVisible{};

    // The output options strip.
    QComboBox *cbOutputExists;
    QComboBox *cbAfterConversion;
    QRadioButton *rbOutDirIsInDir;
    QRadioButton *rbOutDir;
    QLineEdit *edOutDir;

    QAction *newAction(const char *name, const QString &icon = {}, const QKeySequence &key = {});
    void createActions();
    void createMenus();
    void createLayout();
    void applyCommandState();
    void createEncoderPanel();
    void fitSettingsPane();
    // The output options strip: shows the conversion settings, and takes the user's edits.
    void showOutputOptions();
    void outputOptionsEdited();
    void setAllActionsEnabled(bool on);
    bool converting() const;
    // The settings' checks that depend on no file, told before anything opens.
    bool settingsValid() const;

    // Command handlers.
    void actConvertExecute();
    void actSaveBatExecute();
    void actStayOnTopExecute();
    void actMinimizeToTrayExecute();
    void actShowHideMainWindowExecute();
    void actShowHideFileInfoExecute();
    void actAddFilesExecute();
    void actAddFolderExecute();
    void actRemoveCheckedExecute();
    void actClearFileListExecute();
    void actLoadFileListExecute();
    void actSaveFileListExecute();
    void actExploreDirectoryExecute();
    // The selected row's cut, set in the Trim dialog.
    void actTrimExecute();
    void actBrowseOutDirExecute();
    void actExploreOutDirExecute();
    void actEscExecute();
    // Gives the selected rows this turn of their own (0: none).
    void rotateSelected(int degrees);
    void actAboutExecute();
    void showAux(QWidget *w);
    void toggleAux(QWidget *w);
    void ngSelectCell(int row);
    TSharedAnalysis analysisOf(int row);
    // Hands the selected row's analysis to the panel and the windows showing it.
    void showAnalysis(const TVideoFileInfo &info);
    void ngIconClick(int row);

    // The program's tools at the options' analysis depth, analysing on the intake pool.
    TAnalysisTools intakeTools() const;
    // Bulk adds go to the intake pool, in order after any add still going; the grid is drawn
    // again when the last has been added (intakeDone), the analyses follow from the pool.
    void addNames(const QStringList &names, const QStringList &treeRoots = {});
    // Adds what find returns; find runs on the intake's worker.
    void addFound(std::function<TFoundNames()> find);
    void intakeDone();
    // What the window keeps of one add: the folders the commands start in, refused names.
    void noteAdded(const QString &fileName, TAddResult result);
    // One warning for the names an add refused because they are not UTF-8.
    void tellUndecodable();
    // Rows already on the list for names given again are checked: the user asked for them.
    void checkListed(const QStringList &names);
    // Names given at start or by a second start that are neither files nor folders are counted
    // in a notice.
    void tellOddNames(const QStringList &names);
    void removeSelectedRows();
    // The selected row's own settings (null: the batch's); the selected rows' changed.
    std::shared_ptr<const TRowSettings> selectedRowSettings() const;
    void changeSelectedRowSettings(const std::function<void(TRowSettings &)> &change);
    // The profile list's entries (the defaults and every profile) as commands for the rows.
    void fillRowProfileMenu();
    // The statuses in the grid, made in the language shown so far, in the current one.
    void retranslateStatuses();

    // The grid and the settings file follow the options; wholeFont: cells and headers take the
    // font again (at start and from the file).
    void followOptions(bool wholeFont);
    // The icon column shows each clip's picture, made on the intake's workers and kept in the
    // user's cache; rows already listed get theirs too.
    void showThumbnails(bool on);

    TConversionSettings m_conversion;
    TProgramOptions m_programOptions;
    TFileListModel *m_model;
    TIntakePool *m_intake;
    TFileListKeeper *m_keeper = nullptr;   // from FormCreate: the list kept between starts
    TConversionController *m_controller;
    TSelectedFileAnalysis *m_analysis;   // one analysis of the selected file for every window
    TFileGrid *m_grid;
    QSplitter *m_splitter;
    QWidget *m_encoderPlace;
    int m_settingsHeight = 0;   // the panel's height as last set with the splitter
    QToolBar *m_toolBar;
    QWidget *m_pnMid;
    QLabel *m_lblIfOutputExists;
    QLabel *m_lblAfterConversion;
    QGroupBox *m_gbOutputDir;
    QPushButton *m_btnBrowse;
    QPushButton *m_btnExplore;
    QMenu *m_mnuFile, *m_mnuView, *m_mnuFileList, *m_mnuEncoder, *m_mnuHelp;
    QMenu *m_popLv, *m_popColumns, *m_trayMenu;
    QMenu *m_mnuRowProfile;   // the profiles the profile list offers, for the selected rows
    QSystemTrayIcon *m_tray;

    TEncoderPanel *m_encoderPanel = nullptr;
    TFormAbout *m_about = nullptr;
    TFormProgress *m_progress = nullptr;
    TFormOptions *m_options = nullptr;
    TFormFileInfo *m_fileInfo = nullptr;
    TFormErrors *m_errors = nullptr;
    TFormCmdLine *m_cmdLine = nullptr;
    TFormToolsInfo *m_toolsInfo = nullptr;

    QList<QAction *> m_actions;   // every command, for DisableAll / EnableAll
    TCommandState m_state;
    bool m_allDisabled = false;
    bool m_stayOnTop = false;
    TAppStrings m_shownTexts;   // the language the grid's statuses were made in
    TPopupEsc *m_popupEsc = nullptr;
    bool m_escExit = true;   // the settings file's EscExit; true without a settings file
    bool m_adding = false;
    QStringList m_undecodable;   // refused by the add in progress
    QString m_dirAddFiles, m_dirAddFolder, m_dirBat, m_dirFileList;
};
