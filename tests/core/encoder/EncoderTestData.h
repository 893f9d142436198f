#pragma once
// FFmpeg reports of two typical sources (a small 3GP phone clip, a VGA H.264 clip), and
// helpers shared by the encoder tests.
#include "core/encoder/CommandBuilder.h"
#include "core/encoder/ResolutionList.h"
#include "core/media/FFmpegProbe.h"
#include "core/media/VideoFileInfo.h"

#include "support/GoldenTexts.h"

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
    return QString::fromLatin1(testsupport::QcifH263AmrReport);
}

// 640 x 480, 25 fps, 1200 kbit/s video; stereo AAC at 44100 Hz, 128 kbit/s.
inline QString vgaH264AacReport()
{
    return QString::fromLatin1(testsupport::VgaH264AacReport);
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

}   // namespace encodertest
