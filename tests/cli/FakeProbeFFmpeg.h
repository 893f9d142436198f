#pragma once
// A fake FFmpeg in a folder of the test's own whose every call (encoder listing, probe) reads
// a 3GP source: enough for the commands that do not encode.
#include "support/TestSupport.h"

#include <QFile>

namespace clitest {

// The fake's path in dir ("ffmpeg"); empty when it could not be made.
inline QString makeFakeProbeFFmpeg(const QString &dir)
{
    const QString ffmpeg = dir + QStringLiteral("/ffmpeg");
    const bool made =
        QFile::copy(testsupport::fakeFFmpegPath(), ffmpeg)
        && testsupport::writeFile(
            ffmpeg + QStringLiteral(".script"),
            "err Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.3gp':\\n\n"
            "err   Duration: 00:00:10.00, start: 0.000000, bitrate: 145 kb/s\\n\n"
            "err     Stream #0:0(eng): Video: h263, yuv420p, 176x144, 128 kb/s, 15 fps, 15 tbr (default)\\n\n"
            "exit 1\n");
    return made ? ffmpeg : QString();
}

}   // namespace clitest
