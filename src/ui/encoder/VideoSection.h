/*
 * Declares the video part of the encoder settings: a TSettingsSection over a TEncoderSettings
 * whose tab widget pcVideoFormat holds one page per output container. Each page is built by its
 * own build method and owns a group box with its labels, plain and auto-text combos and check
 * boxes. The section takes part in its base class's cycle through four overrides: filling the
 * lists, showing the settings, applying a TApplicability and setting the language texts.
 * showHardware works alongside the hardware states kept in m_hardware.
 */
#pragma once
// "Output file format / Video settings": the AVI, MPG and MP4 pages.
#include "core/encoder/HardwareState.h"
#include "ui/encoder/SettingsSection.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class TAutoTextCombo;

class TVideoSection : public TSettingsSection
{
    Q_OBJECT
public:
    TVideoSection(TEncoderSettings &settings, QWidget *parent);

    void FillLists() override;
    void ShowSettings() override;
    void ApplyApplicability(const TApplicability &a) override;
    void SetLang() override;

private:
    QWidget *buildAviPage();
    QWidget *buildMpgPage();
    QWidget *buildMp4Page();
    void showHardware();

    THardwareStates m_hardware;   // not checked until the check answers

    QTabWidget *pcVideoFormat;
    // AVI
    QGroupBox *gbAviVideoOptions;
    QLabel *lblAviVideoCodec, *lblAviVideoThreads, *lblAviVideoBitrate, *lblAviVideoFPS, *lblAviVideoAspect;
    QComboBox *cbAviVideoCodec;
    TAutoTextCombo *cbAviVideoThreads, *cbAviVideoBitrate, *cbAviVideoFPS, *cbAviVideoAspect;
    QCheckBox *chAviVideo2Pass, *chAviVideoDontCopy;
    // MPG
    QGroupBox *gbMPEGSettings;
    QLabel *lblMpgVideo, *lblMpgInfo, *lblMpegVersion, *lblMpgVideoBitrate, *lblMpgVideoFPS;
    QComboBox *cbMpgVideo, *cbMpegVersion;
    TAutoTextCombo *cbMpgVideoBitrate, *cbMpgVideoFPS;
    QCheckBox *chMpgVideo2Pass, *chMpgVideoDontCopy;
    // MP4
    QGroupBox *gbMp4VideoOptions;
    QLabel *lblMp4VideoCodec, *lblMp4Preset, *lblMp4VideoQuality, *lblMp4VideoBitrate, *lblMp4VideoFPS;
    QComboBox *cbMp4VideoCodec, *cbMp4Preset;
    TAutoTextCombo *cbMp4VideoQuality, *cbMp4VideoBitrate, *cbMp4VideoFPS;
    QCheckBox *chMp4CopyWhenFits, *chMp4VideoDontCopy;
};
