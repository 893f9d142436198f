#pragma once
// FFmpeg reports of two typical sources (a small 3GP phone clip, a VGA H.264 clip), and
// helpers shared by the encoder tests.
#include "core/encoder/CommandBuilder.h"
#include "core/encoder/ResolutionList.h"
#include "core/media/FFmpegProbe.h"
#include "core/media/VideoFileInfo.h"

#include <QCoreApplication>
#include <QStringList>

namespace encodertest {

// The probe runs FFmpeg through the console runner, whose wait needs an application object.
inline void ensureApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_core_encoder";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

// 176 x 144, 15 fps, 128 kbit/s video; mono AMR audio at 8000 Hz, 12 kbit/s.
inline QString qcifH263AmrReport()
{
    return QStringLiteral(
        "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.3gp':\n"
        "  Duration: 00:00:10.00, start: 0.000000, bitrate: 145 kb/s\n"
        "    Stream #0:0(eng): Video: h263 (s263 / 0x33363273), yuv420p, 176x144 [SAR 12:11 DAR 4:3], 128 kb/s, 15 fps, 15 tbr, 15 tbn, 15 tbc (default)\n"
        "    Stream #0:1(eng): Audio: amr_nb (samr / 0x726D6173), 8000 Hz, mono, flt, 12 kb/s (default)\n"
        "At least one output file must be specified\n");
}

// 640 x 480, 25 fps, 1200 kbit/s video; stereo AAC at 44100 Hz, 128 kbit/s.
inline QString vgaH264AacReport()
{
    return QStringLiteral(
        "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.mp4':\n"
        "  Duration: 00:00:10.00, start: 0.000000, bitrate: 1330 kb/s\n"
        "    Stream #0:0(und): Video: h264 (High) (avc1 / 0x31637661), yuv420p, 640x480 [SAR 1:1 DAR 4:3], 1200 kb/s, 25 fps, 25 tbr, 12800 tbn, 50 tbc (default)\n"
        "    Stream #0:1(und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, stereo, fltp, 128 kb/s (default)\n"
        "At least one output file must be specified\n");
}

inline TVideoFileInfo infoFromReport(const QString &report)
{
    TVideoFileInfo info;
    ClearVideoFileInfo(info);
    ParseFFmpegReport(report.split(QLatin1Char('\n')), info);
    return info;
}

inline TBuildEnvironment environment(int cpuCount = 4)
{
    TBuildEnvironment env;
    env.Resolutions = ResolutionList(BuiltInResolutions());
    env.CpuCount = cpuCount;
    env.Report = [](const QString &, const QString &) {};
    return env;
}

} // namespace encodertest
