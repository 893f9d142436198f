/*
 * Works out, from one set of encoder settings, a flag for each option saying whether it applies,
 * so the settings panel and the command line builder read the same answer. Each tab's video
 * options depend on that tab's DoNotCopyVideo flag and on the chosen codec or MPG preset. The
 * audio options depend on the audio copy flag and, for MPG output, on the Custom preset. The
 * advanced flags follow the video state of whichever output format is selected.
 */
#include "core/encoder/Applicability.h"

TApplicability GetApplicability(const TEncoderSettings &s)
{
    TApplicability a;
    const bool mpg = s.OutputFormat == ofMPG;
    const bool mp4 = s.OutputFormat == ofMP4;
    const bool custom = s.Mpg.VideoFormat == mpCustom;

    const bool aviVideo = !s.Avi.DoNotCopyVideo;
    const int codec = s.Avi.VideoCodec;
    a.AviVideoCodec = aviVideo;
    // HuffYUV is lossless and copy encodes nothing, so neither takes a bitrate; copy also takes no
    // frame rate or aspect.
    a.AviVideoBitrate = aviVideo && codec != vcHuffYUV && codec != vcCopy;
    a.AviVideoFPS = aviVideo && codec != vcCopy;
    a.AviVideoAspect = aviVideo && codec != vcCopy;
    a.AviEncoderThreads = aviVideo;
    // Visibility ignores aviVideo: the threads field shows whenever H.264 is the chosen codec,
    // even while aviVideo is false.
    a.AviEncoderThreadsVisible = codec == vcH264;
    a.AviVideo2Pass = aviVideo;

    const bool mpgVideo = !s.Mpg.DoNotCopyVideo;
    a.MpgVideoFormat = mpgVideo;
    a.MpgVideo2Pass = mpgVideo;
    a.MpgVideoBitrate = mpgVideo && custom;
    a.MpgVideoFPS = mpgVideo && custom;
    a.MpgMPEGVersion = mpgVideo && custom;

    const bool mp4Video = !s.Mp4.DoNotCopyVideo;
    a.Mp4VideoCodec = mp4Video;
    a.Mp4Preset = mp4Video;
    a.Mp4VideoQuality = mp4Video;
    a.Mp4VideoBitrate = mp4Video && s.Mp4.VideoQuality.IsAuto;
    a.Mp4VideoFPS = mp4Video;
    a.Mp4CopyWhenFits = mp4Video;

    // Audio options: with MPG only for the Custom preset.
    const bool audioFormat = !mpg || custom;
    a.DoNotCopyAudio = audioFormat;
    const bool audio = !s.Audio.DoNotCopyAudio && audioFormat;
    const int ac = s.Audio.AudioCodec;
    a.AudioCodec = audio;
    for (int c = 0; c < AudioCodecCount; ++c)
        a.AudioCodecOffered[c] = !mp4 || Mp4HoldsAudioCodec(c);
    a.AudioBitrate = audio && ac != acPcm && ac != acCopy;
    a.AudioSampling = audio && ac != acCopy;
    a.AudioChannels = audio && ac != acCopy;
    a.Volume = audio;
    a.Loudness = audio && ac != acCopy;
    a.AudioTrack = audio;
    // The deinterlacing choice goes with the audio options.
    a.Interlacing = audio;

    // The video flag follows the selected format: MPG also needs the Custom preset, while MP4 and
    // AVI need only their own video flag.
    const bool video = mpg ? mpgVideo && custom : mp4 ? mp4Video : aviVideo;
    a.ForceVideoTag = video;
    a.VideoTag = a.ForceVideoTag && s.Advanced.ForceVideoTag;
    a.Resolution = mpg ? mpgVideo && custom : mp4 ? mp4Video : aviVideo && codec != vcCopy;
    a.Crop = a.Resolution;
    // Width and height apply only while the advanced resolution choice is 1; for MPG the Custom
    // preset is checked here rather than a.Resolution.
    a.ResSize = (mpg ? custom : a.Resolution) && s.Advanced.Resolution == 1;
    return a;
}
