/*
 * Holds what the next run converts with: the encoder settings, the output options, the default
 * video codec and the resolution entries. Each setter emits changed. SetOutput and
 * SetDefaultVideoCodec emit it only for a new value, while SetEncoder and SetOutputFormat emit it
 * every time. Profiles are read with the current default codec and the count of offered
 * resolutions.
 */
#include "core/conversion/ConversionSettings.h"

#include "core/app/AppParams.h"
#include "core/app/ToolLocator.h"
#include "core/encoder/EncoderProfile.h"
#include "core/encoder/FilePreview.h"
#include "core/encoder/ResolutionList.h"

// m_defaultVideoCodec still holds its initial value here, so the defaults are the ones for that
// codec.
TConversionSettings::TConversionSettings(QObject *parent) : QObject(parent)
{
    SetDefaultParams(m_encoder, m_defaultVideoCodec);
    ReadResolutionEntries();
}

void TConversionSettings::SetEncoder(const TEncoderSettings &settings)
{
    m_encoder = settings;
    emit changed();
}

void TConversionSettings::SetOutputFormat(TOutputFormat format)
{
    m_encoder.OutputFormat = format;
    emit changed();
}

void TConversionSettings::EncoderEdited()
{
    emit changed();
}

void TConversionSettings::SetDefaults()
{
    // Uses the current default codec, which SetDefaultVideoCodec may have changed.
    SetDefaultParams(m_encoder, m_defaultVideoCodec);
    emit changed();
}

void TConversionSettings::SetOutput(const TOutputOptions &output)
{
    if (output == m_output)
        return;
    m_output = output;
    emit changed();
}

void TConversionSettings::SetDefaultVideoCodec(int codec)
{
    // Only the stored default changes; m_encoder keeps its current settings.
    if (codec == m_defaultVideoCodec)
        return;
    m_defaultVideoCodec = codec;
    emit changed();
}

QStringList TConversionSettings::Resolutions() const
{
    return ResolutionList(m_resolutionEntries);
}

void TConversionSettings::ReadResolutionEntries()
{
    m_resolutionEntries = LoadResolutionEntries(AppParams.ResolutionTxt);
}

TBuildEnvironment TConversionSettings::BuildEnvironment(bool keepDates) const
{
    return StandardBuildEnvironment(Resolutions(), GetFFmpegExe(AppParams), keepDates);
}

bool TConversionSettings::LoadProfile(const QString &presetFile)
{
    // The count covers the whole offered list, including Auto and Custom, not just the file's
    // entries.
    const TProfileReadContext ctx{m_defaultVideoCodec, int(Resolutions().size())};
    if (!::LoadProfile(m_encoder, presetFile, ctx))
        return false;
    emit changed();
    return true;
}

// Works on a copy, so m_encoder is left as it is and changed is never emitted. An empty name gives
// the defaults for the default codec.
std::optional<TEncoderSettings> TConversionSettings::ProfileSettings(const QString &presetFile) const
{
    TEncoderSettings s = m_encoder;
    if (presetFile.isEmpty())
        SetDefaultParams(s, m_defaultVideoCodec);
    else if (!::LoadProfile(s, presetFile, TProfileReadContext{m_defaultVideoCodec, int(Resolutions().size())}))
        return std::nullopt;
    return s;
}

bool TConversionSettings::SaveProfile(const QString &presetFile) const
{
    return ::SaveProfile(m_encoder, presetFile);
}

bool TConversionSettings::LoadLastSession()
{
    // Goes through LoadProfile, so a successful load emits changed.
    return LoadProfile(AppParams.LastProfileFile);
}

bool TConversionSettings::SaveLastSession() const
{
    return SaveProfile(AppParams.LastProfileFile);
}

TConversionOptions TConversionSettings::RunOptions(const TProgramOptionValues &program) const
{
    // program.KeepDates is passed into the build environment the options carry.
    return MakeRunOptions(m_encoder, m_output, program, BuildEnvironment(program.KeepDates));
}
