#pragma once
// "Audio settings": codec, bitrate, sampling, channels, volume, the "do not copy" box and the
// audio track of the selected file.
#include "core/media/VideoFileInfo.h"
#include "ui/encoder/SettingsSection.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class TAutoTextCombo;

class TAudioSection : public TSettingsSection
{
    Q_OBJECT
public:
    TAudioSection(TEncoderSettings &settings, QWidget *parent);

    void FillLists() override;
    void ShowSettings() override;
    void ApplyApplicability(const TApplicability &a) override;
    void SetLang() override;

    // Lists the audio streams of info (the selected file's analysis), keeping the chosen
    // track while it is still in the list, else the first entry.
    void SetAudioTracks(const TVideoFileInfo &info);

private:
    void fillAudioTracks();
    // Hides the codecs the output format cannot hold (a chosen one stays shown in the box).
    void offerAudioCodecs();
    void showVolume();

    QGroupBox *gbAudioOptions, *gbAudioTrackNo;
    QLabel *lblAudioCodec, *lblAudioBitrate, *lblAudioSampling, *lblAudioChannels;
    QLabel *lblAudioVolumeCaption, *lblAudioVolume;
    QComboBox *cbAudioCodec, *cbAudioChannels, *cbAudioTrackNo;
    TAutoTextCombo *cbAudioBitrate, *cbAudioSampling;
    QPushButton *btnInfoAudioBitrates;
    QSlider *tbAudioVolume;
    QCheckBox *chAudioLoudness, *chAudioDontCopy;
    TVideoFileInfo m_trackSource;   // the file the track list describes
    std::array<bool, AudioCodecCount> m_audioCodecsOffered;
};
