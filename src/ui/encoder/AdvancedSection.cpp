/*
 * Builds the encoder's advanced settings page, which covers resolution and size, cropping, a
 * forced video FourCC tag, interlacing and free extra FFmpeg parameters. When the user changes a
 * control, it writes its value into the section's settings s through userEdit. In the other
 * direction, ShowSettings copies s.Advanced back into the controls and FillLists rebuilds the
 * choice lists, both while a TQuietControls is held. SetLang sets every caption and then calls
 * FillLists and ShowSettings, so the lists are rebuilt and the stored values shown again.
 */
#include "ui/encoder/AdvancedSection.h"

#include "core/app/AppParams.h"
#include "core/app/ToolLocator.h"
#include "core/encoder/FourccList.h"
#include "core/encoder/ResolutionList.h"
#include "core/encoder/ValueLists.h"
#include "core/lang/AppStrings.h"
#include "core/platform/Platform.h"
#include "ui/encoder/SectionLayout.h"
#include "ui/kit/QuietControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A page that lists the FourCC codes and what they stand for.
const char *const FourccInfoPage = "https://www.fourcc.org/codecs.php";
// FFmpeg's long help, when it lies beside the executable.
const char *const FFmpegHelpFile = "ffmpeg_HELP_long.txt";

// Opens the long help only when an FFmpeg executable is found and the file is in the same folder;
// in every other case the click does nothing.
void openFFmpegHelp()
{
    const QString ffmpeg = GetFFmpegExe(AppParams);
    if (ffmpeg.isEmpty())
        return;
    const QFileInfo help(QFileInfo(ffmpeg).absoluteDir().filePath(QLatin1String(FFmpegHelpFile)));
    if (help.isFile())
        Platform().OpenFile(help.absoluteFilePath(), help.absolutePath());
}

QStringList paramLines(const QString &text)
{
    // Produces one entry per line of the box. An empty box gives an empty list rather than one
    // empty entry, while a trailing newline still adds a last empty entry: "-an\n" gives "-an" and
    // "".
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QPushButton *smallButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setMinimumWidth(44);   // wider where the language's word is
    return b;
}

}   // namespace

// The FourCC tags are read once, from the file named in AppParams, when the section is built;
// FillLists reuses the same list on every refill.
TAdvancedSection::TAdvancedSection(TEncoderSettings &settings, const QStringList &resolutionEntries, QWidget *parent)
    : TSettingsSection(settings, parent), m_resolutionEntries(resolutionEntries),
      m_fourccTags(LoadFourccTags(AppParams.FourccTagsFile))
{
    setObjectName(QStringLiteral("pnAdvancedSettings"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("sbAdvanced"));

    gbResolution = new QGroupBox(content);
    gbResolution->setObjectName(QStringLiteral("gbResolution"));
    {
        TFormGrid grid(gbResolution);
        cbResolution = grid.fixedList(QStringLiteral("cbResolution"));
        cbResolution->setSizeAdjustPolicy(QComboBox::AdjustToContents);   // "1920 x 1080 - HD1080" whole
        // Width and height step by 2 between ResSizeMin and ResSizeMax; spinBox connects each box
        // to its own field of s.Advanced.
        edResWidth = spinBox(grid, QStringLiteral("edResWidth"), &lblResWidth, ResSizeMin, ResSizeMax, 2,
                             &TAdvancedSettings::ResWidth);
        edResHeight = spinBox(grid, QStringLiteral("edResHeight"), &lblResHeight, ResSizeMin, ResSizeMax, 2,
                              &TAdvancedSettings::ResHeight);
        grid.addPair(lblResWidth, edResWidth, lblResHeight, edResHeight);
    }

    gbCropping = new QGroupBox(content);
    gbCropping->setObjectName(QStringLiteral("gbCropping"));
    {
        TFormGrid grid(gbCropping);
        // The crop edges step by 8 between CropMin and CropMax.
        edCropTop =
            spinBox(grid, QStringLiteral("edCropTop"), &lblCropTop, CropMin, CropMax, 8, &TAdvancedSettings::CropTop);
        edCropBottom = spinBox(grid, QStringLiteral("edCropBottom"), &lblCropBottom, CropMin, CropMax, 8,
                               &TAdvancedSettings::CropBottom);
        edCropLeft = spinBox(grid, QStringLiteral("edCropLeft"), &lblCropLeft, CropMin, CropMax, 8,
                             &TAdvancedSettings::CropLeft);
        edCropRight = spinBox(grid, QStringLiteral("edCropRight"), &lblCropRight, CropMin, CropMax, 8,
                              &TAdvancedSettings::CropRight);
        grid.addPair(lblCropTop, edCropTop, lblCropBottom, edCropBottom);
        grid.addPair(lblCropLeft, edCropLeft, lblCropRight, edCropRight);
    }

    // The box on a line of its own: with the list beside it, the longer translations need more
    // width than the section has.
    auto *tagRow = new QWidget(content);
    auto *tagBox = new QVBoxLayout(tagRow);
    tagBox->setContentsMargins(6, 0, 6, 0);
    tagBox->setSpacing(2);
    auto *tagLayout = new QHBoxLayout;
    chVideoFourcc = new QCheckBox(tagRow);
    chVideoFourcc->setObjectName(QStringLiteral("chVideoFourcc"));
    cbVideoTag = new QComboBox(tagRow);
    cbVideoTag->setObjectName(QStringLiteral("cbVideoTag"));
    // The box is editable so any tag can be typed, not only the listed ones. NoInsert keeps typed
    // text out of the list, and having no completer stops a listed tag from being filled in
    // automatically.
    cbVideoTag->setEditable(true);
    cbVideoTag->setInsertPolicy(QComboBox::NoInsert);
    cbVideoTag->setCompleter(nullptr);
    // At most four characters, the length of a FourCC; a minimum contents length of 5 leaves room
    // to show them.
    cbVideoTag->lineEdit()->setMaxLength(4);
    cbVideoTag->setMinimumContentsLength(5);
    btnInfoFourcc = smallButton(QStringLiteral("Info"), QStringLiteral("btnInfoFourcc"), tagRow);
    tagBox->addWidget(chVideoFourcc);
    tagBox->addLayout(tagLayout);
    tagLayout->addWidget(cbVideoTag);
    tagLayout->addWidget(btnInfoFourcc);
    tagLayout->addStretch();

    gbInterlacing = new QGroupBox(content);
    gbInterlacing->setObjectName(QStringLiteral("gbInterlacing"));
    {
        TFormGrid grid(gbInterlacing);
        cbInterlacing = grid.fixedList(QStringLiteral("cbInterlacing"));
    }

    // The parent is the section rather than the scrolled content, because this group sits below
    // the scroll area in the section's own layout.
    gbFFmpegParams = new QGroupBox(this);
    gbFFmpegParams->setObjectName(QStringLiteral("gbFFmpegParams"));
    {
        // The caption wraps: the section is narrower than the longer translations.
        auto *box = new QVBoxLayout(gbFFmpegParams);
        box->setContentsMargins(6, 2, 6, 4);
        box->setSpacing(2);
        lblFFmpegParams = new QLabel(gbFFmpegParams);
        lblFFmpegParams->setObjectName(QStringLiteral("lblFFmpegParams"));
        lblFFmpegParams->setWordWrap(true);
        box->addWidget(lblFFmpegParams);
        auto *paramsLayout = new QHBoxLayout;
        box->addLayout(paramsLayout);
        meParams = new QPlainTextEdit(gbFFmpegParams);
        meParams->setObjectName(QStringLiteral("meParams"));
        // NoWrap keeps each parameter on its own visible line, matching the line-by-line split
        // done by paramLines.
        meParams->setFixedHeight(56);
        meParams->setLineWrapMode(QPlainTextEdit::NoWrap);
        btnFFmpegHelp = smallButton(QStringLiteral("INFO"), QStringLiteral("btnFFmpegHelp"), gbFFmpegParams);
        paramsLayout->addWidget(meParams, 1);
        paramsLayout->addWidget(btnFFmpegHelp, 0, Qt::AlignTop);
    }

    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(2, 2, 2, 2);
    contentLayout->setSpacing(3);
    // One above the other: side by side they need more width than the section has.
    contentLayout->addWidget(gbResolution);
    contentLayout->addWidget(gbCropping);
    contentLayout->addWidget(tagRow);
    contentLayout->addWidget(gbInterlacing);
    contentLayout->addStretch();

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbAdvancedScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the area, and a horizontal bar appears only when the
    // content cannot shrink that far.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(headerLabel());
    layout->addWidget(scroll, 1);
    // Under the scrolled part, so the extra parameters stay in view whatever the height.
    layout->addWidget(gbFFmpegParams);

    // Each control writes only its own field of s.Advanced through userEdit. The two fixed lists
    // store the selected index, and the tag box stores the raw edited text.
    connect(cbResolution, &QComboBox::currentIndexChanged, this,
            [this](int i) { userEdit([&] { s.Advanced.Resolution = i; }); });
    connect(chVideoFourcc, &QCheckBox::toggled, this,
            [this](bool on) { userEdit([&] { s.Advanced.ForceVideoTag = on; }); });
    connect(cbVideoTag, &QComboBox::editTextChanged, this,
            [this](const QString &tag) { userEdit([&] { s.Advanced.VideoTag = tag; }); });
    connect(cbInterlacing, &QComboBox::currentIndexChanged, this,
            [this](int i) { userEdit([&] { s.Advanced.Interlacing = i; }); });
    // The whole text is split again on every change, so AdditionalParams always matches the box
    // line for line.
    connect(meParams, &QPlainTextEdit::textChanged, this,
            [this] { userEdit([&] { s.Advanced.AdditionalParams = paramLines(meParams->toPlainText()); }); });
    connect(btnInfoFourcc, &QPushButton::clicked, this,
            [] { Platform().OpenUrl(QUrl(QLatin1String(FourccInfoPage))); });
    connect(btnFFmpegHelp, &QPushButton::clicked, this, &openFFmpegHelp);
}

// The member pointer field picks which int of TAdvancedSettings the box writes, so all six boxes
// share one handler. For example, &TAdvancedSettings::CropTop makes the box write
// s.Advanced.CropTop.
QSpinBox *TAdvancedSection::spinBox(TFormGrid &grid, const QString &name, QLabel **caption, int min, int max, int step,
                                    int TAdvancedSettings::*field)
{
    QSpinBox *box = grid.spin(name, caption, min, max, step);
    connect(box, &QSpinBox::valueChanged, this, [this, field](int v) { userEdit([&] { s.Advanced.*field = v; }); });
    return box;
}

// Built from the entries passed in at construction.
QStringList TAdvancedSection::Resolutions() const
{
    return ResolutionList(m_resolutionEntries);
}

void TAdvancedSection::FillLists()
{
    const TQuietControls quiet(this);
    // Once refilled, the resolution list is kept at least as wide as its new contents.
    SetFixedItems(cbResolution, Resolutions());
    cbResolution->setMinimumWidth(cbResolution->sizeHint().width());
    SetFixedItems(cbInterlacing, InterlacingList());
    // Clearing the combo box also clears its edit text, so the typed tag is saved first and put
    // back after the tags are refilled.
    const QString tag = cbVideoTag->currentText();
    cbVideoTag->clear();
    cbVideoTag->addItems(m_fourccTags);
    cbVideoTag->setEditText(tag);
}

void TAdvancedSection::ShowSettings()
{
    const TQuietControls quiet(this);
    TAdvancedSettings &a = s.Advanced;
    cbResolution->setCurrentIndex(ListIndex(cbResolution, a.Resolution));
    edResWidth->setValue(a.ResWidth);
    edResHeight->setValue(a.ResHeight);
    edCropTop->setValue(a.CropTop);
    edCropBottom->setValue(a.CropBottom);
    edCropLeft->setValue(a.CropLeft);
    edCropRight->setValue(a.CropRight);
    chVideoFourcc->setChecked(a.ForceVideoTag);
    // Selects the list entry only when the stored tag matches it exactly, including case;
    // otherwise findText gives -1 and the selection is cleared. In both cases, setEditText then
    // shows the stored tag.
    cbVideoTag->setCurrentIndex(cbVideoTag->findText(a.VideoTag, Qt::MatchExactly | Qt::MatchCaseSensitive));
    cbVideoTag->setEditText(a.VideoTag);
    cbInterlacing->setCurrentIndex(ListIndex(cbInterlacing, a.Interlacing));
    // The text is replaced only when its lines differ, so a box that already matches keeps its
    // cursor and undo history.
    if (paramLines(meParams->toPlainText()) != a.AdditionalParams)
        meParams->setPlainText(a.AdditionalParams.join(QLatin1Char('\n')));
}

void TAdvancedSection::ApplyApplicability(const TApplicability &a)
{
    // The resolution list, the tag controls and the interlacing list are enabled on their own;
    // each spin box goes through EnableWithLabel together with its caption.
    cbResolution->setEnabled(a.Resolution);
    EnableWithLabel(edResWidth, lblResWidth, a.ResSize);
    EnableWithLabel(edResHeight, lblResHeight, a.ResSize);
    EnableWithLabel(edCropTop, lblCropTop, a.Crop);
    EnableWithLabel(edCropBottom, lblCropBottom, a.Crop);
    EnableWithLabel(edCropLeft, lblCropLeft, a.Crop);
    EnableWithLabel(edCropRight, lblCropRight, a.Crop);
    chVideoFourcc->setEnabled(a.ForceVideoTag);
    cbVideoTag->setEnabled(a.VideoTag);
    cbInterlacing->setEnabled(a.Interlacing);
}

void TAdvancedSection::SetLang()
{
    const TMainModuleStrings &t = AppStrings().Main;
    headerLabel()->setText(t.lblAdvancedSettings);
    gbResolution->setTitle(t.gbResolution);
    lblResWidth->setText(t.edResWidth);
    lblResHeight->setText(t.edResHeight);
    gbCropping->setTitle(t.gbCropping);
    lblCropTop->setText(t.edCropTop);
    lblCropBottom->setText(t.edCropBottom);
    lblCropLeft->setText(t.edCropLeft);
    lblCropRight->setText(t.edCropRight);
    chVideoFourcc->setText(t.chVideoFourcc);
    gbInterlacing->setTitle(t.gbInterlacing);
    lblFFmpegParams->setText(t.gbFFmpegParams);
    btnInfoFourcc->setText(t.btnInfo);
    btnFFmpegHelp->setText(t.btnFFmpegHelp);
    // ShowSettings comes after FillLists so the stored choices are selected again in the lists
    // that were just rebuilt.
    FillLists();
    ShowSettings();
}
