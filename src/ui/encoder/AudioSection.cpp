/*
 * Builds the audio settings section: an options group (codec, bitrate, sampling, channels, a
 * volume slider with its value label, two check boxes) and a track group, stacked under the
 * section header. Each control's change signal stores its value into s.Audio through userEdit.
 * ShowSettings pushes s.Audio back into the controls inside a TQuietControls scope. Lists must be
 * filled before settings are shown, since indices are looked up with ListIndex in the filled
 * lists, and SetLang does both in that order. The track list is rebuilt from m_trackSource, which
 * SetAudioTracks replaces for each selected file.
 */
#include "ui/encoder/AudioSection.h"

#include "core/app/AppParams.h"
#include "core/app/WriteFailure.h"
#include "core/encoder/AudioBitrateLimits.h"
#include "core/encoder/AudioTrackList.h"
#include "core/encoder/ValueLists.h"
#include "core/lang/AppStrings.h"
#include "core/platform/Platform.h"
#include "ui/encoder/AutoTextCombo.h"
#include "ui/encoder/SectionLayout.h"
#include "ui/kit/ElidedCombo.h"
#include "ui/kit/QuietControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Writes the bitrate report and opens whatever copy of it exists.
void showAudioBitratesReport()
{
    // mkpath creates the report's folder first, so the save can work the first time it is used.
    const QString file = AppParams.AudioBitratesTxt;
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!SaveAudioBitratesReport(file))
        ReportWriteFailure(file, WriteFailureReason(file));
    // A failed save still leaves any earlier report in place, so the file is opened whenever it
    // exists, not only after a successful write.
    const QFileInfo fi(file);
    if (fi.isFile())
        Platform().OpenFile(fi.absoluteFilePath(), fi.absolutePath());
}

}   // namespace

// m_audioCodecsOffered starts from the settings' own applicability, so offerAudioCodecs has a mask
// before the first ApplyApplicability arrives; the track source starts cleared, so the track list
// holds what AudioTrackEntries gives for no file.
TAudioSection::TAudioSection(TEncoderSettings &settings, QWidget *parent)
    : TSettingsSection(settings, parent), m_audioCodecsOffered(GetApplicability(settings).AudioCodecOffered)
{
    setObjectName(QStringLiteral("pnAudioSettings"));
    ClearVideoFileInfo(m_trackSource);

    gbAudioOptions = new QGroupBox(this);
    gbAudioOptions->setObjectName(QStringLiteral("gbAudioOptions"));
    TFormGrid grid(gbAudioOptions);
    cbAudioCodec = grid.wideList(QStringLiteral("cbAudioCodec"), &lblAudioCodec);

    // Bitrate with the button that shows which bitrates each codec allows.
    auto *bitrateRow = new QWidget(gbAudioOptions);
    auto *bitrateLayout = new QHBoxLayout(bitrateRow);
    bitrateLayout->setContentsMargins(0, 0, 0, 0);
    bitrateLayout->setSpacing(4);
    cbAudioBitrate = new TAutoTextCombo(bitrateRow);
    cbAudioBitrate->setObjectName(QStringLiteral("cbAudioBitrate"));
    btnInfoAudioBitrates = new QPushButton(QStringLiteral("Info"), bitrateRow);
    btnInfoAudioBitrates->setObjectName(QStringLiteral("btnInfoAudioBitrates"));
    btnInfoAudioBitrates->setMinimumWidth(40);
    bitrateLayout->addWidget(cbAudioBitrate, 1);
    bitrateLayout->addWidget(btnInfoAudioBitrates);
    lblAudioBitrate = new QLabel(gbAudioOptions);
    lblAudioBitrate->setObjectName(QStringLiteral("lblAudioBitrate"));
    grid.addRow(lblAudioBitrate, bitrateRow);

    cbAudioSampling = grid.autoList(QStringLiteral("cbAudioSampling"), &lblAudioSampling);
    cbAudioChannels = grid.fixedList(QStringLiteral("cbAudioChannels"), &lblAudioChannels);

    auto *volumeRow = new QWidget(gbAudioOptions);
    auto *volumeLayout = new QHBoxLayout(volumeRow);
    volumeLayout->setContentsMargins(0, 0, 0, 0);
    tbAudioVolume = new QSlider(Qt::Horizontal, volumeRow);
    tbAudioVolume->setObjectName(QStringLiteral("tbAudioVolume"));
    tbAudioVolume->setRange(VolumeMin, VolumeMax);
    tbAudioVolume->setSingleStep(1);
    tbAudioVolume->setPageStep(10);
    tbAudioVolume->setTickInterval(10);
    tbAudioVolume->setTickPosition(QSlider::TicksBelow);
    lblAudioVolume = new QLabel(volumeRow);
    lblAudioVolume->setObjectName(QStringLiteral("lblAudioVolume"));
    // The value label is made at least as wide as a text like "0.00x ", so the slider keeps its
    // width as the shown value changes.
    lblAudioVolume->setMinimumWidth(lblAudioVolume->fontMetrics().horizontalAdvance(QStringLiteral("0.00x ")));
    volumeLayout->addWidget(tbAudioVolume, 1);
    volumeLayout->addWidget(lblAudioVolume);
    lblAudioVolumeCaption = new QLabel(gbAudioOptions);
    lblAudioVolumeCaption->setObjectName(QStringLiteral("lblAudioVolumeCaption"));
    grid.addRow(lblAudioVolumeCaption, volumeRow);

    chAudioLoudness = grid.checkBox(QStringLiteral("chAudioLoudness"));
    chAudioDontCopy = grid.checkBox(QStringLiteral("chAudioDontCopy"));

    gbAudioTrackNo = new QGroupBox(this);
    gbAudioTrackNo->setObjectName(QStringLiteral("gbAudioTrackNo"));
    auto *trackLayout = new QVBoxLayout(gbAudioTrackNo);
    trackLayout->setContentsMargins(6, 2, 6, 4);
    cbAudioTrackNo = new TElidedCombo(gbAudioTrackNo);
    cbAudioTrackNo->setObjectName(QStringLiteral("cbAudioTrackNo"));
    cbAudioTrackNo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbAudioTrackNo->setMinimumContentsLength(10);
    trackLayout->addWidget(cbAudioTrackNo);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(headerLabel());
    layout->addWidget(gbAudioOptions);
    layout->addWidget(gbAudioTrackNo);
    layout->addStretch();

    // The row index is stored as the codec number; offerAudioCodecs relies on the same match when
    // it indexes m_audioCodecsOffered by row.
    connect(cbAudioCodec, &QComboBox::currentIndexChanged, this,
            [this](int i) { userEdit([&] { s.Audio.AudioCodec = i; }); });
    connect(cbAudioBitrate, &TAutoTextCombo::valueEdited, this,
            [this] { userEdit([&] { s.Audio.AudioBitrate = cbAudioBitrate->Value(); }); });
    connect(cbAudioSampling, &TAutoTextCombo::valueEdited, this,
            [this] { userEdit([&] { s.Audio.AudioSampling = cbAudioSampling->Value(); }); });
    connect(cbAudioChannels, &QComboBox::currentIndexChanged, this,
            [this](int i) { userEdit([&] { s.Audio.AudioChannels = i; }); });
    // The label is refreshed from the stored value, so it shows s.Audio.Volume rather than the
    // slider position.
    connect(tbAudioVolume, &QSlider::valueChanged, this, [this](int v) {
        userEdit([&] { s.Audio.Volume = v; });
        showVolume();
    });
    connect(chAudioLoudness, &QCheckBox::toggled, this, [this](bool on) { userEdit([&] { s.Audio.Loudness = on; }); });
    connect(chAudioDontCopy, &QCheckBox::toggled, this,
            [this](bool on) { userEdit([&] { s.Audio.DoNotCopyAudio = on; }); });
    // An index of -1, meaning no current item, is stored as track 0, so the setting never goes
    // negative.
    connect(cbAudioTrackNo, &QComboBox::currentIndexChanged, this,
            [this](int i) { userEdit([&] { s.Audio.AudioTrack = std::max(i, 0); }); });
    connect(btnInfoAudioBitrates, &QPushButton::clicked, this, &showAudioBitratesReport);
}

void TAudioSection::FillLists()
{
    const TQuietControls quiet(this);
    // offerAudioCodecs runs after the refill, so the mask is applied to the rows just added.
    SetFixedItems(cbAudioCodec, AudioCodecDisplayTexts());
    offerAudioCodecs();
    // SetItems keeps the typed bitrate and sampling texts while their lists are replaced.
    cbAudioBitrate->SetItems(AudioBitrateList());
    cbAudioSampling->SetItems(AudioSamplingList());
    SetFixedItems(cbAudioChannels, AudioChannelsList());
    fillAudioTracks();
}

void TAudioSection::offerAudioCodecs()
{
    auto *model = qobject_cast<QStandardItemModel *>(cbAudioCodec->model());
    auto *view = qobject_cast<QListView *>(cbAudioCodec->view());
    // Both bounds are checked, so m_audioCodecsOffered is never indexed past its size, however
    // many rows the list holds.
    for (int i = 0; i < cbAudioCodec->count() && i < AudioCodecCount; ++i) {
        // Disabled as well: the arrow keys on the closed box skip disabled entries only.
        if (QStandardItem *item = model ? model->item(i) : nullptr)
            item->setEnabled(m_audioCodecsOffered[i]);
        // Hiding a row affects the popup list; the disabled state set above is what the arrow keys
        // on the closed box obey.
        if (view)
            view->setRowHidden(i, !m_audioCodecsOffered[i]);
    }
}

void TAudioSection::fillAudioTracks()
{
    const TQuietControls quiet(this);
    SetFixedItems(cbAudioTrackNo, AudioTrackEntries(m_trackSource));
    // A remembered track that is not in the new list gets whatever index ListIndex returns for it;
    // SetAudioTracks corrects the setting afterwards.
    cbAudioTrackNo->setCurrentIndex(ListIndex(cbAudioTrackNo, s.Audio.AudioTrack));
}

// Example: if track 3 was remembered and the new file lists two entries, RestoredAudioTrackIndex
// returns a different index. That index is written straight into s.Audio.AudioTrack without
// userEdit, so the caller must report the change; TEncoderPanel::FileSelected does this through
// sectionEdited.
void TAudioSection::SetAudioTracks(const TVideoFileInfo &info)
{
    m_trackSource = info;
    const int remembered = s.Audio.AudioTrack;
    fillAudioTracks();
    const int index = RestoredAudioTrackIndex(remembered, cbAudioTrackNo->count());
    if (index != remembered) {
        s.Audio.AudioTrack = index;
        const TQuietControls quiet(this);
        cbAudioTrackNo->setCurrentIndex(index);
    }
}

void TAudioSection::showVolume()
{
    lblAudioVolume->setText(VolumeLabelText(s.Audio.Volume));
}

void TAudioSection::ShowSettings()
{
    const TQuietControls quiet(this);
    cbAudioCodec->setCurrentIndex(ListIndex(cbAudioCodec, s.Audio.AudioCodec));
    cbAudioBitrate->SetValue(s.Audio.AudioBitrate);
    cbAudioSampling->SetValue(s.Audio.AudioSampling);
    cbAudioChannels->setCurrentIndex(ListIndex(cbAudioChannels, s.Audio.AudioChannels));
    tbAudioVolume->setValue(s.Audio.Volume);
    // The label is set directly because QSlider::setValue emits nothing when the value is
    // unchanged, so the slider handler cannot be counted on to refresh it.
    showVolume();
    chAudioLoudness->setChecked(s.Audio.Loudness);
    chAudioDontCopy->setChecked(s.Audio.DoNotCopyAudio);
    cbAudioTrackNo->setCurrentIndex(ListIndex(cbAudioTrackNo, s.Audio.AudioTrack));
}

void TAudioSection::ApplyApplicability(const TApplicability &a)
{
    chAudioDontCopy->setEnabled(a.DoNotCopyAudio);
    EnableWithLabel(cbAudioCodec, lblAudioCodec, a.AudioCodec);
    // The codec mask is only re-applied when it changes, so the codec list is not walked again on
    // every settings change.
    if (a.AudioCodecOffered != m_audioCodecsOffered) {
        m_audioCodecsOffered = a.AudioCodecOffered;
        offerAudioCodecs();
    }
    EnableWithLabel(cbAudioBitrate, lblAudioBitrate, a.AudioBitrate);
    EnableWithLabel(cbAudioSampling, lblAudioSampling, a.AudioSampling);
    EnableWithLabel(cbAudioChannels, lblAudioChannels, a.AudioChannels);
    EnableWithLabel(tbAudioVolume, lblAudioVolumeCaption, a.Volume);
    // The value label is enabled separately, since EnableWithLabel takes just one caption.
    lblAudioVolume->setEnabled(a.Volume);
    chAudioLoudness->setEnabled(a.Loudness);
    // The track box has no caption of its own; its group box title labels it.
    EnableWithLabel(cbAudioTrackNo, nullptr, a.AudioTrack);
}

void TAudioSection::SetLang()
{
    const TMainModuleStrings &t = AppStrings().Main;
    headerLabel()->setText(t.lblAudioSettings);
    gbAudioOptions->setTitle(t.gbAudioOptions);
    lblAudioCodec->setText(t.lblAudioCodec);
    lblAudioBitrate->setText(t.lblAudioBitrate);
    lblAudioSampling->setText(t.lblAudioSampling);
    lblAudioChannels->setText(t.lblAudioChannels);
    btnInfoAudioBitrates->setText(t.btnInfo);
    lblAudioVolumeCaption->setText(t.lblAudioVolume);
    chAudioLoudness->setText(t.chAudioLoudness);
    chAudioLoudness->setToolTip(t.chAudioLoudness_Hint);
    chAudioDontCopy->setText(t.chAudioDontCopy);
    gbAudioTrackNo->setTitle(t.gbAudioTrackNo);
    // The lists are refilled and the settings shown again because the new language changes the
    // list texts, including the Auto word at the head of the bitrate and sampling lists.
    FillLists();
    ShowSettings();
}
