#pragma once
// The collapsible "Conversion settings" panel of the main window: the profile bar over the
// video, audio and advanced settings. It shows the conversion settings object's encoder
// settings: every edit is written into them at once, and the options that no longer apply
// are greyed out (their values stay).
#include "core/encoder/CommandBuilder.h"
#include "core/encoder/EncoderSettings.h"
#include "ui/encoder/CollapsiblePanel.h"

class QAction;
class TConversionSettings;
class TAdvancedSection;
class TAudioSection;
class TProfileBar;
class TVideoSection;

class TEncoderPanel : public TCollapsiblePanel
{
    Q_OBJECT
public:
    // Builds the lists (the data files named in AppParams are read here) and shows the
    // encoder settings of settings, following every change of them from then on.
    explicit TEncoderPanel(TConversionSettings &settings, QWidget *parent = nullptr);

    // The encoder settings shown, and what the command builders need besides them.
    const TEncoderSettings &Settings() const;
    TBuildEnvironment BuildEnvironment() const;
    // Rebuilds the profile list from AppParams.ProfilesDir and selects entry 0.
    void GetProfiles();
    TProfileBar *ProfileBar() const { return m_profileBar; }

    // What "Save encoder settings..." does once a file has been chosen: save and, inside the
    // profiles directory, rebuild the list and select the saved profile. (Loading by dialog
    // is the settings' LoadProfile of the chosen file.)
    bool SaveProfileAs(const QString &fileName);
    // What "Load encoder settings..." does once a file has been chosen: load it and show it
    // in the profile list. False: the file does not exist.
    bool LoadProfileFile(const QString &fileName);

    // The profile bar's buttons run these commands.
    void SetLinkActions(QAction *homePage, QAction *socialPage);
    // Greys out the options that do not apply to the settings.
    void ApplyApplicability();

public slots:
    // Encoder menu commands.
    void actLoadProfileExecute();
    void actSaveProfileExecute();
    void actSetDefaultEncoderSettingsExecute();
    // Loads what profile-list entry stands for (0 last session, 1 defaults, 2.. a profile).
    void actLoadSelectedProfileExecute(int entry);
    // The selected row's file was analysed (a cleared record: no row): the audio track list
    // describes it.
    void FileSelected(const TVideoFileInfo &info);
    void SetLang();

private:
    void showSettings();
    // A section wrote the user's edit into the settings in place.
    void sectionEdited();
    void conversionChanged();
    // The settings now are the profile list's selected entry: edits from here on are marked.
    void profileChosen();

    TConversionSettings &m_conversion;
    bool m_ownEdit = false;   // the change being told is this panel's own: the controls show it
    TProfileBar *m_profileBar;
    TEncoderSettings m_chosenProfile;   // what the selected entry gave
    TVideoSection *m_video;
    TAudioSection *m_audio;
    TAdvancedSection *m_advanced;
};
