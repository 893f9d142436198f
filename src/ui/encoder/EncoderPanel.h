#pragma once
// The collapsible "Conversion settings" panel of the main window: the profile bar over the
// video, audio and advanced settings. It owns the encoder settings the program converts with;
// every edit is written into them at once and the options that no longer apply are greyed
// out (their values stay).
#include "CollapsiblePanel.h"
#include "core/encoder/CommandBuilder.h"
#include "core/encoder/EncoderSettings.h"

class QAction;
class TAdvancedSection;
class TAudioSection;
class TProfileBar;
class TVideoSection;

class TEncoderPanel : public TCollapsiblePanel
{
    Q_OBJECT
public:
    // Builds the lists (the data files named in AppParams are read here) and sets the defaults.
    explicit TEncoderPanel(QWidget *parent = nullptr);

    const TEncoderSettings &Settings() const { return m_settings; }
    // Replaces every setting and shows it.
    void SetSettings(const TEncoderSettings &settings);
    // The settings file keeps the output format apart from the profiles.
    void SetOutputFormat(TOutputFormat format);

    // The application's default video codec (vcXvid or vcH264), an option of the program.
    int DefaultVideoCodec() const { return m_defaultVideoCodec; }
    void SetDefaultVideoCodec(int codec) { m_defaultVideoCodec = codec; }

    // The resolution list as offered, and what the command-line builders need besides the
    // settings (invalid values are told through UserMessages()).
    QStringList Resolutions() const;
    TBuildEnvironment BuildEnvironment() const;

    // Profiles. LoadProfile does nothing (and returns false) when the file does not exist.
    bool LoadProfile(const QString &presetFile);
    bool SaveProfile(const QString &presetFile) const;
    // Rebuilds the profile list from AppParams.ProfilesDir and selects entry 0.
    void GetProfiles();
    TProfileBar *ProfileBar() const { return m_profileBar; }

    // What "Save encoder settings..." does once a file has been chosen: save and, inside the
    // profiles directory, rebuild the list and select the saved profile. (Loading by dialog
    // is LoadProfile of the chosen file.)
    bool SaveProfileAs(const QString &fileName);

    // The last session: loaded at start when the file exists, saved at close (a failure is
    // ignored). Both use AppParams.LastProfileFile.
    void LoadLastSessionProfile();
    bool SaveLastSessionProfile() const;

    // The profile bar's buttons run these commands.
    void SetLinkActions(QAction *homePage, QAction *socialPage);
    // Greys out the options that do not apply to the settings, without telling anyone.
    void ApplyApplicability();

public slots:
    // Encoder menu commands.
    void actLoadProfileExecute();
    void actSaveProfileExecute();
    void actSetDefaultEncoderSettingsExecute();
    // Loads what profile-list entry stands for (0 last session, 1 defaults, 2.. a profile).
    void actLoadSelectedProfileExecute(int entry);
    // A row of the file list became the selected one (empty: none): the audio track list
    // describes that file, analysed afresh.
    void FileSelected(const QString &fullFileName);
    // Re-evaluates which options apply and tells the main window (settingsChanged).
    void InitControls();
    void SetLang();

signals:
    // A setting changed (by the user, a profile or the defaults): command states may follow.
    void settingsChanged();

private:
    void showSettings();

    TEncoderSettings m_settings;
    int m_defaultVideoCodec = vcXvid;
    TProfileBar *m_profileBar;
    TVideoSection *m_video;
    TAudioSection *m_audio;
    TAdvancedSection *m_advanced;
};
