/*
 * Builds and runs the main window. The constructor creates the file model, the intake pool, the
 * selected-file analysis and the conversion controller, then the actions, layout and menus, and
 * wires signals so that check changes, intake progress, row updates, runs, settings and language
 * changes refresh the commands, the output strip and the footer. FormCreate must come after the
 * constructor: it sets up application parameters and language, puts the encoder panel into its
 * placeholder, loads session and settings, restores the kept file list and adds the command-line
 * names. CreateAuxWindows makes the secondary windows once and gives the progress and errors
 * windows to the controller. InitControls derives the command state from the grid, and DisableAll
 * and EnableAll freeze and restore it around a run. closeEvent asks the controller first, then
 * flushes the list and saves settings and session.
 */
#include "ui/main/FormMain.h"

#include "core/app/AppLayout.h"
#include "core/app/AppText.h"
#include "core/app/ToolLocator.h"
#include "core/app/UserMessages.h"
#include "core/app/WriteFailure.h"
#include "core/filelist/FileListKeeper.h"
#include "core/filelist/FileListModel.h"
#include "core/filelist/FileListState.h"
#include "core/filelist/IntakePool.h"
#include "core/lang/AppStrings.h"
#include "core/lang/LanguageChoice.h"
#include "ui/cmdline/FormCmdLine.h"
#include "ui/conversion/ConversionController.h"
#include "ui/conversion/FormErrors.h"
#include "ui/conversion/FormProgress.h"
#include "ui/encoder/EncoderPanel.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LanguageChange.h"
#include "ui/kit/PopupEsc.h"
#include "ui/kit/WheelGuard.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FormAbout.h"
#include "ui/main/InstanceHandOver.h"
#include "ui/options/FormOptions.h"
#include "ui/windows/FormFileInfo.h"
#include "ui/windows/FormToolsInfo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    TWheelGuard::Install();
    m_popupEsc = new TPopupEsc(this);
    m_model = new TFileListModel(this);
    // The intake pool and the controller hold references to the model, so the model is created
    // first; the controller also needs the analysis, the settings members and this window, so it
    // comes after all of them.
    m_intake = new TIntakePool(*m_model);
    m_analysis = new TSelectedFileAnalysis({}, this);
    m_controller = new TConversionController(m_conversion, m_programOptions, *m_model, *m_analysis, *this);
    // Only the analysis result is used; the file name the signal carries is ignored.
    connect(m_analysis, &TSelectedFileAnalysis::Analysed, this,
            [this](const QString &, const TSharedAnalysis &analysis) { showAnalysis(analysis->Info()); });

    // Tray icon with the application icon; shown only while the window is hidden.
    m_tray = new QSystemTrayIcon(this);
    m_tray->setIcon(KitIcon(QStringLiteral("app")));

    setMinimumSize(650, 400);
    move(256, 115);
    resize(870, 700);

    // The order matters: createLayout adds the actions to the toolbar and connects buttons to
    // actBrowseOutDir, so the actions must exist first. The connections below to m_grid need the
    // grid that createLayout makes.
    createActions();
    createLayout();
    createMenus();

    m_tray->setToolTip(QString::fromLatin1(ProductName));
    // The caption only: the application name stays "tavrin", which the window class and
    // the desktop's window rules are matched by.
    setWindowTitle(QString::fromLatin1(ProductCaption));

    // While an add is in progress, check changes do not rebuild the command state row by row.
    connect(m_model, &TFileListModel::checksChanged, this, [this] {
        if (!m_adding)
            InitControls();
    });
    connect(m_intake, &TIntakePool::fileAdded, this, &TFormMain::noteAdded);
    connect(m_intake, &TIntakePool::addsDone, this, &TFormMain::intakeDone);
    // Analyses land in bursts: the footer follows once per burst, and after the last.
    const auto footer = [this] {
        if (!m_adding)
            CalcFooter();
    };
    // rowUpdated restarts a zero-interval single-shot timer, so all the row updates in one
    // event-loop turn give one CalcFooter. For example, 50 rows analysed in one burst recalculate
    // the footer once. When the pool goes idle, the footer is also recalculated directly.
    auto *footerDue = new QTimer(this);
    footerDue->setSingleShot(true);
    connect(footerDue, &QTimer::timeout, this, footer);
    connect(m_intake, &TIntakePool::idle, this, footer);
    connect(m_model, &TFileListModel::rowUpdated, footerDue, [footerDue] { footerDue->start(0); });
    connect(m_grid, &TFileGrid::stateChanged, this, &TFormMain::InitControls);
    connect(m_grid, &TFileGrid::rowSelected, this, &TFormMain::ngSelectCell);
    connect(m_grid, &TFileGrid::iconCellClicked, this, &TFormMain::ngIconClick);
    connect(m_grid, &TFileGrid::removeSelectedRequested, this, &TFormMain::removeSelectedRows);
    connect(m_grid, &TFileGrid::headerMenuRequested, this, [this](const QPoint &p) { m_popColumns->popup(p); });
    connect(m_grid, &TFileGrid::bodyMenuRequested, this, [this](const QPoint &p) { m_popLv->popup(p); });
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        // A tray click restores the window only while it is hidden; a click while it is visible
        // does nothing.
        if (r == QSystemTrayIcon::Trigger && !isVisible())
            actShowHideMainWindow->trigger();
    });
    connect(m_controller, &TConversionController::runStarts, this, &TFormMain::DisableAll);
    connect(m_controller, &TConversionController::runEnds, this, &TFormMain::EnableAll);
    // The strip is shown again, and the commands are derived again, because the output-folder
    // controls depend on OutIn (DeriveCommandState gets !OutIn).
    connect(&m_conversion, &TConversionSettings::changed, this, [this] {
        showOutputOptions();
        InitControls();
    });
    connect(&m_programOptions, &TProgramOptions::changed, this, [this] { followOptions(false); });
    // Only this first call passes true, so cells and headers take the whole font once at
    // construction; later option changes pass false.
    followOptions(true);
    SetLang();
    // On each language change the texts, the footer and the controller's texts are redone.
    FollowLanguage(this, [this] {
        SetLang();
        CalcFooter();
        m_controller->Retranslate();
    });
}

TFormMain::~TFormMain()
{
    // Everything that follows the conversion settings goes before them.
    qDeleteAll(AuxWindows());
    delete m_encoderPanel;
    delete m_controller;
}

QList<QWidget *> TFormMain::AuxWindows() const
{
    // m_about is the first window CreateAuxWindows creates, so it stands for all of them: before
    // that call the list is empty, never seven nulls.
    if (!m_about)
        return {};
    return {m_about, m_progress, m_options, m_fileInfo, m_errors, m_cmdLine, m_toolsInfo};
}

void TFormMain::createLayout()
{
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("tbMain"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(24, 24));
    // The toolbar is fixed in place and gets no context menu.
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar->addAction(actAddFiles);
    m_toolBar->addAction(actAddFolder);
    m_toolBar->addAction(actRemoveChecked);
    m_toolBar->addSeparator();
    m_toolBar->addAction(actConvert);
    m_toolBar->addSeparator();
    m_toolBar->addAction(actShowHideFileInfo);
    m_toolBar->addAction(actShowOptions);
    m_toolBar->addSeparator();
    m_toolBar->addAction(actStayOnTop);
    // The stay-on-top button shows its image only.
    if (auto *b = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(actStayOnTop)))
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(4);

    // The file list over the output options; a splitter hands the height between them and
    // the encoder settings below.
    m_splitter = new QSplitter(Qt::Vertical, central);
    m_splitter->setObjectName(QStringLiteral("spSettings"));
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter, 1);
    auto *files = new QWidget(m_splitter);
    files->setObjectName(QStringLiteral("pnFiles"));
    auto *filesLayout = new QVBoxLayout(files);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    filesLayout->setSpacing(4);
    m_grid = new TFileGrid(m_model, files);
    filesLayout->addWidget(m_grid, 1);

    // pnMid: what happens with existing outputs, after the run, and where outputs go.
    m_pnMid = new QWidget(files);
    m_pnMid->setObjectName(QStringLiteral("pnMid"));
    m_pnMid->setFixedHeight(71);
    auto *mid = new QHBoxLayout(m_pnMid);
    mid->setContentsMargins(0, 0, 0, 0);
    auto *lists = new QGridLayout;
    m_lblIfOutputExists = new QLabel(m_pnMid);
    cbOutputExists = new QComboBox(m_pnMid);
    cbOutputExists->setObjectName(QStringLiteral("cbOutputExists"));
    m_lblAfterConversion = new QLabel(m_pnMid);
    cbAfterConversion = new QComboBox(m_pnMid);
    cbAfterConversion->setObjectName(QStringLiteral("cbAfterConversion"));
    // Three entries with empty texts, so indexes 0 to 2 exist before any caption is set;
    // showOutputOptions selects them by the OutputExists and AfterConversion values.
    for (QComboBox *cb : {cbOutputExists, cbAfterConversion}) {
        cb->addItems({QString(), QString(), QString()});
        cb->setCurrentIndex(0);
        cb->setMinimumWidth(150);
        cb->setSizeAdjustPolicy(QComboBox::AdjustToContents);   // each language's entries whole
    }
    lists->addWidget(m_lblIfOutputExists, 0, 0);
    lists->addWidget(cbOutputExists, 0, 1);
    lists->addWidget(m_lblAfterConversion, 1, 0);
    lists->addWidget(cbAfterConversion, 1, 1);
    mid->addLayout(lists);

    m_gbOutputDir = new QGroupBox(m_pnMid);
    m_gbOutputDir->setObjectName(QStringLiteral("gbOutputDir"));
    auto *g = new QGridLayout(m_gbOutputDir);
    g->setContentsMargins(6, 2, 6, 4);
    g->setVerticalSpacing(2);
    rbOutDirIsInDir = new QRadioButton(m_gbOutputDir);
    rbOutDirIsInDir->setObjectName(QStringLiteral("rbOutDirIsInDir"));
    rbOutDir = new QRadioButton(m_gbOutputDir);
    rbOutDir->setObjectName(QStringLiteral("rbOutDir"));
    edOutDir = new QLineEdit(m_gbOutputDir);
    edOutDir->setObjectName(QStringLiteral("edOutDir"));
    m_btnBrowse = new QPushButton(m_gbOutputDir);
    m_btnExplore = new QPushButton(m_gbOutputDir);
    // The explore button is wired and follows the command state but stays hidden.
    m_btnExplore->hide();
    rbOutDirIsInDir->setChecked(true);
    g->addWidget(rbOutDirIsInDir, 0, 0, 1, 4);
    g->addWidget(rbOutDir, 1, 0);
    g->addWidget(edOutDir, 1, 1);
    g->addWidget(m_btnBrowse, 1, 2);
    g->addWidget(m_btnExplore, 1, 3);
    g->setColumnStretch(1, 1);
    mid->addWidget(m_gbOutputDir, 1);
    filesLayout->addWidget(m_pnMid);
    // Each edit of the strip writes the whole output options back. Only rbOutDirIsInDir is
    // connected: the two radio buttons share a parent and are auto-exclusive, so any change
    // toggles it too.
    connect(m_btnBrowse, &QPushButton::clicked, actBrowseOutDir, &QAction::trigger);
    connect(m_btnExplore, &QPushButton::clicked, actExploreOutDir, &QAction::trigger);
    connect(cbOutputExists, &QComboBox::currentIndexChanged, this, &TFormMain::outputOptionsEdited);
    connect(cbAfterConversion, &QComboBox::currentIndexChanged, this, &TFormMain::outputOptionsEdited);
    connect(rbOutDirIsInDir, &QRadioButton::toggled, this, &TFormMain::outputOptionsEdited);
    connect(edOutDir, &QLineEdit::textChanged, this, &TFormMain::outputOptionsEdited);

    // The encoder settings panel is put in place by FormCreate.
    m_encoderPlace = new QWidget(m_splitter);
    m_encoderPlace->setObjectName(QStringLiteral("fpConversionSettings"));
    auto *place = new QVBoxLayout(m_encoderPlace);
    place->setContentsMargins(0, 0, 0, 0);
    // The place is as tall as the panel may be: a collapsed panel leaves the height to the list.
    place->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // Extra height from resizing the window goes to the file list, and the settings pane keeps its
    // height.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        // A height is remembered only while the panel is expanded, so a drag while it is collapsed
        // does not overwrite it.
        if (ConversionSettingsExpanded())
            m_settingsHeight = m_splitter->sizes().value(1);
    });

    setCentralWidget(central);
}

void TFormMain::createEncoderPanel()
{
    // The panel is made only in FormCreate, after the resolution entries have been read, so it
    // stays null between the constructor and that call; the accessors below check for this.
    m_encoderPanel = new TEncoderPanel(m_conversion, m_encoderPlace);
    m_encoderPanel->SetLinkActions(actGoToHomePage, actGoToFacebook);
    m_encoderPlace->layout()->addWidget(m_encoderPanel);
    // Expanding or collapsing divides the splitter again; the direct call below sizes the pane for
    // the panel's initial state.
    connect(m_encoderPanel, &TCollapsiblePanel::expandedChanged, this, &TFormMain::fitSettingsPane);
    fitSettingsPane();
}

void TFormMain::showOutputOptions()
{
    const TOutputOptions &o = m_conversion.Output();
    // The blockers keep these setters from firing outputOptionsEdited, which would write the
    // settings back while they are being shown. The blockers are released at the end of the
    // function.
    const QSignalBlocker b1(cbOutputExists), b2(cbAfterConversion), b3(rbOutDirIsInDir), b4(rbOutDir), b5(edOutDir);
    cbOutputExists->setCurrentIndex(o.OutputExists);
    cbAfterConversion->setCurrentIndex(o.AfterConversion);
    rbOutDirIsInDir->setChecked(o.OutIn);
    rbOutDir->setChecked(!o.OutIn);
    if (edOutDir->text() != o.OutDir)   // keeps the cursor of a folder being typed
        edOutDir->setText(o.OutDir);
}

void TFormMain::outputOptionsEdited()
{
    // The fields are built in the order that showOutputOptions reads them: OutputExists,
    // AfterConversion, OutIn, OutDir.
    m_conversion.SetOutput({cbOutputExists->currentIndex(), cbAfterConversion->currentIndex(),
                            rbOutDirIsInDir->isChecked(), edOutDir->text()});
}

void TFormMain::fitSettingsPane()
{
    // Worked example: the panes are 180 and 320 pixels, so total is 500. If the panel is expanded,
    // no height has been dragged and its size hint is 320, the sizes become {180, 320}. If wanted
    // exceeds total, for example 320 of 300, the list gets 0.
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (!m_encoderPanel || total <= 0)
        return;   // not laid out yet: the panel's size hint and limits decide
    // Collapsed: the header alone, the rest to the list; expanded: the height the user last
    // gave the panel, else the panel's own.
    m_encoderPlace->layout()->activate();
    int wanted = m_encoderPlace->minimumHeight();
    if (ConversionSettingsExpanded())
        wanted = m_settingsHeight > 0 ? m_settingsHeight : m_encoderPanel->sizeHint().height();
    m_splitter->setSizes({std::max(0, total - wanted), wanted});
}

bool TFormMain::ConversionSettingsExpanded() const
{
    return m_encoderPanel && m_encoderPanel->IsExpanded();
}

void TFormMain::SetConversionSettingsExpanded(bool expanded)
{
    if (m_encoderPanel)
        m_encoderPanel->SetExpanded(expanded);
}

bool TFormMain::converting() const
{
    // The controller alone knows whether a run is going.
    return m_controller->IsConverting();
}

void TFormMain::FormCreate(const QStringList &args)
{
    // The parameters are initialised and the options applied before the FFmpeg and MediaInfo paths
    // are resolved from them.
    InitAppParams(AppParams);
    followOptions(false);
    AppParams.ffmpeg = GetFFmpegExe(AppParams);
    AppParams.MediaInfoDll = GetMediaInfoDll(AppParams);

    // The settings-file check decides whether the system's primary language is used.
    const bool useSystemLanguage = CheckIniFile(AppParams.IniName);
    InitLang(AppStrings(), AppParams, useSystemLanguage, SystemPrimaryLanguage());

    // Font of encoder output and report boxes.
    const QStringList families = QFontDatabase::families();
    // Preference order: Consolas at 10 pt, then Courier New at 9 pt, then the system's fixed font
    // at 9 pt.
    if (families.contains(QStringLiteral("Consolas")))
        AppParams.MonospaceFont = {QStringLiteral("Consolas"), 10};
    else if (families.contains(QStringLiteral("Courier New")))
        AppParams.MonospaceFont = {QStringLiteral("Courier New"), 9};
    else
        AppParams.MonospaceFont = {QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), 9};
    m_conversion.ReadResolutionEntries();
    createEncoderPanel();

    UpdateInitialFolders(AppLayout().DialogDir);
    // mkpath succeeds if the folder already exists.
    QDir().mkpath(AppParams.ProfilesDir);
    // Said once, when the window is up, so the user knows before changing anything.
    if (const QString why = WriteFailureReason(AppParams.IniName); !why.isEmpty())
        QTimer::singleShot(0, this,
                           [why] { ReportWriteFailure(AppParams.IniName, why, AppStrings().Main.SettingsNotKept); });
    // The last session is loaded before the settings file is applied.
    m_conversion.LoadLastSession();
    setAcceptDrops(true);

    LoadSettingsFromIni();

    AnnounceLanguageChange();
    InitControls();
    m_encoderPanel->GetProfiles();

    // Every argument is taken as a drop takes it (files, folders, file lists): that is what a
    // file manager's "Open with" hands over.
    const QStringList names = AbsoluteNames(args);
    // The list of the last session always comes back; files given are added to it, checked,
    // as a second start's are: opening one clip never throws the user's list away.
    m_keeper = new TFileListKeeper(*m_model, FileListStateFile());
    RestoreFileList(*m_model, ReadFileListState(FileListStateFile()), intakeTools());
    // checkListed runs before DropNames: names already on the restored list are checked, and the
    // drop then takes all the names.
    checkListed(names);
    InitControls();
    tellOddNames(names);
    if (!names.isEmpty())
        DropNames(names);
    CalcFooter();
}

void TFormMain::CreateAuxWindows()
{
    // A second call does nothing.
    if (m_about)
        return;
    // The About box gets the About command's shortcut, so the same key closes it.
    m_about = new TFormAbout(this, actAbout->shortcut());
    m_progress = new TFormProgress(m_controller->Run(), this);
    m_options = new TFormOptions(m_programOptions, m_conversion, actShowOptions->shortcut(), this);
    m_fileInfo = new TFormFileInfo(this);
    m_errors = new TFormErrors(m_controller->Log(), this);
    m_cmdLine = new TFormCmdLine(this);
    m_cmdLine->FollowSettings(m_conversion, m_programOptions);
    m_toolsInfo = new TFormToolsInfo(this);
    // The controller gets its windows only after both exist.
    m_controller->SetWindows(*m_progress, *m_errors);
}

void TFormMain::followOptions(bool wholeFont)
{
    const TProgramOptionValues &v = m_programOptions.Values();
    m_grid->SetLook(v.Grid, wholeFont);
    // On the next turn of the event loop, when the start-up has settled what it shows.
    QTimer::singleShot(0, this, [this] { showThumbnails(m_programOptions.Values().ShowThumbnails); });
    // A family not installed here is drawn in the desktop's font: the options hold the one
    // shown, as the settings file has always been given.
    if (m_grid->ListFontName() != v.Grid.ListFontName) {
        TGridLook shown = v.Grid;
        shown.ListFontName = m_grid->ListFontName();
        m_programOptions.SetGridLook(shown);
    }
}

void TFormMain::InitControls()
{
    // The state is always recomputed, even during a run, so EnableAll's call applies the latest
    // one.
    const TGridInfo info = GetGridInfo(*m_model, m_grid->SelectedRows());
    const int row = m_grid->SelectedRow();
    m_state = DeriveCommandState(info, m_model->IsValidRowIndex(row), m_model->GetNgDirectory(row),
                                 !m_conversion.Output().OutIn);
    if (!m_allDisabled)
        applyCommandState();
    if (!m_adding)
        CalcFooter();
}

void TFormMain::applyCommandState()
{
    const TCommandState &s = m_state;
    actSaveFileList->setEnabled(s.SaveFileList);
    actClearFileList->setEnabled(s.ClearFileList);
    actShowHideFileInfo->setEnabled(s.ShowHideFileInfo);
    actInvertSelection->setEnabled(s.InvertSelection);
    actConvert->setEnabled(s.Convert);
    actSaveBat->setEnabled(s.SaveBat);
    actRemoveChecked->setEnabled(s.RemoveChecked);
    actCheckAll->setEnabled(s.CheckAll);
    actUncheckAll->setEnabled(s.UncheckAll);
    actCheckSelected->setEnabled(s.CheckSelected);
    actUncheckSelected->setEnabled(s.UncheckSelected);
    actUseSettingsForRows->setEnabled(s.RowSettings);
    actUseBatchSettingsForRows->setEnabled(s.RowSettings);
    m_mnuRowProfile->setEnabled(s.RowSettings);
    actExploreDirectory->setEnabled(s.ExploreDirectory);
    actTrim->setEnabled(s.Trim);
    actExploreDirectory->setText(s.ExploreDirectoryCaption);
    actExploreDirectory->setToolTip(s.ExploreDirectoryCaption);
    // Only the action that matches RotateChecked is checked. For example, 180 checks only
    // actRotate180; 0 or any other value checks none.
    for (QAction *a : {actRotate90, actRotate180, actRotate270}) {
        a->setEnabled(s.RotateSelected);
        a->setChecked(a
                      == (s.RotateChecked == 90    ? actRotate90
                          : s.RotateChecked == 180 ? actRotate180
                          : s.RotateChecked == 270 ? actRotate270
                                                   : nullptr));
    }
    edOutDir->setEnabled(s.OutDirControls);
    actBrowseOutDir->setEnabled(s.OutDirControls);
    actExploreOutDir->setEnabled(s.OutDirControls);
    m_btnBrowse->setEnabled(s.OutDirControls);
    m_btnExplore->setEnabled(s.OutDirControls);
    // The caption follows visibility: a visible window offers minimise to tray, a hidden one
    // offers show.
    const QString showHide = isVisible() ? AppStrings().Main.actMinimizeToTray : AppStrings().Main.actShowMainWindow;
    actShowHideMainWindow->setText(showHide);
    actShowHideMainWindow->setToolTip(showHide);
}

void TFormMain::setAllActionsEnabled(bool on)
{
    for (QAction *a : std::as_const(m_actions))
        a->setEnabled(on);
}

void TFormMain::DisableAll()
{
    // The casts give the initializer list one element type.
    for (QWidget *w : {static_cast<QWidget *>(m_toolBar), static_cast<QWidget *>(m_grid), m_pnMid, m_encoderPlace})
        w->setEnabled(false);
    setAllActionsEnabled(false);
    m_allDisabled = true;
}

void TFormMain::EnableAll()
{
    for (QWidget *w : {static_cast<QWidget *>(m_toolBar), static_cast<QWidget *>(m_grid), m_pnMid, m_encoderPlace})
        w->setEnabled(true);
    // The flag is cleared before InitControls so that the state is applied again.
    // setAllActionsEnabled has just enabled actEsc as well, which the next lines correct.
    m_allDisabled = false;
    setAllActionsEnabled(true);
    // Not enabled by the run's end: without EscExit a stray Esc would lose the list.
    actEsc->setEnabled(m_escExit);
    InitControls();
}

void TFormMain::InitColVisibleActions()
{
    // Entries are null for the two fixed columns, which are skipped.
    for (int c = 0; c < FileColumnCount; ++c)
        if (actColVisible[c])
            actColVisible[c]->setChecked(m_grid->ColumnVisible(c));
}

void TFormMain::UpdateInitialFolders(const QString &dir)
{
    // All four dialog start folders are reset to the same folder.
    m_dirAddFiles = m_dirAddFolder = m_dirBat = m_dirFileList = dir;
}

void TFormMain::CalcFooter()
{
    // The scope qualifier calls the free function; without it this member would call itself.
    m_grid->SetFooterTexts(::CalcFooter(*m_model));
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // The controller can refuse to close during a run; ignoring the event keeps the window open.
    if (!m_controller->CloseDuringRun()) {
        event->ignore();
        return;
    }
    // Drops are refused from now on, so nothing is added while the list and settings are being
    // saved.
    setAcceptDrops(false);
    if (m_keeper)
        m_keeper->Flush();
    // Both saves are attempted even if the first fails. If the settings file failed, it is the one
    // reported, even when both failed; only a failed session save alone names LastProfileFile.
    const bool settingsSaved = SaveSettingsToIni();
    const bool profileSaved = m_conversion.SaveLastSession();
    if (!settingsSaved || !profileSaved) {
        const QString file = settingsSaved ? AppParams.LastProfileFile : AppParams.IniName;
        ReportWriteFailure(file, WriteFailureReason(file), AppStrings().Main.SessionSettingsLost);
    }
    m_tray->hide();
    // The aux windows are only hidden here; the destructor deletes them.
    for (QWidget *w : AuxWindows())
        w->hide();
    event->accept();
}
