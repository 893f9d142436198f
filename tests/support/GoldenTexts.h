#pragma once
// Texts several tests compare against: the profile the defaults write, and FFmpeg's reports
// of two typical sources.
namespace testsupport {

// The default encoder settings as a profile, line ends aside.
inline constexpr char DefaultProfileText[] =
    "[MAIN]\nAppName=Tavrin\nAppVer=1.9\nOutputFormat=AVI\n"
    "[AVI]\nVideoCodec=Xvid\nVideoBitrate=\nVideoFPS=\nVideoAspect=\nVideo2Pass=0\nDoNotCopyVideo=0\nEncoderThreads=\n"
    "[MPG]\nVideoFormat=2\nMPEGVersion=0\nVideoBitrate=\nVideoFPS=\nVideo2Pass=0\nDoNotCopyVideo=0\n"
    "[AUDIO]\nAudioCodec=AUTO\nAudioBitrate=\nAudioSampling=\nAudioChannels=0\nDoNotCopyAudio=0\nVolume=100\n"
    "[ADVANCED]\nResolution=0\nResWidth=854\nResHeight=480\nForceVideoTag=0\nVideoTag=XVID\nCropTop=0\nCropBottom=0\n"
    "CropLeft=0\nCropRight=0\nAdditionalParams=\nInterlacing=0\n";

// 176 x 144, 15 fps, 128 kbit/s video; mono AMR audio at 8000 Hz, 12 kbit/s.
inline constexpr char QcifH263AmrReport[] =
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.3gp':\n"
    "  Duration: 00:00:10.00, start: 0.000000, bitrate: 145 kb/s\n"
    "    Stream #0:0(eng): Video: h263 (s263 / 0x33363273), yuv420p, 176x144 [SAR 12:11 DAR 4:3], 128 kb/s, 15 fps, 15 "
    "tbr, 15 tbn, 15 tbc (default)\n"
    "    Stream #0:1(eng): Audio: amr_nb (samr / 0x726D6173), 8000 Hz, mono, flt, 12 kb/s (default)\n"
    "At least one output file must be specified\n";

// 640 x 480, 25 fps, 1200 kbit/s video; stereo AAC at 44100 Hz, 128 kbit/s.
inline constexpr char VgaH264AacReport[] =
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.mp4':\n"
    "  Duration: 00:00:10.00, start: 0.000000, bitrate: 1330 kb/s\n"
    "    Stream #0:0(und): Video: h264 (High) (avc1 / 0x31637661), yuv420p, 640x480 [SAR 1:1 DAR 4:3], 1200 kb/s, 25 "
    "fps, 25 tbr, 12800 tbn, 50 tbc (default)\n"
    "    Stream #0:1(und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, stereo, fltp, 128 kb/s (default)\n"
    "At least one output file must be specified\n";

}   // namespace testsupport
