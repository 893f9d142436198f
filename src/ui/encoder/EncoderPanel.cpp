/*
 * Builds the collapsible conversion-settings panel: a profile bar above three sections in a row,
 * all editing the one TEncoderSettings that the TConversionSettings holds in place. A section's
 * edited signal goes through sectionEdited to EncoderEdited. The resulting changed signal returns
 * to conversionChanged, which shows the settings again (unless the edit was the panel's own),
 * re-applies applicability and marks the profile bar as edited when the settings differ from
 * m_chosenProfile. The load and reset commands end in profileChosen, which takes the current
 * settings as the new unedited baseline.
 */
#include "ui/encoder/EncoderPanel.h"

#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/app/UserMessages.h"
#include "core/app/WriteFailure.h"
#include "core/conversion/ConversionSettings.h"
#include "core/encoder/EncoderProfile.h"
#include "core/encoder/ProfileList.h"
#include "core/lang/AppStrings.h"
#include "ui/encoder/AdvancedSection.h"
#include "ui/encoder/AudioSection.h"
#include "ui/encoder/ProfileBar.h"
#include "ui/encoder/VideoSection.h"
#include "ui/kit/FrontWindow.h"
#include "ui/kit/LanguageChange.h"
#include "ui/kit/NameFilter.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// The panel's height while expanded, its header included: room for a section title on two lines.
constexpr int ExpandedHeight = 340;
// The video and audio sections get fixed widths; the advanced section takes whatever width is left
// through its stretch factor.
constexpr int VideoSectionWidth = 266;
constexpr int AudioSectionWidth = 282;

QString profileFilter(const QString &description)
{
    return DialogNameFilter(description, QStringLiteral("*.ini"));
}

}   // namespace

TEncoderPanel::TEncoderPanel(TConversionSettings &settings, QWidget *parent)
    : TCollapsiblePanel(parent), m_conversion(settings)
{
    setObjectName(QStringLiteral("fpConversionSettings"));
    SetExpandedHeight(ExpandedHeight);

    // The body is created without a parent; SetBody reparents it and takes ownership.
    auto *body = new QWidget;
    m_profileBar = new TProfileBar(body);
    auto *sections = new QWidget(body);
    TEncoderSettings &s = settings.EncoderInPlace();
    m_video = new TVideoSection(s, sections);
    m_audio = new TAudioSection(s, sections);
    m_advanced = new TAdvancedSection(s, settings.ResolutionEntries(), sections);
    m_video->setFixedWidth(VideoSectionWidth);
    m_audio->setFixedWidth(AudioSectionWidth);

    auto *row = new QHBoxLayout(sections);
    row->setContentsMargins(2, 0, 2, 2);
    row->setSpacing(3);
    row->addWidget(m_video);
    row->addWidget(m_audio);
    row->addWidget(m_advanced, 1);

    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_profileBar);
    layout->addWidget(sections, 1);
    SetBody(body);

    // The casts give the braced list a single element type, so the loop can iterate over it.
    for (TSettingsSection *section :
         {static_cast<TSettingsSection *>(m_video), static_cast<TSettingsSection *>(m_audio),
          static_cast<TSettingsSection *>(m_advanced)}) {
        connect(section, &TSettingsSection::edited, this, &TEncoderPanel::sectionEdited);
        // Each section's SetLang fills its lists and shows the current settings; for the audio
        // section, this is shown by its own code.
        section->SetLang();
    }
    connect(m_profileBar, &TProfileBar::entryChosen, this, &TEncoderPanel::actLoadSelectedProfileExecute);
    connect(&settings, &TConversionSettings::changed, this, &TEncoderPanel::conversionChanged);

    // The first texts; each language change brings the next ones.
    m_profileBar->SetLang();
    SetLang();
    FollowLanguage(this, [this] { SetLang(); });
    // Controls are enabled to match the settings before the current settings become the profile
    // baseline.
    ApplyApplicability();
    profileChosen();
}

void TEncoderPanel::showSettings()
{
    m_video->ShowSettings();
    m_audio->ShowSettings();
    m_advanced->ShowSettings();
}

const TEncoderSettings &TEncoderPanel::Settings() const
{
    return m_conversion.Encoder();
}

void TEncoderPanel::sectionEdited()
{
    // m_ownEdit is true only while EncoderEdited runs and is restored afterwards, so a changed
    // signal delivered during the call is recognised as coming from the panel.
    const QScopedValueRollback own(m_ownEdit, true);
    m_conversion.EncoderEdited();
}

void TEncoderPanel::conversionChanged()
{
    // The controls already show the panel's own edits; showing them again would move the
    // cursor of the field being typed in.
    if (!m_ownEdit)
        showSettings();
    ApplyApplicability();
    // The edited mark compares the whole settings against the baseline, so undoing an edit by hand
    // clears it again.
    m_profileBar->SetEdited(!SameProfileSettings(Settings(), m_chosenProfile));
}

void TEncoderPanel::profileChosen()
{
    m_chosenProfile = Settings();
    m_profileBar->SetEdited(false);
}

void TEncoderPanel::ApplyApplicability()
{
    const TApplicability a = GetApplicability(Settings());
    m_video->ApplyApplicability(a);
    m_audio->ApplyApplicability(a);
    m_advanced->ApplyApplicability(a);
}

TBuildEnvironment TEncoderPanel::BuildEnvironment() const
{
    return m_conversion.BuildEnvironment(TProgramOptionValues().KeepDates);
}

void TEncoderPanel::GetProfiles()
{
    m_profileBar->GetProfiles(AppParams.ShippedProfilesDir, AppParams.ProfilesDir, AppParams.LastProfileFile);
    profileChosen();
}

bool TEncoderPanel::SaveProfileAs(const QString &fileName)
{
    if (!m_conversion.SaveProfile(fileName))
        return false;
    // Only a profile saved into the profiles directory joins the list.
    if (ProfileEntryAfterSave(fileName, AppParams.ProfilesDir, {}) < 0)
        return true;
    // Reloading the list resets the baseline. The second lookup then finds the saved file's entry
    // in the refreshed list.
    GetProfiles();
    m_profileBar->SelectEntry(ProfileEntryAfterSave(fileName, AppParams.ProfilesDir, m_profileBar->Profiles()));
    return true;
}

bool TEncoderPanel::LoadProfileFile(const QString &fileName)
{
    if (!m_conversion.LoadProfile(fileName))
        return false;
    m_profileBar->SelectLoadedFile(fileName, AppParams.ProfilesDir);
    profileChosen();
    return true;
}

void TEncoderPanel::actSaveProfileExecute()
{
    QFileDialog dialog(FrontWindow(window()), QString(), AppParams.ProfilesDir,
                       profileFilter(AppStrings().Main.dlgSaveProfile_Filter));
    KeepInFront(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog asks nothing when an existing file is chosen.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    if (!SaveProfileAs(file)) {
        // The message is the CantWriteFile text with the file name, then ": " and the reason when
        // one is known, and a closing period.
        QString text = FormatMessageText(AppStrings().Main.CantWriteFile, QDir::toNativeSeparators(file));
        if (const QString why = WriteFailureReason(file); !why.isEmpty())
            text += QStringLiteral(": ") + why;
        ShowError(text + u'.');
    }
}

void TEncoderPanel::actLoadProfileExecute()
{
    QFileDialog dialog(FrontWindow(window()), QString(), AppParams.ProfilesDir,
                       profileFilter(AppStrings().Main.dlgOpenProfile_Filter));
    KeepInFront(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        LoadProfileFile(dialog.selectedFiles().constFirst());
}

void TEncoderPanel::actSetDefaultEncoderSettingsExecute()
{
    m_conversion.SetDefaults();
    m_profileBar->SelectEntry(1);
    profileChosen();
}

void TEncoderPanel::actLoadSelectedProfileExecute(int entry)
{
    // Entry 0 is the last session and entry 1 the defaults; higher entries are profile files. Any
    // other value loads nothing but still resets the baseline below.
    if (entry == 0)
        m_conversion.LoadLastSession();
    else if (entry == 1)
        actSetDefaultEncoderSettingsExecute();
    else if (entry > 1) {
        const QString file = ProfileEntryFile(entry, m_profileBar->Profiles(), AppParams.ProfilesDir);
        if (!file.isEmpty())
            m_conversion.LoadProfile(file);
    }
    profileChosen();
}

void TEncoderPanel::FileSelected(const TVideoFileInfo &info)
{
    m_audio->SetAudioTracks(info);
    sectionEdited();   // the remembered track may not exist in this file
}

void TEncoderPanel::SetLinkActions(QAction *homePage, QAction *socialPage)
{
    m_profileBar->SetLinkActions(homePage, socialPage);
}

void TEncoderPanel::SetLang()
{
    // The profile bar and the sections take their own texts from the same change.
    SetHeaderText(AppStrings().Main.pnConversionSettings);
}
