/*
 * Holds the fixed codec and preset tables in function-local statics and maps between their
 * indexes, display texts, profile names and FFmpeg encoder names. Each table follows the order of
 * its index enum in the header, so an index from a list or a profile reaches the same row
 * everywhere. Lookups by name go through indexByName, which normalises the text before comparing
 * it with each entry's accepted aliases. Out-of-range indexes fall back to a fixed encoder or to
 * the caller's default.
 */
#include "core/encoder/CodecCatalogue.h"

#include "core/lang/AppStrings.h"

#include <array>

namespace {

// display is the list text, iniName is what a profile stores, accepted holds the normalised
// aliases a name may match, and encoder is the FFmpeg encoder name.
struct CodecEntry {
    const char *display;
    const char *iniName;
    std::initializer_list<const char *> accepted;
    const char *encoder;
};

const std::array<CodecEntry, VideoCodecCount> &videoCodecs()
{
    // Rows must stay in TVideoCodecIndex order, because list positions, vcHuffYUV and vcCopy all
    // index this array directly.
    static const std::array<CodecEntry, VideoCodecCount> codecs{{
        {"Xvid", "Xvid", {"XVID"}, "libxvid"},
        {"DivX 3 Low-Motion", "DX3", {"DIVX3", "DX3", "MSMPEG4"}, "msmpeg4"},
        {"H.264 / MPEG-4 AVC", "H.264", {"H264", "X264"}, "libx264"},
        {"MPEG4 - FFmpeg ISO MPEG-4", "FFMPEG4", {"FFMPEG4", "MPEG4"}, "mpeg4"},
        {"MS MPEG-4 version 2", "MSMPEG4V2", {"MSMPEG4V2", "MP42"}, "msmpeg4v2"},
        {"WMV version 1 (WMP 7)", "WMV1", {"WMV1", "WMVV1"}, "wmv1"},
        {"WMV version 2 (WMP 8)", "WMV2", {"WMV2", "WMVV2", "WMV"}, "wmv2"},
        {"Motion JPEG", "Motion JPEG", {"MOTIONJPEG", "MJPEG", "JPG", "JPEG"}, "mjpeg"},
        {"HuffYUV (lossless)", "HuffYUV", {"HUFFYUV"}, "huffyuv"},
        {"Copy original video stream", "COPY", {"COPY"}, "copy"},
    }};
    return codecs;
}

const std::array<CodecEntry, Mp4VideoCodecCount> &mp4VideoCodecs()
{
    // The software encoders come first, then the hardware ones, in TMp4VideoCodecIndex order.
    static const std::array<CodecEntry, Mp4VideoCodecCount> codecs{{
        {"H.264 / MPEG-4 AVC", "H.264", {"H264", "X264", "AVC"}, "libx264"},
        {"H.265 / HEVC", "H.265", {"H265", "X265", "HEVC"}, "libx265"},
        {"H.264 / VA-API", "h264_vaapi", {"H264_VAAPI"}, "h264_vaapi"},
        {"H.265 / VA-API", "hevc_vaapi", {"HEVC_VAAPI"}, "hevc_vaapi"},
        {"H.264 / Intel QSV", "h264_qsv", {"H264_QSV"}, "h264_qsv"},
        {"H.265 / Intel QSV", "hevc_qsv", {"HEVC_QSV"}, "hevc_qsv"},
        {"H.264 / NVIDIA NVENC", "h264_nvenc", {"H264_NVENC"}, "h264_nvenc"},
        {"H.265 / NVIDIA NVENC", "hevc_nvenc", {"HEVC_NVENC"}, "hevc_nvenc"},
    }};
    return codecs;
}

struct AudioEntry {
    const char *display;
    const char *iniName;
    std::initializer_list<const char *> accepted;
    const char *encoder;
    // limitsName is the column name in the bitrate limits table. The table has no rows for auto,
    // pcm_s16le or copy, so GetMaxAudioBitrate returns its default for them.
    const char *limitsName;
};

const std::array<AudioEntry, AudioCodecCount> &audioCodecs()
{
    // Auto's encoder is empty, and AudioCodecEncoder never hands it out.
    static const std::array<AudioEntry, AudioCodecCount> codecs{{
        {"Auto", "AUTO", {"AUTO"}, "", "auto"},
        {"MP3 - MPEG-1 Layer 3", "MP3", {"MP3"}, "libmp3lame", "libmp3lame"},
        {"MP2 - MPEG-1 Layer 2", "MP2", {"MP2"}, "mp2", "mp2"},
        {"AC-3 - ATSC A/52A", "AC3", {"AC3"}, "ac3", "ac3"},
        {"AAC - Advanced Audio Coding", "AAC", {"AAC"}, "libfdk_aac", "libfdk_aac"},
        {"WMA v1 - Windows Media Audio 1", "WMA1", {"WMA1", "WMAV1"}, "wmav1", "wmav1"},
        {"WMA v2 - Windows Media Audio 2", "WMA2", {"WMA2", "WMAV2", "WMA"}, "wmav2", "wmav2"},
        {"PCM 16-bit (Little endian)", "PCM", {"PCM", "WAV"}, "pcm_s16le", "pcm_s16le"},
        {"Copy original audio stream", "COPY", {"COPY"}, "copy", "copy"},
    }};
    return codecs;
}

template <typename Entries>
int indexByName(const Entries &entries, const QString &codecName, const QString &copyText, int defResult)
{
    QString name = codecName.toUpper();
    // The copy display text is recognised before blanks, dots and dashes are removed. For the MP4
    // list copyText is empty, so an empty name becomes COPY, which no MP4 alias matches, and
    // defResult is returned.
    if (name == copyText.toUpper())
        name = QStringLiteral("COPY");
    // Examples: "h.264" becomes "H264" and matches vcH264; "Motion JPEG" becomes "MOTIONJPEG".
    name.remove(QLatin1Char(' ')).remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    // The first match in table order wins.
    for (int i = 0; i < int(entries.size()); ++i) {
        for (const char *accepted : entries[size_t(i)].accepted) {
            if (name == QLatin1String(accepted))
                return i;
        }
    }
    return defResult;
}

}   // namespace

QStringList VideoCodecDisplayTexts()
{
    QStringList list;
    for (const CodecEntry &c : videoCodecs())
        list << QString::fromLatin1(c.display);
    // The HuffYUV and copy entries are replaced by string-table texts, so they follow the current
    // language.
    list[vcHuffYUV] = AppStrings().Main.cbAviVideoCodec_HuffYUV;
    list[vcCopy] = AppStrings().Main.cbAviVideoCodec_Copy;
    return list;
}

QStringList AudioCodecDisplayTexts()
{
    QStringList list;
    for (const AudioEntry &c : audioCodecs())
        list << QString::fromLatin1(c.display);
    list[acAuto] = AppStrings().Main.Auto;
    list[acCopy] = AppStrings().Main.cbAudioCodec_Copy;
    return list;
}

QStringList MpegPresetDisplayTexts()
{
    return {QStringLiteral("PAL - DVD"), QStringLiteral("NTSC - DVD"), AppStrings().Main.Custom};
}

QStringList MpegVersionTexts()
{
    return {QStringLiteral("MPEG-1"), QStringLiteral("MPEG-2")};
}

QStringList Mp4VideoCodecDisplayTexts()
{
    QStringList list;
    for (const CodecEntry &c : mp4VideoCodecs())
        list << QString::fromLatin1(c.display);
    return list;
}

QStringList Mp4PresetNames()
{
    return {QStringLiteral("ultrafast"), QStringLiteral("superfast"), QStringLiteral("veryfast"),
            QStringLiteral("faster"),    QStringLiteral("fast"),      QStringLiteral("medium"),
            QStringLiteral("slow"),      QStringLiteral("slower"),    QStringLiteral("veryslow")};
}

QString MpegPresetInfo(int preset)
{
    switch (preset) {
    case mpPalDvd: return QStringLiteral("MPEG-2 / 720 x 576 / 25 fps / AC3");
    case mpNtscDvd: return QStringLiteral("MPEG-2 / 720 x 480 / 29.970 fps / AC3");
    case mpCustom: return AppStrings().Main.MpgUserSettings;
    default: return QString();
    }
}

QString VideoCodecEncoder(int index)
{
    if (index < 0 || index >= VideoCodecCount)
        return QStringLiteral("libxvid");
    return QString::fromLatin1(videoCodecs()[size_t(index)].encoder);
}

QString AudioCodecEncoder(int index)
{
    // acAuto (0) and negative indexes also fall back to libmp3lame, so the empty Auto encoder is
    // never returned.
    if (index <= acAuto || index >= AudioCodecCount)
        return QStringLiteral("libmp3lame");
    return QString::fromLatin1(audioCodecs()[size_t(index)].encoder);
}

QString Mp4VideoCodecEncoder(int index)
{
    if (index < 0 || index >= Mp4VideoCodecCount)
        return QStringLiteral("libx264");
    return QString::fromLatin1(mp4VideoCodecs()[size_t(index)].encoder);
}

bool IsH265Encoder(const QString &encoder)
{
    // Matches libx265 and the hardware encoders hevc_vaapi, hevc_qsv and hevc_nvenc.
    return encoder == QLatin1String("libx265") || encoder.startsWith(QLatin1String("hevc_"));
}

bool Mp4HoldsAudioCodec(int audioCodec)
{
    return audioCodec == acAuto || audioCodec == acAac || audioCodec == acMp3 || audioCodec == acCopy;
}

QString AudioCodecLimitsName(int index)
{
    if (index < 0 || index >= AudioCodecCount)
        return QString();
    return QString::fromLatin1(audioCodecs()[size_t(index)].limitsName);
}

QString GetVideoCodecIniName(int xIndex, const QString &defResult)
{
    if (xIndex < 0 || xIndex >= VideoCodecCount)
        return defResult;
    return QString::fromLatin1(videoCodecs()[size_t(xIndex)].iniName);
}

QString GetAudioCodecIniName(int xIndex, const QString &defResult)
{
    if (xIndex < 0 || xIndex >= AudioCodecCount)
        return defResult;
    return QString::fromLatin1(audioCodecs()[size_t(xIndex)].iniName);
}

int GetVideoCodecIndexByName(const QString &codecName, int defResult)
{
    // Passing the translated copy text lets a name read back from the list's display resolve to
    // vcCopy.
    return indexByName(videoCodecs(), codecName, AppStrings().Main.cbAviVideoCodec_Copy, defResult);
}

int GetAudioCodecIndexByName(const QString &codecName, int defResult)
{
    return indexByName(audioCodecs(), codecName, AppStrings().Main.cbAudioCodec_Copy, defResult);
}

QString GetMp4VideoCodecIniName(int xIndex, const QString &defResult)
{
    if (xIndex < 0 || xIndex >= Mp4VideoCodecCount)
        return defResult;
    return QString::fromLatin1(mp4VideoCodecs()[size_t(xIndex)].iniName);
}

int GetMp4VideoCodecIndexByName(const QString &codecName, int defResult)
{
    return indexByName(mp4VideoCodecs(), codecName, QString(), defResult);
}

int Mp4PresetIndexByName(const QString &name, int defResult)
{
    // Trimmed and lower-cased to match the lower-case preset names; for example, " Medium " gives
    // Mp4PresetMedium (5).
    const int i = int(Mp4PresetNames().indexOf(name.trimmed().toLower()));
    return i >= 0 ? i : defResult;
}

QString MpegPresetVideoArgs(int preset, int mpegVersion)
{
    if (preset == mpPalDvd)
        return QStringLiteral("-target pal-dvd");
    if (preset == mpNtscDvd)
        return QStringLiteral("-target ntsc-dvd");
    // Every preset other than the two DVD ones, not only mpCustom, reaches the MPEG version check.
    if (mpegVersion == mvMpeg1)
        return QStringLiteral("-c:v mpeg1video");
    if (mpegVersion == mvMpeg2)
        return QStringLiteral("-c:v mpeg2video");
    return QString();
}
