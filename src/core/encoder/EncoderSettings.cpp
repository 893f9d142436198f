/*
 * Default-codec text conversions, a reset to defaults, and small values derived from the settings,
 * such as the file extension and the volume label.
 */
#include "core/encoder/EncoderSettings.h"

#include "core/encoder/AudioBitrateLimits.h"

int DefaultVideoCodecFromText(const QString &text)
{
    // E.g. " h.264 " gives H.264, while "H264" without the dot gives Xvid.
    return text.trimmed().toUpper() == QLatin1String("H.264") ? vcH264 : vcXvid;
}

QString DefaultVideoCodecText(int index)
{
    return index == vcH264 ? QStringLiteral("H.264") : QStringLiteral("Xvid");
}

void SetDefaultParams(TEncoderSettings &s, int defaultVideoCodec)
{
    // Assigning a fresh value resets every group, the edits and audio track included, before the
    // AVI codec is set.
    s = TEncoderSettings();
    s.Avi.VideoCodec = defaultVideoCodec;
}

TEncoderSettings DefaultEncoderSettings(int defaultVideoCodec)
{
    TEncoderSettings s;
    SetDefaultParams(s, defaultVideoCodec);
    return s;
}

QString GetExt(const TEncoderSettings &s, bool bIncludeDot)
{
    const QString ext = OutputFormatName(s.OutputFormat).toLower();
    return bIncludeDot ? QLatin1Char('.') + ext : ext;
}

bool VideoDropped(const TEncoderSettings &s)
{
    // Any format other than MPG or MP4 uses the AVI group's flag.
    switch (s.OutputFormat) {
    case ofMPG: return s.Mpg.DoNotCopyVideo;
    case ofMP4: return s.Mp4.DoNotCopyVideo;
    default: return s.Avi.DoNotCopyVideo;
    }
}

QString VolumeToStr(int volume)
{
    // E.g. 150 gives "1.50" and 5 gives "0.05".
    return QString::number(volume / 100.0, 'f', 2);
}

QString VolumeLabelText(int volume)
{
    return VolumeToStr(volume) + QLatin1Char('x');
}

QString GetSelectedAudioCodecStr(const TEncoderSettings &s)
{
    return AudioCodecLimitsName(s.Audio.AudioCodec);
}

QString MpegInfoLabel(const TEncoderSettings &s)
{
    return MpegPresetInfo(s.Mpg.VideoFormat);
}
