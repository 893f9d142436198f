#pragma once
// The encoder settings the user edits in the conversion settings panel: the output format
// and four groups named after the profile sections that store them.
#include "core/encoder/AutoText.h"
#include "core/encoder/ClipEdits.h"
#include "core/encoder/CodecCatalogue.h"

#include <QString>
#include <QStringList>

struct TAviVideoSettings {
    int VideoCodec = vcXvid;    // 0..9, the catalogue index
    TAutoText EncoderThreads;   // H.264 only
    TAutoText VideoBitrate;     // kbit/s
    TAutoText VideoFPS;
    TAutoText VideoAspect;
    bool Video2Pass = false;
    bool DoNotCopyVideo = false;   // drops the video stream
    bool operator==(const TAviVideoSettings &) const = default;
};

struct TMpgVideoSettings {
    int VideoFormat = mpCustom;   // MPEG preset 0..2
    int MPEGVersion = mvMpeg1;    // 0 MPEG-1, 1 MPEG-2
    TAutoText VideoBitrate;
    TAutoText VideoFPS;
    bool Video2Pass = false;
    bool DoNotCopyVideo = false;
    bool operator==(const TMpgVideoSettings &) const = default;
};

struct TMp4VideoSettings {
    int VideoCodec = mvcH264;       // 0 H.264, 1 H.265
    TAutoText VideoBitrate;         // kbit/s; used while VideoQuality is Auto
    TAutoText VideoQuality;         // Auto, or the constant-quality value (CRF, 0..51)
    int Preset = Mp4PresetMedium;   // index into Mp4PresetNames()
    TAutoText VideoFPS;
    bool DoNotCopyVideo = false;
    bool CopyWhenFits = false;   // streams that already fit are copied, not encoded again
    bool operator==(const TMp4VideoSettings &) const = default;
};

struct TAudioSettings {
    int AudioCodec = acAuto;   // 0..8
    TAutoText AudioBitrate;    // kbit/s
    TAutoText AudioSampling;   // Hz
    int AudioChannels = 0;     // 0 Auto, 1 mono, 2 stereo, 3 six channels
    int Volume = 100;          // percent, 0..300
    bool DoNotCopyAudio = false;
    int AudioTrack = 0;      // 0 first audio track, n the n-th audio stream
    bool Loudness = false;   // evened out to one integrated loudness (EBU R128)
    bool operator==(const TAudioSettings &) const = default;
};

constexpr int VolumeMin = 0, VolumeMax = 300;
constexpr int ResSizeMin = 2, ResSizeMax = 5000;
constexpr int CropMin = 0, CropMax = 5000;

struct TAdvancedSettings {
    int Resolution = 0;   // index into ResolutionList: 0 Auto, 1 Custom, 2.. entries
    int ResWidth = 854;
    int ResHeight = 480;
    int CropTop = 0, CropBottom = 0, CropLeft = 0, CropRight = 0;
    bool ForceVideoTag = false;
    QString VideoTag = QStringLiteral("XVID");   // at most 4 characters
    int Interlacing = 0;                         // 0 Auto, 1 Deinterlace, 2 Keep original
    QStringList AdditionalParams;                // the user's own FFmpeg arguments, one text line each
    bool operator==(const TAdvancedSettings &) const = default;
};

struct TEncoderSettings {
    TOutputFormat OutputFormat = ofAVI;
    TAviVideoSettings Avi;
    TMpgVideoSettings Mpg;
    TMp4VideoSettings Mp4;
    TAudioSettings Audio;
    TAdvancedSettings Advanced;
    TClipEdits Edits;   // one file's or one command line's; never in a profile
    bool operator==(const TEncoderSettings &) const = default;
};

// The application's default video codec (an option of the program): Xvid or H.264.
// "H.264" (trimmed, any letter case) gives H.264, anything else Xvid.
int DefaultVideoCodecFromText(const QString &text);
QString DefaultVideoCodecText(int index);   // "H.264" for index 2, else "Xvid"

// Every field back to its default; the AVI codec becomes defaultVideoCodec.
void SetDefaultParams(TEncoderSettings &s, int defaultVideoCodec);
TEncoderSettings DefaultEncoderSettings(int defaultVideoCodec);

// The active format's "Do not copy video stream".
bool VideoDropped(const TEncoderSettings &s);

// "mpg" for MPG, "mp4" for MP4, else "avi"; with a leading "." when bIncludeDot.
QString GetExt(const TEncoderSettings &s, bool bIncludeDot);
// volume / 100 with exactly two decimals and "." ("1.00" for 100).
QString VolumeToStr(int volume);
// The volume label: VolumeToStr + "x".
QString VolumeLabelText(int volume);
// The limits name of the audio group's codec; empty outside 0..8.
QString GetSelectedAudioCodecStr(const TEncoderSettings &s);
// The MPEG info label: the preset's info text; empty outside the presets.
QString MpegInfoLabel(const TEncoderSettings &s);
