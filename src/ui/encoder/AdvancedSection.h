#pragma once
// "Advanced settings": resolution, cropping, forced video tag, deinterlacing and the user's
// own FFmpeg parameters, in a scroll box.
#include "ui/encoder/SettingsSection.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class TAdvancedSection : public TSettingsSection
{
    Q_OBJECT
public:
    // resolutionEntries: the resolution data file's entries. Reads the FourCC data file named
    // in AppParams once.
    TAdvancedSection(TEncoderSettings &settings, const QStringList &resolutionEntries, QWidget *parent);

    void FillLists() override;
    void ShowSettings() override;
    void ApplyApplicability(const TApplicability &a) override;
    void SetLang() override;

    // The resolution list as offered (Auto, Custom, the entries).
    QStringList Resolutions() const;

private:
    QSpinBox *spinBox(class TFormGrid &grid, const QString &name, QLabel **caption, int min, int max, int step,
                      int TAdvancedSettings::*field);

    QStringList m_resolutionEntries;
    QStringList m_fourccTags;

    QGroupBox *gbResolution, *gbCropping, *gbInterlacing, *gbFFmpegParams;
    QComboBox *cbResolution, *cbVideoTag, *cbInterlacing;
    QLabel *lblResWidth, *lblResHeight, *lblCropTop, *lblCropBottom, *lblCropLeft, *lblCropRight;
    QLabel *lblFFmpegParams;   // the extra parameters' caption
    QSpinBox *edResWidth, *edResHeight, *edCropTop, *edCropBottom, *edCropLeft, *edCropRight;
    QCheckBox *chVideoFourcc;
    QPushButton *btnInfoFourcc, *btnFFmpegHelp;
    QPlainTextEdit *meParams;
};
