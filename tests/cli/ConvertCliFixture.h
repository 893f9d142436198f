#pragma once
// tavrin-cli convert and script with the real FFmpeg on three short clips made here.
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace clitest {

class ConvertCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (testsupport::realFFmpeg().isEmpty())
            GTEST_SKIP() << "needs FFmpeg";
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"a.3gp", "b b.3gp", "c.3gp"}) {
            clips << dir.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(testsupport::make3gpClip(clips.last(), 1));
        }
    }
    testsupport::ProcessResult cli(const QString &command, const QStringList &args,
                                   const QStringList &global = {}, const QString &workDir = QString())
    {
        QStringList all = global;
        if (!global.contains(QStringLiteral("--ffmpeg")))
            all << QStringLiteral("--ffmpeg") << testsupport::realFFmpeg();
        all << QStringLiteral("--mediainfo") << QStringLiteral("none") << command << args;
        return testsupport::runProgram(testsupport::cliPath(), all, 120000, workDir);
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    QStringList clips;
};

inline QStringList Lines(const QByteArray &out)
{
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace clitest

using clitest::ConvertCli;
using clitest::Lines;
