#pragma once
// What the next run converts with: the encoder settings, the output options and the program's
// default video codec. The encoder panel, the main window, the run and the settings file all
// read and write this one object; every change is told through changed().
#include "core/conversion/ConversionRun.h"
#include "core/conversion/RunOptions.h"
#include "core/encoder/CommandBuilder.h"
#include "core/encoder/EncoderSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TConversionSettings : public QObject
{
    Q_OBJECT
public:
    // The default settings for Xvid; the resolution entries of AppParams.ResolutionTxt.
    explicit TConversionSettings(QObject *parent = nullptr);

    const TEncoderSettings &Encoder() const { return m_encoder; }
    void SetEncoder(const TEncoderSettings &settings);
    // The settings file keeps the output format apart from the profiles.
    void SetOutputFormat(TOutputFormat format);
    // The encoder panel's controls write the user's edits here in place, then call
    // EncoderEdited.
    TEncoderSettings &EncoderInPlace() { return m_encoder; }
    void EncoderEdited();
    // Every setting back to its default, for the default video codec.
    void SetDefaults();

    const TOutputOptions &Output() const { return m_output; }
    void SetOutput(const TOutputOptions &output);

    // The program's default video codec (vcXvid or vcH264); the settings in use stay.
    int DefaultVideoCodec() const { return m_defaultVideoCodec; }
    void SetDefaultVideoCodec(int codec);

    // The resolution list as offered (Auto, Custom, the entries), in the current language.
    QStringList Resolutions() const;
    QStringList ResolutionEntries() const { return m_resolutionEntries; }
    // Reads the entries again (AppParams.ResolutionTxt may have moved since construction).
    void ReadResolutionEntries();
    // What the command builders need besides the settings (invalid values are told through
    // UserMessages()); keepDates: the program option.
    TBuildEnvironment BuildEnvironment(bool keepDates) const;

    // Profiles: a missing file loads nothing and gives false.
    bool LoadProfile(const QString &presetFile);
    // What loading presetFile would give, the settings in use left as they are (a row's own
    // settings are made so); none when it cannot be read. Empty: the encoder defaults.
    std::optional<TEncoderSettings> ProfileSettings(const QString &presetFile) const;
    bool SaveProfile(const QString &presetFile) const;
    // The last session's profile (AppParams.LastProfileFile): loaded at start when it exists,
    // saved at close.
    bool LoadLastSession();
    bool SaveLastSession() const;

    // What a run converts with (MakeRunOptions), under the program options.
    TConversionOptions RunOptions(const TProgramOptionValues &program) const;

signals:
    void changed();

private:
    TEncoderSettings m_encoder;
    TOutputOptions m_output;
    int m_defaultVideoCodec = vcXvid;
    QStringList m_resolutionEntries;
};
