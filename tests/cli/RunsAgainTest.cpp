// tavrin-cli convert run again, or by several programs at once: the policy decides the same
// way each time, so runs never multiply files.
#include "cli/ConvertCliFixture.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

}   // namespace

// Inputs sharing a name get clip.avi, clip_001.avi, clip_002.avi from the batch alone: each
// run replaces them.
TEST_F(ConvertCli, OverwriteRunsAgainReplaceTheSameFiles)
{
    QStringList inputs;
    for (const char *sub : {"tree/a", "tree/a b", "tree/deep/er"}) {
        inputs << path(sub) + QStringLiteral("/clip.3gp");
        ASSERT_TRUE(QDir().mkpath(path(sub)) && QFile::copy(clips[0], inputs.back()));
    }
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        const auto r = cli(QStringLiteral("convert"),
                           QStringList{QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("--if-exists"),
                                       QStringLiteral("overwrite"), QStringLiteral("--output-dir"), path("o")}
                               + inputs);
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(filesIn(path("o")), (QStringList{"clip.avi", "clip_001.avi", "clip_002.avi"}));
    }
}

// Five runs started together into an empty folder: the first to finish takes the name, the
// others find it taken when they finish, skip, and leave nothing of their own.
TEST_F(ConvertCli, RacingSkipRunsLeaveOneFile)
{
    QProcess runs[5];
    for (QProcess &p : runs) {
        p.start(testsupport::cliPath(),
                {QStringLiteral("--ffmpeg"), testsupport::realFFmpeg(), QStringLiteral("--mediainfo"),
                 QStringLiteral("none"), QStringLiteral("convert"), QStringLiteral("--output-dir"), path("out"),
                 QStringLiteral("--if-exists"), QStringLiteral("skip"), clips[0]});
    }
    int done = 0;
    for (QProcess &p : runs) {
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        const QString line = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        EXPECT_TRUE(line.endsWith(QLatin1String(": Done")) || line.endsWith(QLatin1String(": Skipped")))
            << line.toStdString();
        done += line.endsWith(QLatin1String(": Done"));
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(filesIn(path("out")), QStringList{"a.avi"});
    EXPECT_GT(QFileInfo(path("out/a.avi")).size(), 1000);
}
