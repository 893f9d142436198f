/*
 * Runs tavrin-cli convert and script against the real FFmpeg on three clips made by RealClipsTest,
 * one of them with a space in its name. cli() puts the test's global options first and adds the
 * real FFmpeg only when those options hold no --ffmpeg of their own. It then adds --mediainfo
 * none, the command word and its arguments, and allows each run 120 s in an optional working
 * directory. Lines() splits stdout into its non-empty lines so that result lines can be compared
 * as a list.
 */
#pragma once
// tavrin-cli convert and script with the real FFmpeg on three short clips made here.
#include "support/RealClipsTest.h"

namespace clitest {

class ConvertCli : public testsupport::RealClipsTest
{
protected:
    ConvertCli() : RealClipsTest({"a.3gp", "b b.3gp", "c.3gp"}) {}

    testsupport::ProcessResult cli(const QString &command, const QStringList &args, const QStringList &global = {},
                                   const QString &workDir = QString())
    {
        QStringList all = global;
        if (!global.contains(QStringLiteral("--ffmpeg")))
            all << QStringLiteral("--ffmpeg") << testsupport::realFFmpeg();
        all << QStringLiteral("--mediainfo") << QStringLiteral("none") << command << args;
        return testsupport::runProgram(testsupport::cliPath(), all, 120000, workDir);
    }
};

inline QStringList Lines(const QByteArray &out)
{
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}   // namespace clitest

using clitest::ConvertCli;
using clitest::Lines;
