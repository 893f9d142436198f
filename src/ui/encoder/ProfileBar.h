#pragma once
// The profile bar above the settings panels: "Profile:", the profile list, and the buttons of
// the home page and the social page.
#include "core/encoder/ProfileList.h"

#include <QWidget>

class QAction;
class QLabel;
class QToolButton;
class TProfileCombo;

class TProfileBar : public QWidget
{
    Q_OBJECT
public:
    explicit TProfileBar(QWidget *parent = nullptr);

    // Rebuilds the list from the shipped and the user's profiles (leaving out lastProfileFile)
    // and selects entry 0.
    void GetProfiles(const QString &shippedDir, const QString &profilesDir, const QString &lastProfileFile);
    const QList<TProfileInfo> &Profiles() const { return m_profiles; }
    int SelectedEntry() const;
    void SelectEntry(int entry);
    // Entry texts in list order.
    QStringList EntryTexts() const;
    // Selects the entry of a profile loaded by dialog; a file from outside the list gets an
    // entry of its own at the end.
    void SelectLoadedFile(const QString &presetFile, const QString &profilesDir);
    // The settings no longer equal the selected entry's: the box says so.
    void SetEdited(bool edited);
    bool Edited() const;

    // The buttons run these commands (the main window's web-link commands).
    void SetLinkActions(QAction *homePage, QAction *socialPage);

    void SetLang();

signals:
    // The user chose an entry (also when it was already selected).
    void entryChosen(int entry);

private:
    QLabel *lblProfile;
    TProfileCombo *cbProfile;
    QToolButton *btnHomePage, *btnSocialPage;
    QList<TProfileInfo> m_profiles;
};
