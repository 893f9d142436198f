/*
 * Builds the About dialog: a fixed-size window kept above others, with centred labels and links
 * for the product, its maker and home page, and the FFmpeg and MediaInfo projects. The two tools'
 * version labels start hidden and are filled at each showing, MediaInfo's at once and FFmpeg's
 * when its answer arrives. SetLang sets the caption and donation text at construction and again at
 * each language change, finding the donation label by its object name.
 */
#include "ui/main/FormAbout.h"

#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/app/ToolLocator.h"
#include "core/lang/AppStrings.h"
#include "core/reports/ToolVersions.h"
#include "ui/kit/LanguageChange.h"
#include "ui/kit/LinkLabel.h"
#include "ui/main/WebLinks.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// pixelSize 0 keeps the label's own size; bold is set either way, so false also clears a bold
// inherited font.
QLabel *centred(const QString &text, QWidget *parent, int pixelSize = 0, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignHCenter);
    QFont f = l->font();
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

TLinkLabel *link(const QString &text, const char *url, QWidget *parent)
{
    // The address is a Latin-1 C string turned into a QUrl; every link is drawn in 9 points.
    auto *l = new TLinkLabel(text, QUrl(QString::fromLatin1(url)), parent);
    l->setAlignment(Qt::AlignHCenter);
    QFont f = l->font();
    f.setPointSize(9);
    l->setFont(f);
    return l;
}

// The version a tool in use reports; hidden until there is one.
QLabel *inUse(const char *name, QWidget *parent)
{
    QLabel *l = centred(QString(), parent);
    l->setObjectName(QLatin1String(name));
    // Selectable so that a version can be copied.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->hide();
    return l;
}

void showVersion(QLabel *label, const QString &version)
{
    // An empty version hides the label again, so a tool gone since the last showing drops its
    // line; the tooltip repeats the whole version in case the fixed width cuts it.
    label->setText(version);
    label->setToolTip(version);
    label->setVisible(!version.isEmpty());
}

}   // namespace

TFormAbout::TFormAbout(QWidget *owner, const QKeySequence &closeKey) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(435, 345);
    setStyleSheet(QStringLiteral("TFormAbout { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #ffffff, stop:1 #e8eef6); }"));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(2);   // room for the two versions in use within the fixed size
    layout->addWidget(centred(QString::fromLatin1(ProductName), this, 24, true));
    layout->addWidget(centred(QStringLiteral("Version ") + QString::fromLatin1(ReleaseVersion), this));
    layout->addWidget(centred(ReleaseDateText(), this));
    layout->addSpacing(8);
    auto *donation = link(AppStrings().About.Donation, DonationUrl, this);
    donation->setObjectName(QStringLiteral("lblDonation"));
    // The donation link is red and bold; its object name lets SetLang find it again.
    donation->SetColor(Qt::red);
    QFont bold = donation->font();
    bold.setBold(true);
    donation->setFont(bold);
    layout->addWidget(donation);
    layout->addWidget(centred(QString::fromLatin1(MakerName), this));
    layout->addWidget(link(QString::fromLatin1(ProductHomePage), ProductHomePage, this));
    layout->addWidget(separator(this));
    layout->addWidget(centred(QStringLiteral("FFmpeg"), this, 0, true));
    m_ffmpegInUse = inUse("lblFFmpegInUse", this);
    layout->addWidget(m_ffmpegInUse);
    layout->addWidget(link(QString::fromLatin1(FFmpegProjectUrl), FFmpegProjectUrl, this));
    layout->addWidget(separator(this));
    layout->addWidget(centred(QStringLiteral("MediaInfo"), this, 0, true));
    m_mediaInfoInUse = inUse("lblMediaInfoInUse", this);
    layout->addWidget(m_mediaInfoInUse);
    layout->addWidget(link(QString::fromLatin1(MediaInfoProjectUrl), MediaInfoProjectUrl, this));
    layout->addStretch();

    // Esc closes a dialog already; the About shortcut closes it too.
    auto *close = new QAction(this);
    // The shortcut lives in an action added to the dialog, so it works while the dialog has focus.
    close->setShortcut(closeKey);
    connect(close, &QAction::triggered, this, &QDialog::close);
    addAction(close);
    // SetLang runs once now for the current language; FollowLanguage then runs it at each change.
    SetLang();
    FollowLanguage(this, [this] { SetLang(); });
}

void TFormAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Asked afresh at every showing (the tools may have changed); FFmpeg answers later.
    showVersion(m_mediaInfoInUse, MediaInfoLibraryVersion(GetMediaInfoDll(AppParams)));
    // MediaInfo's version is read at once above; FFmpeg's is asked with this dialog as context,
    // and its label fills when the callback runs.
    AskFFmpegVersion(GetFFmpegExe(AppParams), this, [this](const QString &v) { showVersion(m_ffmpegInUse, v); });
}

void TFormAbout::SetLang()
{
    setWindowTitle(AppStrings().About.Caption);
    // SetLink gets the label's own address back, so only its text follows the language.
    if (auto *d = findChild<TLinkLabel *>(QStringLiteral("lblDonation")))
        d->SetLink(AppStrings().About.Donation, d->Url());
}
