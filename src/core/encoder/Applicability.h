#pragma once
// Which options apply (are enabled) and which are visible for a given set of encoder
// settings. The settings panel shows it and the command line builder honours it, so both
// read this one answer. An option that does not apply keeps its value.
#include "core/encoder/EncoderSettings.h"

#include <array>

struct TApplicability {
    // AVI tab
    bool AviVideoCodec = false;
    bool AviVideoBitrate = false;
    bool AviVideoFPS = false;
    bool AviVideoAspect = false;
    bool AviEncoderThreads = false;
    bool AviEncoderThreadsVisible = false;   // only while H.264 is chosen
    bool AviVideo2Pass = false;
    // MPG tab
    bool MpgVideoFormat = false;
    bool MpgVideo2Pass = false;
    bool MpgVideoBitrate = false;
    bool MpgVideoFPS = false;
    bool MpgMPEGVersion = false;
    // MP4 tab
    bool Mp4VideoCodec = false;
    bool Mp4Preset = false;
    bool Mp4VideoQuality = false;
    bool Mp4VideoBitrate = false;   // only while the quality is Auto
    bool Mp4VideoFPS = false;
    bool Mp4CopyWhenFits = false;
    // Audio
    bool DoNotCopyAudio = false;
    bool AudioCodec = false;
    // The audio codecs the list offers: those the output format can hold.
    std::array<bool, AudioCodecCount> AudioCodecOffered{};
    bool AudioBitrate = false;
    bool AudioSampling = false;
    bool AudioChannels = false;
    bool Volume = false;
    bool Loudness = false;   // a copied audio stream takes no filter
    bool AudioTrack = false;
    // Advanced
    bool ForceVideoTag = false;
    bool VideoTag = false;
    bool Resolution = false;
    bool Crop = false;
    bool ResSize = false;   // width and height of the Custom resolution
    bool Interlacing = false;

    bool operator==(const TApplicability &) const = default;
};

TApplicability GetApplicability(const TEncoderSettings &s);
