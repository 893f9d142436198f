#pragma once
// "Copy when the input fits": per file, whether the video and the audio stream can go into
// the MP4 as they are. A stream is copied only when encoding it would ask nothing of it but a
// new encoding: the codec already the one chosen, and no change of picture or sound asked.
// A cut does not stand in the way.
#include "core/encoder/EncoderSettings.h"

#include <QString>
#include <QStringList>

struct TVideoFileInfo;
struct TVideoStreamInfo;
struct TAudioStreamInfo;

struct TStreamCopy {
    bool Video = false;
    bool Audio = false;
    bool operator==(const TStreamCopy &) const = default;
};

// The stream's codec as MediaInfo ("AVC", "HEVC", "AAC LC") or FFmpeg's report ("h264 (High)",
// "hevc (Main)", "aac (LC)") names it.
bool IsH264Stream(const TVideoStreamInfo &v);
bool IsH265Stream(const TVideoStreamInfo &v);
bool IsAacStream(const TAudioStreamInfo &a);
// H.264 in a profile beyond High (10-bit, 4:2:2, 4:4:4): few players decode it, so it is
// encoded to the 8-bit 4:2:0 every player takes. (H.265 Main 10 is what phones record and
// what every H.265 player decodes.)
bool IsHighBitDepthH264(const TVideoStreamInfo &v);

// What the user's additional parameters change: a filter, size, rate or codec of the video,
// of the audio, or of both ("-filter_complex", "-c").
struct TAdditionalChanges {
    bool Video = false;
    bool Audio = false;
};
TAdditionalChanges AdditionalParamsChange(const QStringList &lines);

// resolutions: the resolution list as offered, to compare a chosen entry with the file's size.
TStreamCopy StreamCopyFor(const TEncoderSettings &s, const TVideoFileInfo &info, const QStringList &resolutions);
