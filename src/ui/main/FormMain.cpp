#include "ui/main/FormMain.h"

#include "core/app/AppLayout.h"
#include "core/app/AppText.h"
#include "core/app/ToolLocator.h"
#include "core/app/UserMessages.h"
#include "core/app/WriteFailure.h"
#include "core/filelist/FileListModel.h"
#include "ui/encoder/CollapsiblePanel.h"
#include "ui/kit/Icons.h"
#include "ui/kit/WheelGuard.h"
#include "core/lang/AppStrings.h"
#include "core/lang/LanguageChoice.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FormAbout.h"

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
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFormMain::TFormMain(TFormMainExtensions extensions, QWidget *parent)
    : QMainWindow(parent), m_ext(std::move(extensions))
{
    setObjectName(QStringLiteral("FormMain"));
    TWheelGuard::Install();
    WarningBox = [this](const QString &caption, const QString &text) {
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, this);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
    };
    m_model = new TFileListModel(this);

    // Tray icon with the application icon; shown only while the window is hidden.
    m_tray = new QSystemTrayIcon(this);
    m_tray->setIcon(KitIcon(QStringLiteral("app")));

    setMinimumSize(650, 400);
    move(256, 115);
    resize(870, 700);

    createActions();
    createLayout();
    createMenus();

    m_tray->setToolTip(QString::fromLatin1(ProductName));
    setWindowTitle(QString::fromLatin1(ProductCaption));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(QString::fromLatin1(ProductCaption));

    connect(m_model, &TFileListModel::checksChanged, this, [this] {
        if (!m_adding)
            InitControls();
    });
    connect(m_grid, &TFileGrid::stateChanged, this, &TFormMain::InitControls);
    connect(m_grid, &TFileGrid::rowSelected, this, &TFormMain::ngSelectCell);
    connect(m_grid, &TFileGrid::iconCellClicked, this, &TFormMain::ngIconClick);
    connect(m_grid, &TFileGrid::removeSelectedRequested, this, &TFormMain::removeSelectedRows);
    connect(m_grid, &TFileGrid::headerMenuRequested, this, [this](const QPoint &p) { m_popColumns->popup(p); });
    connect(m_grid, &TFileGrid::bodyMenuRequested, this, [this](const QPoint &p) { m_popLv->popup(p); });
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger && !isVisible())
            actShowHideMainWindow->trigger();
    });
    SetLang();
}

TFormMain::~TFormMain()
{
    // The auxiliary windows live as long as the main window.
    for (QPointer<QWidget> &w : m_aux)
        delete w.data();
}

void TFormMain::createLayout()
{
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("tbMain"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(24, 24));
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
    connect(m_btnBrowse, &QPushButton::clicked, actBrowseOutDir, &QAction::trigger);
    connect(m_btnExplore, &QPushButton::clicked, actExploreOutDir, &QAction::trigger);
    connect(rbOutDirIsInDir, &QRadioButton::clicked, this, &TFormMain::InitControls);
    connect(rbOutDir, &QRadioButton::clicked, this, &TFormMain::InitControls);

    // The encoder settings panel is put in place by SetEncoderPanel.
    m_encoderPlace = new QWidget(m_splitter);
    m_encoderPlace->setObjectName(QStringLiteral("fpConversionSettings"));
    auto *place = new QVBoxLayout(m_encoderPlace);
    place->setContentsMargins(0, 0, 0, 0);
    // The place is as tall as the panel may be: a collapsed panel leaves the height to the list.
    place->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        if (ConversionSettingsExpanded())
            m_settingsHeight = m_splitter->sizes().value(1);
    });

    setCentralWidget(central);
}

void TFormMain::SetEncoderPanel(QWidget *panel)
{
    const bool expanded = ConversionSettingsExpanded();
    delete m_encoderPanel.data();
    m_encoderPanel = panel;
    if (panel) {
        m_encoderPlace->layout()->addWidget(panel);
        SetConversionSettingsExpanded(expanded);
        if (auto *p = qobject_cast<TCollapsiblePanel *>(panel))
            connect(p, &TCollapsiblePanel::expandedChanged, this, &TFormMain::fitSettingsPane);
    }
    fitSettingsPane();
}

void TFormMain::fitSettingsPane()
{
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
    if (auto *p = qobject_cast<TCollapsiblePanel *>(m_encoderPanel.data()))
        return p->IsExpanded();
    return m_settingsExpanded;
}

void TFormMain::SetConversionSettingsExpanded(bool expanded)
{
    m_settingsExpanded = expanded;
    if (auto *p = qobject_cast<TCollapsiblePanel *>(m_encoderPanel.data()))
        p->SetExpanded(expanded);
}

bool TFormMain::converting() const
{
    return m_ext.IsConverting && m_ext.IsConverting();
}

void TFormMain::FormCreate(const QStringList &args)
{
    InitAppParams(AppParams);
    AppParams.ffmpeg = GetFFmpegExe(AppParams);
    AppParams.MediaInfoDll = GetMediaInfoDll(AppParams);

    const bool useSystemLanguage = CheckIniFile(AppParams.IniName);
    InitLang(AppStrings(), AppParams, useSystemLanguage, SystemPrimaryLanguage());

    // Font of encoder output and report boxes.
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("Consolas")))
        AppParams.MonospaceFont = {QStringLiteral("Consolas"), 10};
    else if (families.contains(QStringLiteral("Courier New")))
        AppParams.MonospaceFont = {QStringLiteral("Courier New"), 9};
    else
        AppParams.MonospaceFont = {QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), 9};
    if (m_ext.PrepareEncoderControls)
        m_ext.PrepareEncoderControls(*this);
    m_encoderReady = true;

    UpdateInitialFolders(AppLayout().DialogDir);
    QDir().mkpath(AppParams.ProfilesDir);
    // Said once, when the window is up, so the user knows before changing anything.
    if (const QString why = WriteFailureReason(AppParams.IniName); !why.isEmpty())
        QTimer::singleShot(0, this, [why] {
            ReportWriteFailure(AppParams.IniName, why,
                               QStringLiteral("Settings, the last session and saved profiles will not be kept."));
        });
    if (m_ext.LoadLastProfile && QFileInfo::exists(AppParams.LastProfileFile))
        m_ext.LoadLastProfile(*this);
    setAcceptDrops(true);

    LoadSettingsFromIni();

    SetLang();
    InitControls();
    if (m_ext.FillProfileList)
        m_ext.FillProfileList(*this);

    // Every argument is taken as a drop takes it (files, folders, file lists): that is what a
    // file manager's "Open with" hands over.
    QStringList names;
    for (const QString &arg : args) {
        if (!arg.isEmpty())
            names << QFileInfo(arg).absoluteFilePath();
    }
    if (!names.isEmpty())
        DropNames(names);
    CalcFooter();
}

void TFormMain::CreateAuxWindows()
{
    for (int i = 0; i < AuxWindowCount; ++i) {
        const auto kind = TAuxWindow(i);
        if (m_aux[i])
            continue;
        if (m_ext.CreateWindow[i])
            m_aux[i] = m_ext.CreateWindow[i](*this);
        else if (kind == TAuxWindow::About)
            m_aux[i] = new TFormAbout(this, actAbout->shortcut());
    }
}

void TFormMain::InitControls()
{
    const TGridInfo info = GetGridInfo(*m_model, m_grid->SelectedRows());
    const int row = m_grid->SelectedRow();
    m_state = DeriveCommandState(info, m_model->IsValidRowIndex(row), m_model->GetNgDirectory(row),
                                 rbOutDir->isChecked());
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
    actExploreDirectory->setEnabled(s.ExploreDirectory);
    actExploreDirectory->setText(s.ExploreDirectoryCaption);
    actExploreDirectory->setToolTip(s.ExploreDirectoryCaption);
    edOutDir->setEnabled(s.OutDirControls);
    actBrowseOutDir->setEnabled(s.OutDirControls);
    actExploreOutDir->setEnabled(s.OutDirControls);
    m_btnBrowse->setEnabled(s.OutDirControls);
    m_btnExplore->setEnabled(s.OutDirControls);
    const QString showHide = isVisible() ? AppStrings().Main.actMinimizeToTray : AppStrings().Main.actShowMainWindow;
    actShowHideMainWindow->setText(showHide);
    actShowHideMainWindow->setToolTip(showHide);
    if (m_encoderReady && m_ext.InitEncoderControls)
        m_ext.InitEncoderControls(*this);
}

void TFormMain::setAllActionsEnabled(bool on)
{
    for (QAction *a : std::as_const(m_actions))
        a->setEnabled(on);
}

void TFormMain::DisableAll()
{
    for (QWidget *w : {static_cast<QWidget *>(m_toolBar), static_cast<QWidget *>(m_grid), m_pnMid,
                       m_encoderPlace})
        w->setEnabled(false);
    setAllActionsEnabled(false);
    m_allDisabled = true;
}

void TFormMain::EnableAll()
{
    for (QWidget *w : {static_cast<QWidget *>(m_toolBar), static_cast<QWidget *>(m_grid), m_pnMid,
                       m_encoderPlace})
        w->setEnabled(true);
    m_allDisabled = false;
    setAllActionsEnabled(true);
    InitControls();
}

void TFormMain::InitColVisibleActions()
{
    for (int c = 0; c < FileColumnCount; ++c)
        if (actColVisible[c])
            actColVisible[c]->setChecked(m_grid->ColumnVisible(c));
}

void TFormMain::UpdateInitialFolders(const QString &dir)
{
    m_dirAddFiles = m_dirAddFolder = m_dirBat = m_dirFileList = dir;
}

void TFormMain::CalcFooter()
{
    m_grid->SetFooterTexts(::CalcFooter(*m_model));
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (converting() && m_ext.CloseDuringRun && !m_ext.CloseDuringRun()) {
        event->ignore();
        return;
    }
    setAcceptDrops(false);
    const bool settingsSaved = SaveSettingsToIni();
    const bool profileSaved = !m_ext.SaveLastProfile || m_ext.SaveLastProfile(*this);
    if (!settingsSaved || !profileSaved) {
        const QString file = settingsSaved ? AppParams.LastProfileFile : AppParams.IniName;
        ReportWriteFailure(file, WriteFailureReason(file), QStringLiteral("The settings of this session are lost."));
    }
    m_tray->hide();
    for (QPointer<QWidget> &w : m_aux)
        if (w)
            w->hide();
    event->accept();
}
