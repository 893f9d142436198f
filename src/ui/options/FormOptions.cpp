/*
 * Builds the Options window in code and binds each control both ways to the program options and to
 * the conversion settings' default codec. createControls lays out the widgets, SetLang sets their
 * texts and fits the window size, and InitControls copies the current values in. Only then does
 * connectHandlers wire each control to a setter, so the first filling never writes back. Each
 * handler reads the current option values, changes the one field its control owns and stores them.
 * The options' changed signal and window activation both run InitControls again. Escape, the Close
 * button and the opening command's key only hide the window, so the same object is shown again
 * next time.
 */
#include "ui/options/FormOptions.h"

#include "core/app/AppParams.h"
#include "core/app/ProgramOptions.h"
#include "core/app/SettingsFile.h"
#include "core/conversion/ConversionSettings.h"
#include "core/lang/AppStrings.h"
#include "core/lang/LanguageChoice.h"
#include "core/platform/DesktopShortcut.h"
#include "core/reports/OptionsRules.h"
#include "ui/kit/AuxWindowLook.h"
#include "ui/kit/LanguageChange.h"
#include "ui/kit/QuietControls.h"
#include "ui/options/LanguageSwitcher.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Gives a new widget the object name by which tests find it and hands back the same pointer with
// its own type, so creation, naming and assignment fit in one expression.
template <typename T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Makes a spin box that steps by one. The range is set before the value, so a start value outside
// min..max is clamped to the nearest end.
QSpinBox *spinEdit(QWidget *parent, const char *name, int min, int max, int value)
{
    auto *ed = named(new QSpinBox(parent), name);
    ed->setRange(min, max);
    ed->setSingleStep(1);
    ed->setValue(value);
    ed->setMinimumWidth(64);
    return ed;
}

}   // namespace

TFormOptions::TFormOptions(TProgramOptions &options, TConversionSettings &conversion, const QKeySequence &closeKey,
                           QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_options(options), m_conversion(conversion)
{
    setObjectName(QStringLiteral("FormOptions"));
    createControls();

    // Both actions are added to the window itself, so their keys work from whichever control has
    // the focus.
    actEsc = new QAction(this);
    actEsc->setObjectName(QStringLiteral("actEsc"));
    actEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    actClose = new QAction(this);
    actClose->setObjectName(QStringLiteral("actClose"));
    addActions({actEsc, actClose});
    // Both actions only hide the window. btnOK goes through actClose, so the button and the
    // command's key act alike.
    connect(actEsc, &QAction::triggered, this, &QWidget::hide);
    connect(actClose, &QAction::triggered, this, &QWidget::hide);
    connect(btnOK, &QPushButton::clicked, actClose, &QAction::trigger);

    // SetLang needs every control from createControls, and it also fixes the window size from the
    // texts. FollowLanguage repeats it on every later language change.
    SetLang();
    FollowLanguage(this, [this] { SetLang(); });
    CentreOnFirstShow(this, parent);
    // The Options command's key (F12) both opens the window and closes it.
    actClose->setShortcut(closeKey);
    // The language list and the values are filled before connectHandlers, so filling them neither
    // switches the language nor writes the shown values back into the options.
    InitCbLanguage();
    InitControls();
    connectHandlers();
    // Changes made elsewhere (the settings file, a test, another window) show at once.
    connect(&m_options, &TProgramOptions::changed, this, &TFormOptions::InitControls);
    // The signal blocker keeps this index change from reaching cbDefaultVideoCodecChange, which
    // would store the same codec back into the settings it came from.
    connect(&m_conversion, &TConversionSettings::changed, this, [this] {
        const QSignalBlocker quiet(cbDefaultVideoCodec);
        cbDefaultVideoCodec->setCurrentIndex(DefaultVideoCodecEntry(m_conversion.DefaultVideoCodec()));
    });
}

void TFormOptions::createControls()
{
    auto *root = new QVBoxLayout(this);
    // The root has no margins, so the bottom bar spans the full width of the window; the body has
    // its own 10 pixel margins.
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(10, 10, 10, 10);
    bodyLayout->setSpacing(10);
    // The body takes all spare height (stretch 1); the bottom bar keeps only its fixed 44 pixels.
    root->addWidget(body, 1);

    // The file list panel: a header bar over the grid options.
    auto *panel = named(new QFrame(body), "pnFileListPanel");
    panel->setFrameShape(QFrame::StyledPanel);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 8);
    pnFileList = named(new QLabel(panel), "pnFileList");
    pnFileList->setFixedHeight(22);
    pnFileList->setContentsMargins(8, 0, 8, 0);
    // The id selector limits the bold text and the gradient to this one label.
    pnFileList->setStyleSheet(
        QStringLiteral("QLabel#pnFileList { font-weight: bold; color: #1f3a5f; "
                       "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fb, stop:1 #d9e3f0); }"));
    panelLayout->addWidget(pnFileList);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(10, 4, 10, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    lblFileListFontName = named(new QLabel(panel), "lblFileListFontName");
    cbFileListFont = named(new QFontComboBox(panel), "cbFileListFont");
    // A typed name selects an installed family; it never joins the list.
    cbFileListFont->setInsertPolicy(QComboBox::NoInsert);
    // Long family names must not push the captions beside it out of the window.
    cbFileListFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbFileListFont->setMinimumContentsLength(12);
    lblFileListFontSize = named(new QLabel(panel), "lblFileListFontSize");
    // These start values are placeholders only; InitControls replaces them from the options before
    // the window is used.
    edFileListFontSize = spinEdit(panel, "edFileListFontSize", ListFontSizeMin, ListFontSizeMax, 8);
    lblFileListRowHeight = named(new QLabel(panel), "lblFileListRowHeight");
    edFileListRowHeight = spinEdit(panel, "edFileListRowHeight", RowHeightMin, RowHeightMax, 20);
    lblFileListAnalysis = named(new QLabel(panel), "lblFileListAnalysis");
    cbFileListFileAnalysis = named(new QComboBox(panel), "cbFileListFileAnalysis");
    // Three items without text, in the order full, quick, none, as SetLang names them.
    // FileAnalysisEntry and FileAnalysisFromEntry map the option to and from these indexes.
    cbFileListFileAnalysis->addItems({QString(), QString(), QString()});
    cbFileListFileAnalysis->setMinimumWidth(120);
    // A mnemonic in the label's text moves the focus to its buddy, the combo box.
    lblFileListAnalysis->setBuddy(cbFileListFileAnalysis);
    grid->addWidget(lblFileListFontName, 0, 0);
    grid->addWidget(cbFileListFont, 0, 1);
    grid->addWidget(lblFileListFontSize, 0, 3);
    grid->addWidget(edFileListFontSize, 0, 4);
    grid->addWidget(lblFileListAnalysis, 1, 0);
    grid->addWidget(cbFileListFileAnalysis, 1, 1, Qt::AlignLeft);
    grid->addWidget(lblFileListRowHeight, 1, 3);
    grid->addWidget(edFileListRowHeight, 1, 4);
    lblSimultaneousConversions = named(new QLabel(panel), "lblSimultaneousConversions");
    // Allows at least one conversion and at most MaxSimultaneousConversions(). The value goes
    // straight to the options through the connection in connectHandlers.
    edSimultaneousConversions = spinEdit(panel, "edSimultaneousConversions", 1, MaxSimultaneousConversions(), 1);
    lblSimultaneousConversions->setBuddy(edSimultaneousConversions);
    grid->addWidget(lblSimultaneousConversions, 2, 0);
    grid->addWidget(edSimultaneousConversions, 2, 1, Qt::AlignLeft);
    // Column 1 takes the spare width, and column 2 stays an empty gap of at least 12 pixels.
    // Together they push the size and row height pairs to the right.
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 12);
    panelLayout->addLayout(grid);

    // The switches in two even columns, the icon click on a line of its own.
    auto *boxes = new QGridLayout;
    boxes->setContentsMargins(10, 6, 10, 0);
    boxes->setHorizontalSpacing(12);
    boxes->setVerticalSpacing(6);
    chFileListAllowRowMoving = named(new QCheckBox(panel), "chFileListAllowRowMoving");
    chFileListAllowColumnMoving = named(new QCheckBox(panel), "chFileListAllowColumnMoving");
    chFileListGridLines = named(new QCheckBox(panel), "chFileListGridLines");
    chFileListFooter = named(new QCheckBox(panel), "chFileListFooter");
    chFileListRowIndicator = named(new QCheckBox(panel), "chFileListRowIndicator");
    chFileListIconClickOpen = named(new QCheckBox(panel), "chFileListIconClickOpen");
    chFileListShowThumbnails = named(new QCheckBox(panel), "chFileListShowThumbnails");
    boxes->addWidget(chFileListAllowRowMoving, 0, 0);
    boxes->addWidget(chFileListGridLines, 0, 1);
    boxes->addWidget(chFileListAllowColumnMoving, 1, 0);
    boxes->addWidget(chFileListFooter, 1, 1);
    boxes->addWidget(chFileListRowIndicator, 2, 0);
    boxes->addWidget(chFileListShowThumbnails, 2, 1);
    // Spans both columns, so a long text for the icon click is not squeezed into half the width.
    boxes->addWidget(chFileListIconClickOpen, 3, 0, 1, 2);
    boxes->setColumnStretch(0, 1);
    boxes->setColumnStretch(1, 1);
    panelLayout->addLayout(boxes);
    bodyLayout->addWidget(panel);

    // Language, default encoder and the desktop launcher.
    auto *lower = new QHBoxLayout;
    lower->setSpacing(10);
    gbLanguage = named(new QGroupBox(body), "gbLanguage");
    auto *langLayout = new QVBoxLayout(gbLanguage);
    cbLanguage = named(new QComboBox(gbLanguage), "cbLanguage");
    // This stays the only entry when InitCbLanguage finds no language list or no language folder,
    // because it then leaves the box untouched.
    cbLanguage->addItem(QStringLiteral("English"));
    langLayout->addWidget(cbLanguage);
    lower->addWidget(gbLanguage, 1);

    auto *right = new QGridLayout;
    lblDefaultVideoCodec = named(new QLabel(body), "lblDefaultVideoCodec");
    cbDefaultVideoCodec = named(new QComboBox(body), "cbDefaultVideoCodec");
    // The entries are fixed codec names, not translated texts, so SetLang never touches them.
    // Their positions are what DefaultVideoCodecEntry and DefaultVideoCodecFromEntry convert.
    for (const char *entry : DefaultVideoCodecEntries)
        cbDefaultVideoCodec->addItem(QString::fromLatin1(entry));
    lblDefaultVideoCodec->setBuddy(cbDefaultVideoCodec);
    btnCreateShortcutOnDesktop = named(new QPushButton(body), "btnCreateShortcutOnDesktop");
    right->addWidget(lblDefaultVideoCodec, 0, 0);
    right->addWidget(cbDefaultVideoCodec, 0, 1);
    chKeepDates = named(new QCheckBox(body), "chKeepDates");
    chKeepFolderStructure = named(new QCheckBox(body), "chKeepFolderStructure");
    right->addWidget(chKeepDates, 1, 0, 1, 2);
    right->addWidget(chKeepFolderStructure, 2, 0, 1, 2);
    right->addWidget(btnCreateShortcutOnDesktop, 3, 0, 1, 2);
    lower->addLayout(right, 1);
    bodyLayout->addLayout(lower);
    // The stretch takes any height beyond the content, keeping the groups at the top when the
    // fitted size is larger.
    bodyLayout->addStretch();

    // The bottom bar with the Close button.
    auto *bottom = named(new QFrame(this), "pnBottom");
    bottom->setFixedHeight(44);
    // The id selector keeps the background and border on this bar only, not on frames inside it.
    bottom->setStyleSheet(QStringLiteral("QFrame#pnBottom { background: #e9eef5; border-top: 1px solid #c5cfdc; }"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(10, 6, 10, 6);
    bottomLayout->addStretch();
    btnOK = named(new QPushButton(bottom), "btnOK");
    btnOK->setMinimumWidth(90);
    bottomLayout->addWidget(btnOK);
    root->addWidget(bottom);
}

void TFormOptions::connectHandlers()
{
    connect(cbFileListFont, &QFontComboBox::currentFontChanged, this, &TFormOptions::cbFileListFontChange);
    connect(edFileListFontSize, &QSpinBox::valueChanged, this, &TFormOptions::edFileListFontSizeChange);
    connect(edFileListRowHeight, &QSpinBox::valueChanged, this, &TFormOptions::edFileListRowHeightChange);
    // All nine boxes share one handler. The lambda passes the box itself so chFileListOptionClick
    // can tell which option to set.
    for (QCheckBox *box : {chFileListAllowRowMoving, chFileListAllowColumnMoving, chFileListGridLines, chFileListFooter,
                           chFileListRowIndicator, chFileListIconClickOpen, chKeepDates, chFileListShowThumbnails,
                           chKeepFolderStructure})
        connect(box, &QCheckBox::toggled, this, [this, box] { chFileListOptionClick(box); });
    connect(cbFileListFileAnalysis, &QComboBox::currentIndexChanged, this, &TFormOptions::cbFileListFileAnalysisChange);
    // Connected straight to the options' setter, with no handler of the form in between.
    connect(edSimultaneousConversions, &QSpinBox::valueChanged, &m_options,
            &TProgramOptions::SetSimultaneousConversions);
    connect(cbDefaultVideoCodec, &QComboBox::currentIndexChanged, this, &TFormOptions::cbDefaultVideoCodecChange);
    connect(cbLanguage, &QComboBox::currentIndexChanged, this, &TFormOptions::cbLanguageChange);
    connect(btnCreateShortcutOnDesktop, &QPushButton::clicked, this, &TFormOptions::btnCreateShortcutOnDesktopClick);
}

void TFormOptions::InitControls()
{
    // The guard lives to the end of the method, so every setter below runs with the handlers kept
    // quiet. The shown values are therefore not stored back as changes.
    const TQuietControls quiet(this);
    const TProgramOptionValues &v = m_options.Values();
    const TGridLook &g = v.Grid;
    // The list shows the options' own name even when that family is not installed here; a
    // name being typed stays as it is.
    if (cbFileListFont->currentText() != g.ListFontName) {
        // For a family that is not installed, the box's chosen font may differ from the name, so
        // setEditText then shows the options' exact name.
        cbFileListFont->setCurrentFont(QFont(g.ListFontName));
        cbFileListFont->setEditText(g.ListFontName);
    }
    edFileListFontSize->setValue(g.ListFontSize);
    edFileListRowHeight->setValue(g.RowHeight);

    chFileListAllowRowMoving->setChecked(g.AllowRowMoving);
    chFileListAllowColumnMoving->setChecked(g.AllowColumnMoving);
    chFileListGridLines->setChecked(g.GridLines);
    chFileListFooter->setChecked(g.GridFooter);
    chFileListRowIndicator->setChecked(g.RowIndicator);
    chFileListIconClickOpen->setChecked(v.OpenFileAfterIconClick);
    chKeepDates->setChecked(v.KeepDates);
    chKeepFolderStructure->setChecked(v.KeepFolderStructure);
    chFileListShowThumbnails->setChecked(v.ShowThumbnails);

    // The codec belongs to the conversion settings, not to the program options, so it is read from
    // m_conversion.
    cbDefaultVideoCodec->setCurrentIndex(DefaultVideoCodecEntry(m_conversion.DefaultVideoCodec()));
    cbFileListFileAnalysis->setCurrentIndex(FileAnalysisEntry(v.FileAnalysis));
    edSimultaneousConversions->setValue(v.SimultaneousConversions);
}

void TFormOptions::InitCbLanguage()
{
    const TLangIniList *list = LangIniList();
    // Without a language list, or with no folder at AppParams.LangDir, the box keeps what it had.
    // On the first call that is the single English entry.
    if (!list || !QDir(AppParams.LangDir).exists())
        return;
    // Blocked so that clearing and refilling do not fire cbLanguageChange and switch the language.
    const QSignalBlocker quiet(cbLanguage);
    cbLanguage->clear();
    for (qsizetype i = 0; i < list->Count(); ++i)
        cbLanguage->addItem(list->GetItem(i).LangName_Native);
    // Falls back to the first entry when the current language file is not in the list, or to -1
    // (nothing selected) for an empty list.
    int selected = cbLanguage->count() > 0 ? 0 : -1;
    if (const TLangIniListItem *item = list->GetItemByShortFileName(AppParams.LanguageIni)) {
        // The current item is found by comparing its address with the list's own items, which
        // gives its index. With three languages and a match on the second, selected becomes 1.
        for (qsizetype i = 0; i < list->Count(); ++i)
            if (&list->GetItem(i) == item)
                selected = int(i);
    }
    cbLanguage->setCurrentIndex(selected);
}

void TFormOptions::SetLang()
{
    const TOptionsModuleStrings &t = AppStrings().Options;
    setWindowTitle(t.Caption);
    btnOK->setText(AppStrings().Main.Close);
    pnFileList->setText(t.pnFileList);
    lblFileListFontName->setText(t.lblFileListFontName);
    lblFileListFontSize->setText(t.lblFileListFontSize);
    lblFileListRowHeight->setText(t.lblFileListRowHeight);
    chFileListAllowRowMoving->setText(t.chFileListAllowRowMoving);
    chFileListAllowColumnMoving->setText(t.chFileListAllowColumnMoving);
    chFileListGridLines->setText(t.chFileListGridLines);
    chFileListFooter->setText(t.chFileListFooter);
    chFileListRowIndicator->setText(t.chFileListRowIndicator);
    chFileListIconClickOpen->setText(t.chFileListIconClickOpen);
    lblFileListAnalysis->setText(t.lblFileAnalysis);
    lblSimultaneousConversions->setText(t.lblSimultaneousConversions);
    gbLanguage->setTitle(t.gbLanguage);
    lblDefaultVideoCodec->setText(t.lblDefaultVideoCodec);
    chKeepDates->setText(t.chKeepDates);
    chKeepFolderStructure->setText(t.chKeepFolderStructure);
    chFileListShowThumbnails->setText(t.chFileListShowThumbnails);
    btnCreateShortcutOnDesktop->setText(t.btnCreateShortcutOnDesktop);

    // Item texts change in place, so the selection (and the options) stay as they are.
    cbFileListFileAnalysis->setItemText(0, t.FileAnalysis_Full);
    cbFileListFileAnalysis->setItemText(1, t.FileAnalysis_Quick);
    cbFileListFileAnalysis->setItemText(2, t.FileAnalysis_None);
    // Runs after the texts change, because the new captions can need a bigger window.
    fitSize();
}

void TFormOptions::fitSize()
{
    // The window keeps its design size unless a language's texts need more.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The labels' layouts learn the new texts' sizes from their pending requests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Each side is the larger of the design size and the required size. A minimum size hint of 560
    // by 350 gives a fixed size of 560 by 380.
    setFixedSize(QSize(DesignWidth, DesignHeight).expandedTo(minimumSizeHint()));
}

bool TFormOptions::event(QEvent *e)
{
    // The state may have changed elsewhere while the window was in the background.
    if (e->type() == QEvent::WindowActivate)
        InitControls();
    return QWidget::event(e);
}

void TFormOptions::showEvent(QShowEvent *e)
{
    // Values are reloaded on every showing as well as on activation. With the focus on the Close
    // button, Space closes the window at once.
    InitControls();
    btnOK->setFocus();
    QWidget::showEvent(e);
}

// Each grid handler copies the whole current look, changes one field and stores it. The other grid
// fields therefore keep the options' values rather than what the controls show.
void TFormOptions::cbFileListFontChange()
{
    TGridLook look = m_options.Values().Grid;
    // Stores the family of the box's current font, not the typed edit text.
    look.ListFontName = cbFileListFont->currentFont().family();
    m_options.SetGridLook(look);
}

void TFormOptions::edFileListFontSizeChange()
{
    TGridLook look = m_options.Values().Grid;
    // The spin box range already keeps the size within ListFontSizeMin..ListFontSizeMax.
    look.ListFontSize = edFileListFontSize->value();
    m_options.SetGridLook(look);
}

void TFormOptions::edFileListRowHeightChange()
{
    TGridLook look = m_options.Values().Grid;
    // The spin box range already keeps the height within RowHeightMin..RowHeightMax.
    look.RowHeight = edFileListRowHeight->value();
    m_options.SetGridLook(look);
}

void TFormOptions::chFileListOptionClick(QCheckBox *box)
{
    // The five grid switches change a field of the copied look and fall through to SetGridLook at
    // the end. The four others return at once through their own setters and leave the look
    // unstored.
    const bool on = box->isChecked();
    TGridLook look = m_options.Values().Grid;
    if (box == chFileListAllowRowMoving)
        look.AllowRowMoving = on;
    else if (box == chFileListAllowColumnMoving)
        look.AllowColumnMoving = on;
    else if (box == chFileListGridLines)
        look.GridLines = on;
    else if (box == chFileListFooter)
        look.GridFooter = on;
    else if (box == chFileListRowIndicator)
        look.RowIndicator = on;
    else if (box == chFileListIconClickOpen)
        return m_options.SetOpenFileAfterIconClick(on);
    else if (box == chKeepDates)
        return m_options.SetKeepDates(on);
    else if (box == chFileListShowThumbnails)
        return m_options.SetShowThumbnails(on);
    else if (box == chKeepFolderStructure)
        return m_options.SetKeepFolderStructure(on);
    m_options.SetGridLook(look);
}

void TFormOptions::cbFileListFileAnalysisChange()
{
    // The index maps back to an analysis depth through FileAnalysisFromEntry, so the item order in
    // createControls and SetLang must match that mapping.
    m_options.SetFileAnalysis(FileAnalysisFromEntry(cbFileListFileAnalysis->currentIndex()));
}

void TFormOptions::cbDefaultVideoCodecChange()
{
    m_conversion.SetDefaultVideoCodec(DefaultVideoCodecFromEntry(cbDefaultVideoCodec->currentIndex()));
}

void TFormOptions::cbLanguageChange()
{
    // The shown text is the native name that SwitchLanguageTo looks for. On success every window,
    // this one included, runs its SetLang again.
    SwitchLanguageTo(cbLanguage->currentText());
}

void TFormOptions::btnCreateShortcutOnDesktopClick()
{
    // The launcher points at the running program's own executable path.
    CreateDesktopShortcut(QCoreApplication::applicationFilePath());
}
