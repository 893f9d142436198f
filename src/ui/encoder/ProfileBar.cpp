/*
 * Builds the profile bar's caption, profile list and two link buttons in one row, and keeps
 * m_profiles, the profiles the list entries were built from. GetProfiles and SelectLoadedFile
 * change the list with its signals blocked, so only the user's choices reach entryChosen. SetLang
 * renames the two fixed entries in place.
 */
#include "ui/encoder/ProfileBar.h"

#include "core/lang/AppStrings.h"
#include "ui/encoder/ProfileCombo.h"
#include "ui/kit/LanguageChange.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Both link buttons share one look: flat until hovered, 24 by 24 pixels, a 16-pixel icon and no
// text.
QToolButton *linkButton(const QString &name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setFixedSize(24, 24);
    b->setIconSize(QSize(16, 16));
    return b;
}

}   // namespace

TProfileBar::TProfileBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnProfile"));
    FollowLanguage(this, [this] { SetLang(); });
    lblProfile = new QLabel(this);
    lblProfile->setObjectName(QStringLiteral("lblProfile"));
    cbProfile = new TProfileCombo(this);
    cbProfile->setObjectName(QStringLiteral("cbProfile"));
    lblProfile->setBuddy(cbProfile);
    btnHomePage = linkButton(QStringLiteral("btnHomePage"), this);
    btnSocialPage = linkButton(QStringLiteral("btnFacebook"), this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(lblProfile);
    layout->addWidget(cbProfile, 1);
    layout->addSpacing(12);
    layout->addWidget(btnHomePage);
    layout->addWidget(btnSocialPage);

    // activated comes from the user's choice only, and also when the entry picked is the selected
    // one, so picking it again is reported too.
    connect(cbProfile, &QComboBox::activated, this, &TProfileBar::entryChosen);
}

void TProfileBar::GetProfiles(const QString &shippedDir, const QString &profilesDir, const QString &lastProfileFile)
{
    // The entry texts come from the list just read, so the combo's entries and m_profiles are
    // built from the same data. The combo's signals are blocked while it is emptied and refilled.
    m_profiles = ::GetProfiles(shippedDir, profilesDir, lastProfileFile);
    const QSignalBlocker block(cbProfile);
    cbProfile->clear();
    cbProfile->addItems(ProfileListTexts(m_profiles));
    cbProfile->setCurrentIndex(0);
}

int TProfileBar::SelectedEntry() const
{
    return cbProfile->currentIndex();
}

void TProfileBar::SelectEntry(int entry)
{
    const QSignalBlocker block(cbProfile);
    cbProfile->setCurrentIndex(entry);
}

QStringList TProfileBar::EntryTexts() const
{
    QStringList texts;
    for (int i = 0; i < cbProfile->count(); ++i)
        texts << cbProfile->itemText(i);
    return texts;
}

void TProfileBar::SelectLoadedFile(const QString &presetFile, const QString &profilesDir)
{
    // A negative entry means the file has no entry yet. Example: two fixed entries and three
    // profiles make five entries, so an outside file is appended and becomes entry 5.
    int entry = ProfileEntryOfFile(presetFile, m_profiles, profilesDir);
    if (entry < 0) {
        m_profiles << ProfileInfoOfFile(presetFile);
        const QSignalBlocker block(cbProfile);
        // ProfileListTexts of a one-profile list ends with that profile's text, and only that last
        // text is added.
        cbProfile->addItem(ProfileListTexts({m_profiles.constLast()}).constLast());
        entry = cbProfile->count() - 1;
    }
    SelectEntry(entry);
}

void TProfileBar::SetEdited(bool edited)
{
    cbProfile->SetEdited(edited);
}

bool TProfileBar::Edited() const
{
    return cbProfile->Edited();
}

void TProfileBar::SetLinkActions(QAction *homePage, QAction *socialPage)
{
    btnHomePage->setDefaultAction(homePage);
    btnSocialPage->setDefaultAction(socialPage);
    // Icons only: the texts stay in the hints.
    btnHomePage->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnSocialPage->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TProfileBar::SetLang()
{
    const TMainModuleStrings &t = AppStrings().Main;
    lblProfile->setText(t.lblProfile);
    // Entries 0 and 1 follow the language; the selection stays.
    if (cbProfile->count() > 1) {
        const QStringList fixed = ProfileListTexts({});
        cbProfile->setItemText(0, fixed[0]);
        cbProfile->setItemText(1, fixed[1]);
        // If no entry is selected, entry 0 is selected without a signal through SelectEntry.
        if (cbProfile->currentIndex() < 0)
            SelectEntry(0);
    }
    // The closed box is painted by TProfileCombo, so it is repainted to show the renamed entry.
    cbProfile->update();
}
