#pragma once
// The main window: the file grid, the output options strip, the place of the encoder
// settings panel, the menus, toolbar, pop-up menus and tray icon, and every command with
// the rules that enable it. Business rules live in the core (file list, settings file);
// this window shows them and forwards commands.
#include "core/filelist/FileIntake.h"
#include "core/filelist/GridInfo.h"
#include "ui/main/FormMainExtensions.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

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
class TFileGrid;
class TFileListModel;

class TFormMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormMain(TFormMainExtensions extensions = {}, QWidget *parent = nullptr);
    ~TFormMain() override;

    // The creation sequence after the window's own layout: application parameters and tools,
    // texts, encoder defaults, last profile, settings file, command state, the command-line
    // files and the footer. args: the program's arguments without the program name, each
    // added as a drop adds it.
    void FormCreate(const QStringList &args);
    // Creates the auxiliary windows once, in their fixed order.
    void CreateAuxWindows();
    QWidget *AuxWindow(TAuxWindow w) const { return m_aux[size_t(w)]; }

    TFileListModel &FileList() const { return *m_model; }
    TFileGrid *Grid() const { return m_grid; }
    TFormMainExtensions &Extensions() { return m_ext; }
    // The encoder settings panel (profile bar and the three settings panels) takes the place
    // under the output options; owned afterwards. A collapsible panel keeps its expanded state
    // in the settings file.
    void SetEncoderPanel(QWidget *panel);
    QWidget *EncoderPanel() const { return m_encoderPanel; }
    bool ConversionSettingsExpanded() const;
    void SetConversionSettingsExpanded(bool expanded);

    // Command state.
    void InitControls();
    void DisableAll();
    void EnableAll();
    void InitColVisibleActions();
    const TCommandState &CommandState() const { return m_state; }
    void SetLang();
    void UpdateInitialFolders(const QString &dir);

    // File intake; each keeps the commands and the footer current.
    TAddResult AddToList(const QString &fileName);
    void AddFileNames(const QStringList &files);   // the add-files dialog's answer
    void AddFolder(const QString &folder);         // the add-folder dialog's answer
    void DropNames(const QStringList &names);      // names dropped on the window
    bool LoadFileListFile(const QString &lstFile);
    bool SaveFileListFile(const QString &lstFile);
    void CalcFooter();

    // Settings file.
    TMainSettings CurrentSettings() const;
    void ApplySettings(const TMainSettings &s);
    void LoadSettingsFromIni();
    bool SaveSettingsToIni();   // false: the file could not be written

    bool StayOnTop() const { return m_stayOnTop; }
    // The program's default AVI video codec (an encoder codec index: Xvid or H.264).
    int DefaultVideoCodecIndex() const;
    void SetDefaultVideoCodecIndex(int index);
    // The starting folders of the dialogs (add files, add folder, batch file, file lists).
    QString AddFilesDir() const { return m_dirAddFiles; }
    QString AddFolderDir() const { return m_dirAddFolder; }
    QString BatDir() const { return m_dirBat; }
    QString FileListDir() const { return m_dirFileList; }

    // Warning boxes go through here, so tests can answer them.
    std::function<void(const QString &caption, const QString &text)> WarningBox;

    // Commands (captions and hints from the string table).
    QAction *actConvert, *actSaveBat, *actShowOptions, *actStayOnTop, *actMinimizeToTray, *actExit;
    QAction *actShowProgressWindow, *actShowHideFileInfo, *actShowHideFormErrors;
    QAction *actAddFiles, *actAddFolder, *actRemoveChecked, *actClearFileList, *actCheckAll,
        *actUncheckAll, *actInvertSelection, *actCheckSelected, *actUncheckSelected,
        *actLoadFileList, *actSaveFileList, *actExploreDirectory;
    QAction *actLoadProfile, *actSaveProfile, *actSetDefaultEncoderSettings, *actShowCmdLine,
        *actToolsInfo;
    QAction *actHelp, *actGoToHomePage, *actGoToFacebook, *actGoToTwitter, *actAbout;
    QAction *actShowHideMainWindow, *actBrowseOutDir, *actExploreOutDir, *actLoadSelectedProfile,
        *actEsc, *actShowHideBottomPanel;
    // Column visibility commands by column (nullptr for the two fixed columns).
    std::array<QAction *, FileColumnCount> actColVisible{};

    // The output options strip.
    QComboBox *cbOutputExists;
    QComboBox *cbAfterConversion;
    QRadioButton *rbOutDirIsInDir;
    QRadioButton *rbOutDir;
    QLineEdit *edOutDir;

    QMenu *popLv() const { return m_popLv; }
    QMenu *popColumns() const { return m_popColumns; }
    QMenu *trayMenu() const { return m_trayMenu; }
    QToolBar *toolBar() const { return m_toolBar; }
    QSystemTrayIcon *trayIcon() const { return m_tray; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QAction *newAction(const char *name, const QString &icon = {}, const QKeySequence &key = {});
    void createActions();
    void createMenus();
    void createLayout();
    void applyCommandState();
    void fitSettingsPane();
    void setAllActionsEnabled(bool on);
    bool converting() const;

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
    void actBrowseOutDirExecute();
    void actExploreOutDirExecute();
    void actEscExecute();
    void actAboutExecute();
    void showAux(TAuxWindow w);
    void toggleAux(TAuxWindow w);
    void ngSelectCell(int row);
    void ngIconClick(int row);

    // Bulk adds: the window's messages run at every tick (by time), the grid and its footer
    // follow a few times a second.
    template <typename Fn> void bulkAdd(Fn &&fn);
    std::function<void(int)> bulkTick();
    // Runs before each step of a bulk add; ticks when one is due.
    std::function<void()> bulkPace();
    // Adds the supported files of a folder tree (inside bulkAdd).
    void addTree(const QString &folder, const std::function<void()> &pace);
    // One warning for the names an add refused because they are not UTF-8.
    void tellUndecodable();
    void removeSelectedRows();

    TFormMainExtensions m_ext;
    TFileListModel *m_model;
    TFileGrid *m_grid;
    QSplitter *m_splitter;
    QWidget *m_encoderPlace;
    int m_settingsHeight = 0;   // the panel's height as last set with the splitter
    QPointer<QWidget> m_encoderPanel;
    bool m_settingsExpanded = true;   // while no collapsible panel is in place
    QToolBar *m_toolBar;
    QWidget *m_pnMid;
    QLabel *m_lblIfOutputExists;
    QLabel *m_lblAfterConversion;
    QGroupBox *m_gbOutputDir;
    QPushButton *m_btnBrowse;
    QPushButton *m_btnExplore;
    QMenu *m_mnuFile, *m_mnuView, *m_mnuFileList, *m_mnuEncoder, *m_mnuHelp;
    QMenu *m_popLv, *m_popColumns, *m_trayMenu;
    QSystemTrayIcon *m_tray;
    std::array<QPointer<QWidget>, AuxWindowCount> m_aux{};

    QList<QAction *> m_actions;   // every command, for DisableAll / EnableAll
    TCommandState m_state;
    bool m_allDisabled = false;
    bool m_encoderReady = false;   // the encoder hooks run only after its controls are prepared
    bool m_stayOnTop = false;
    bool m_adding = false;
    QStringList m_undecodable;   // refused by the add in progress
    int m_defaultVideoCodecIndex = 0;   // used while no encoder panel holds it
    TOutputFormat m_outputFormat = ofAVI;
    QString m_dirAddFiles, m_dirAddFolder, m_dirBat, m_dirFileList;
};
