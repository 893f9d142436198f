#pragma once
// "Output file format / Video settings": the AVI and MPG pages.
#include "SettingsSection.h"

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
};
