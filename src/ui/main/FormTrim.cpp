/*
 * A dialog for one clip's cut. The start and end fields are read again by ReadCutEntry on every
 * keystroke, which sets the output-length line and whether Ok is enabled. When a field's editing
 * finishes, a frame picture at that time is made on a background worker and shown in the field's
 * label. m_shownMs holds the time last asked for on each side: a repeated time is not taken again,
 * and a result that arrives after the field has changed is dropped. After the dialog is accepted,
 * the caller reads the cut from Edits().
 */
#include "ui/main/FormTrim.h"

#include "core/app/AppText.h"
#include "core/app/Background.h"
#include "core/lang/AppStrings.h"
#include "core/media/Thumbnail.h"
#include "ui/kit/AuxWindowLook.h"
#include "ui/kit/FrontWindow.h"
#include "ui/kit/LanguageChange.h"
#include "ui/kit/PartNames.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The pictures are asked for at this width, and their labels are this wide and three quarters as
// high, which is 240 by 180.
constexpr int PictureWidth = 240;

// A picture's result, carried from the worker back to the dialog: whether it was made, the file it
// went to, and the error text when it was not.
struct TPicture {
    bool Made = false;
    QString File;
    QString Error;
};

}   // namespace

TFormTrim::TFormTrim(QWidget *owner, const QString &ffmpeg, const QString &file, double durationMs,
                     const TClipEdits &edits)
    : QDialog(owner), m_ffmpeg(ffmpeg), m_file(file), m_durationMs(durationMs)
{
    setObjectName(QStringLiteral("FormTrim"));
    lblClipLength = new QLabel(this);
    lblStartPicture = new QLabel(this);
    lblEndPicture = new QLabel(this);
    for (QLabel *picture : {lblStartPicture, lblEndPicture}) {
        picture->setFixedSize(PictureWidth, PictureWidth * 3 / 4);
        picture->setAlignment(Qt::AlignCenter);
        picture->setWordWrap(true);
        picture->setFrameShape(QFrame::StyledPanel);
    }
    lblStart = new QLabel(this);
    lblEnd = new QLabel(this);
    edStart = new QLineEdit(this);
    edEnd = new QLineEdit(this);
    lblStart->setBuddy(edStart);
    lblEnd->setBuddy(edEnd);
    lblOutputLength = new QLabel(this);
    lblNote = new QLabel(this);
    lblNote->setWordWrap(true);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // With ResetRole the button does not close the dialog, unlike Ok and Cancel.
    btnClear = buttons->addButton(QString(), QDialogButtonBox::ResetRole);
    NameParts({{lblClipLength, "lblClipLength"},
               {lblStartPicture, "lblStartPicture"},
               {lblEndPicture, "lblEndPicture"},
               {lblStart, "lblStart"},
               {lblEnd, "lblEnd"},
               {edStart, "edStart"},
               {edEnd, "edEnd"},
               {lblOutputLength, "lblOutputLength"},
               {lblNote, "lblNote"},
               {buttons, "buttons"},
               {btnClear, "btnClear"}});

    auto *grid = new QGridLayout;
    grid->addWidget(lblStartPicture, 0, 0, 1, 2);
    grid->addWidget(lblEndPicture, 0, 2, 1, 2);
    grid->addWidget(lblStart, 1, 0);
    grid->addWidget(edStart, 1, 1);
    grid->addWidget(lblEnd, 1, 2);
    grid->addWidget(edEnd, 1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblClipLength);
    layout->addLayout(grid);
    layout->addWidget(lblOutputLength);
    layout->addWidget(lblNote);
    layout->addWidget(buttons);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A cut the row already has fills the fields, so the first pictures and the length line show
    // it.
    if (edits.Start)
        edStart->setText(FormatClipTime(*edits.Start));
    if (edits.End)
        edEnd->setText(FormatClipTime(*edits.End));
    connect(edStart, &QLineEdit::textChanged, this, &TFormTrim::fieldsChanged);
    connect(edEnd, &QLineEdit::textChanged, this, &TFormTrim::fieldsChanged);
    // A picture per finished time, not per keystroke.
    connect(edStart, &QLineEdit::editingFinished, this, [this] { takePicture(false); });
    connect(edEnd, &QLineEdit::editingFinished, this, [this] { takePicture(true); });
    // Clearing the fields revalidates them through textChanged, and then both pictures are taken
    // again for the empty fields.
    connect(btnClear, &QPushButton::clicked, this, [this] {
        edStart->clear();
        edEnd->clear();
        takePicture(false);
        takePicture(true);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // SetLang ends in fieldsChanged, so the Ok button's state is right before the dialog is shown.
    SetLang();
    FollowLanguage(this, [this] { SetLang(); });
    KeepInFront(this);
    takePicture(false);
    takePicture(true);
}

// Reads the fields again rather than keeping a value, so the result is always the one the length
// line shows.
std::optional<TClipEdits> TFormTrim::Edits() const
{
    return ReadCutEntry(edStart->text(), edEnd->text(), m_durationMs).Edits;
}

void TFormTrim::SetLang()
{
    const TMainModuleStrings &s = AppStrings().Main;
    setWindowTitle(s.Trim_Caption + QStringLiteral(" - ") + QFileInfo(m_file).fileName());
    // The duration is in milliseconds and FormatClipTime is given seconds; 90500 ms, for example,
    // is passed as 90.5. An unknown length shows "?" and the end field then gets no placeholder.
    lblClipLength->setText(FormatMessageText(s.Trim_ClipLength, m_durationMs > 0 ? FormatClipTime(m_durationMs / 1000)
                                                                                 : QStringLiteral("?")));
    lblStart->setText(s.Trim_Start);
    lblEnd->setText(s.Trim_End);
    edStart->setPlaceholderText(FormatClipTime(0));
    edEnd->setPlaceholderText(m_durationMs > 0 ? FormatClipTime(m_durationMs / 1000) : QString());
    lblNote->setText(s.Trim_Note);
    btnClear->setText(s.Trim_Clear);
    fieldsChanged();
}

void TFormTrim::fieldsChanged()
{
    const TCutEntry entry = ReadCutEntry(edStart->text(), edEnd->text(), m_durationMs);
    lblOutputLength->setText(entry.Shown);
    // A problem reads as one.
    lblOutputLength->setStyleSheet(entry.Edits ? QString() : QStringLiteral("color: #c00000"));
    // Ok is enabled only while the fields give a cut; otherwise the length line, in red, says what
    // is wrong.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(entry.Edits.has_value());
}

void TFormTrim::takePicture(bool end)
{
    // A time that does not read keeps the last picture; so does the time it shows.
    TClipEdits e;
    // An empty field leaves e empty on that side, so the default time of the cut's start or end is
    // pictured. Text that cannot be parsed returns here.
    const QString text = (end ? edEnd : edStart)->text();
    if (!text.trimmed().isEmpty()) {
        (end ? e.End : e.Start) = ParseClipTime(text);
        if (!(end ? e.End : e.Start))
            return;
    }
    const qint64 ms = end ? CutEndPictureMs(e, m_durationMs) : CutStartPictureMs(e);
    // m_shownMs is indexed by the bool, 0 for the start and 1 for the end. If the temporary folder
    // could not be made, no picture is taken at all.
    if (ms == m_shownMs[end] || !m_pictures.isValid())
        return;
    // The time is recorded before the worker starts, so a newer request makes this one's result
    // stale.
    m_shownMs[end] = ms;
    QLabel *label = end ? lblEndPicture : lblStartPicture;
    label->setPixmap(QPixmap());
    label->setText(AppStrings().Main.Trim_TakingPicture);
    // Each request writes its own numbered file (frame1.png, frame2.png and so on), so a slow
    // worker never overwrites a picture that another result is loading.
    const QString png = m_pictures.filePath(QStringLiteral("frame%1.png").arg(++m_asked));
    RunInBackground(
        this,
        [ffmpeg = m_ffmpeg, file = m_file, ms, png] {
            TPicture p{false, png, {}};
            p.Made = MakeFramePicture(ffmpeg, file, ms, PictureWidth, png, &p.Error);
            return p;
        },
        [this, end, ms, label](const TPicture &p) {
            if (m_shownMs[end] != ms)   // the field moved on meanwhile
                return;
            if (p.Made)
                label->setPixmap(QPixmap(p.File).scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            else
                label->setText(p.Error);
            // Emitted whether the picture was made or failed, but never for a stale result.
            emit pictureShown(end);
        });
}
