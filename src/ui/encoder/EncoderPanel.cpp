#include "EncoderPanel.h"

#include "AdvancedSection.h"
#include "AudioSection.h"
#include "ProfileBar.h"
#include "VideoSection.h"
#include "core/app/AppParams.h"
#include "core/app/ToolLocator.h"
#include "core/app/WriteFailure.h"
#include "core/encoder/EncoderProfile.h"
#include "core/encoder/FilePreview.h"
#include "core/encoder/ProfileList.h"
#include "ui/kit/NameFilter.h"
#include "core/lang/AppStrings.h"
#include "core/media/FFmpegProbe.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// The panel's height while expanded, its header included.
constexpr int ExpandedHeight = 306;
constexpr int VideoSectionWidth = 266;
constexpr int AudioSectionWidth = 282;

QString profileFilter(const QString &description)
{
    return DialogNameFilter(description, QStringLiteral("*.ini"));
}

} // namespace

TEncoderPanel::TEncoderPanel(QWidget *parent) : TCollapsiblePanel(parent)
{
    setObjectName(QStringLiteral("fpConversionSettings"));
    SetExpandedHeight(ExpandedHeight);
    SetDefaultParams(m_settings, m_defaultVideoCodec);

    auto *body = new QWidget;
    m_profileBar = new TProfileBar(body);
    auto *sections = new QWidget(body);
    m_video = new TVideoSection(m_settings, sections);
    m_audio = new TAudioSection(m_settings, sections);
    m_advanced = new TAdvancedSection(m_settings, sections);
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

    for (TSettingsSection *section : {static_cast<TSettingsSection *>(m_video),
                                      static_cast<TSettingsSection *>(m_audio),
                                      static_cast<TSettingsSection *>(m_advanced)})
        connect(section, &TSettingsSection::edited, this, &TEncoderPanel::InitControls);
    connect(m_profileBar, &TProfileBar::entryChosen, this, &TEncoderPanel::actLoadSelectedProfileExecute);

    SetLang();
    InitControls();
}

void TEncoderPanel::showSettings()
{
    m_video->ShowSettings();
    m_audio->ShowSettings();
    m_advanced->ShowSettings();
}

void TEncoderPanel::SetSettings(const TEncoderSettings &settings)
{
    m_settings = settings;
    showSettings();
    InitControls();
}

void TEncoderPanel::SetOutputFormat(TOutputFormat format)
{
    m_settings.OutputFormat = format;
    showSettings();
    InitControls();
}

void TEncoderPanel::ApplyApplicability()
{
    const TApplicability a = GetApplicability(m_settings);
    m_video->ApplyApplicability(a);
    m_audio->ApplyApplicability(a);
    m_advanced->ApplyApplicability(a);
}

void TEncoderPanel::InitControls()
{
    ApplyApplicability();
    emit settingsChanged();
}

QStringList TEncoderPanel::Resolutions() const
{
    return m_advanced->Resolutions();
}

TBuildEnvironment TEncoderPanel::BuildEnvironment() const
{
    return StandardBuildEnvironment(Resolutions(), GetFFmpegExe(AppParams));
}

bool TEncoderPanel::LoadProfile(const QString &presetFile)
{
    const TProfileReadContext ctx{m_defaultVideoCodec, int(Resolutions().size())};
    if (!::LoadProfile(m_settings, presetFile, ctx))
        return false;
    showSettings();
    InitControls();
    return true;
}

bool TEncoderPanel::SaveProfile(const QString &presetFile) const
{
    return ::SaveProfile(m_settings, presetFile);
}

void TEncoderPanel::GetProfiles()
{
    m_profileBar->GetProfiles(AppParams.ShippedProfilesDir, AppParams.ProfilesDir, AppParams.LastProfileFile);
}

bool TEncoderPanel::SaveProfileAs(const QString &fileName)
{
    if (!SaveProfile(fileName))
        return false;
    // Only a profile saved into the profiles directory joins the list.
    if (ProfileEntryAfterSave(fileName, AppParams.ProfilesDir, {}) < 0)
        return true;
    GetProfiles();
    m_profileBar->SelectEntry(ProfileEntryAfterSave(fileName, AppParams.ProfilesDir, m_profileBar->Profiles()));
    return true;
}

void TEncoderPanel::LoadLastSessionProfile()
{
    LoadProfile(AppParams.LastProfileFile);
}

bool TEncoderPanel::SaveLastSessionProfile() const
{
    return SaveProfile(AppParams.LastProfileFile);
}

void TEncoderPanel::actSaveProfileExecute()
{
    QFileDialog dialog(window(), QString(), AppParams.ProfilesDir,
                       profileFilter(AppStrings().Main.dlgSaveProfile_Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    if (!SaveProfileAs(file)) {
        QString text = QStringLiteral("Cannot write file \"%1\"").arg(QDir::toNativeSeparators(file));
        if (const QString why = WriteFailureReason(file); !why.isEmpty())
            text += QStringLiteral(": ") + why;
        QMessageBox::critical(window(), QStringLiteral("Tavrin"), text + u'.');
    }
}

void TEncoderPanel::actLoadProfileExecute()
{
    QFileDialog dialog(window(), QString(), AppParams.ProfilesDir,
                       profileFilter(AppStrings().Main.dlgOpenProfile_Filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        LoadProfile(dialog.selectedFiles().constFirst());
}

void TEncoderPanel::actSetDefaultEncoderSettingsExecute()
{
    SetDefaultParams(m_settings, m_defaultVideoCodec);
    showSettings();
    m_profileBar->SelectEntry(1);
    InitControls();
}

void TEncoderPanel::actLoadSelectedProfileExecute(int entry)
{
    if (entry == 0)
        LoadLastSessionProfile();
    else if (entry == 1)
        actSetDefaultEncoderSettingsExecute();
    else if (entry > 1) {
        const QString file = ProfileEntryFile(entry, m_profileBar->Profiles(), AppParams.ProfilesDir);
        if (!file.isEmpty())
            LoadProfile(file);
    }
}

void TEncoderPanel::FileSelected(const QString &fullFileName)
{
    TVideoFileInfo info;
    ClearVideoFileInfo(info);
    if (!fullFileName.isEmpty())
        ProbeVideoFile(info, fullFileName, GetFFmpegExe(AppParams));
    m_audio->SetAudioTracks(info);
    InitControls();
}

void TEncoderPanel::SetLinkActions(QAction *homePage, QAction *socialPage)
{
    m_profileBar->SetLinkActions(homePage, socialPage);
}

void TEncoderPanel::SetLang()
{
    SetHeaderText(AppStrings().Main.pnConversionSettings);
    m_profileBar->SetLang();
    m_video->SetLang();
    m_audio->SetLang();
    m_advanced->SetLang();
}
