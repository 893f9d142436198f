#pragma once
// The fixed catalogue behind the encoder settings: AVI video codecs, audio codecs and the
// MPEG presets, with their display texts, profile (INI) names, accepted aliases and the
// FFmpeg encoders they stand for.
#include "core/app/OutputFormat.h"

#include <QString>
#include <QStringList>

// AVI video codec indexes.
enum TVideoCodecIndex {
    vcXvid = 0,
    vcDivX3 = 1,
    vcH264 = 2,
    vcMpeg4 = 3,
    vcMsMpeg4v2 = 4,
    vcWmv1 = 5,
    vcWmv2 = 6,
    vcMotionJpeg = 7,
    vcHuffYUV = 8,
    vcCopy = 9
};
constexpr int VideoCodecCount = 10;

// Audio codec indexes.
enum TAudioCodecIndex {
    acAuto = 0,
    acMp3 = 1,
    acMp2 = 2,
    acAc3 = 3,
    acAac = 4,
    acWma1 = 5,
    acWma2 = 6,
    acPcm = 7,
    acCopy = 8
};
constexpr int AudioCodecCount = 9;

// MP4 video codecs: the software encoders, then the hardware ones (HardwareEncoders.h).
enum TMp4VideoCodecIndex {
    mvcH264 = 0,
    mvcH265 = 1,
    mvcH264Vaapi = 2,
    mvcH265Vaapi = 3,
    mvcH264Qsv = 4,
    mvcH265Qsv = 5,
    mvcH264Nvenc = 6,
    mvcH265Nvenc = 7
};
constexpr int Mp4VideoCodecCount = 8;

// The x264/x265 speed presets, fastest first; "medium" is the encoders' own default.
constexpr int Mp4PresetMedium = 5;

// MPEG presets and versions.
enum TMpegPresetIndex { mpPalDvd = 0, mpNtscDvd = 1, mpCustom = 2 };
constexpr int MpegPresetCount = 3;
enum TMpegVersionIndex { mvMpeg1 = 0, mvMpeg2 = 1 };

// Display texts in list order; the entries taken from the string table (HuffYUV, copy,
// Auto, Custom) are in the current language.
QStringList VideoCodecDisplayTexts();
QStringList AudioCodecDisplayTexts();
QStringList MpegPresetDisplayTexts();
QStringList MpegVersionTexts();   // "MPEG-1", "MPEG-2"
QStringList Mp4VideoCodecDisplayTexts();
QStringList Mp4PresetNames();   // "ultrafast" .. "veryslow"

// The info label under the MPEG preset (the Custom text comes from the string table);
// empty for an index outside the presets.
QString MpegPresetInfo(int preset);

// FFmpeg encoder of an AVI video codec; "libxvid" for an index outside the catalogue.
QString VideoCodecEncoder(int index);
// FFmpeg encoder of an audio codec; "libmp3lame" for an index outside the catalogue and for
// Auto (whose encoder is chosen per file by the command line builder).
QString AudioCodecEncoder(int index);
// The name under which the audio codec is looked up in the bitrate limits table;
// empty for an index outside 0..8.
QString AudioCodecLimitsName(int index);

// FFmpeg encoder of an MP4 video codec; "libx264" for an index outside the catalogue.
QString Mp4VideoCodecEncoder(int index);
// Whether an FFmpeg encoder writes H.265 (libx265, hevc_*).
bool IsH265Encoder(const QString &encoder);
// Whether an MP4 file can hold what the audio codec writes: Auto (AAC), AAC, MP3 and copy.
bool Mp4HoldsAudioCodec(int audioCodec);

// Profile names: the INI name of the index, or defResult outside the catalogue.
QString GetVideoCodecIniName(int xIndex, const QString &defResult);
QString GetAudioCodecIniName(int xIndex, const QString &defResult);

// Name parsing: upper-cased, the copy entry's display text read as COPY, blanks, dots and
// dashes removed, then matched against the accepted names in catalogue order.
int GetVideoCodecIndexByName(const QString &codecName, int defResult);
int GetAudioCodecIndexByName(const QString &codecName, int defResult);
// The same for the MP4 video codecs ("H.264", "H.265"; also X264, AVC, X265, HEVC; the
// hardware ones by their FFmpeg names, "h264_vaapi", which older versions read as H.264).
QString GetMp4VideoCodecIniName(int xIndex, const QString &defResult);
int GetMp4VideoCodecIndexByName(const QString &codecName, int defResult);
// A preset name (any letter case, blanks trimmed) as its index; defResult when unknown.
int Mp4PresetIndexByName(const QString &name, int defResult);

// What the FFmpeg video arguments of an MPEG preset are ("-target pal-dvd", ...; the
// Custom preset gives "-c:v mpeg1video" / "-c:v mpeg2video", nothing without a version).
QString MpegPresetVideoArgs(int preset, int mpegVersion);
