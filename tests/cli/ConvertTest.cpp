// tavrin-cli convert and script with the real FFmpeg on clips made here.
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
                                   const QStringList &global = {})
    {
        QStringList all = global;
        if (!global.contains(QStringLiteral("--ffmpeg")))
            all << QStringLiteral("--ffmpeg") << testsupport::realFFmpeg();
        all << QStringLiteral("--mediainfo") << QStringLiteral("none") << command << args;
        return testsupport::runProgram(testsupport::cliPath(), all);
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    QStringList clips;
};

QStringList Lines(const QByteArray &out)
{
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST_F(ConvertCli, ConvertsEveryFileWithProgressAndOneResultLineEach)
{
    const auto r = cli(QStringLiteral("convert"), {QStringLiteral("--output-dir"), path("out"), clips[0], clips[1]});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Lines(r.out), (QStringList{clips[0] + QStringLiteral(" -> ") + path("out/a.avi") + QStringLiteral(": Done"),
                                         clips[1] + QStringLiteral(" -> ") + path("out/b b.avi") + QStringLiteral(": Done")}));
    EXPECT_GT(QFileInfo(path("out/b b.avi")).size(), 1000);
    const QString err = QString::fromUtf8(r.err);
    EXPECT_TRUE(err.contains(QStringLiteral("[2/2] 100% frame "))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral(" speed ")));
}

TEST_F(ConvertCli, PoliciesFormatsAndFailures)
{
    // MPEG-1 takes only the standard frame rates: a 25 fps clip.
    const QString pal = path("pal.3gp");
    ASSERT_TRUE(testsupport::makeClip(pal, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            QStringLiteral("testsrc=size=176x144:rate=25:duration=1"),
                                            QStringLiteral("-c:v"), QStringLiteral("h263")}));
    ASSERT_TRUE(testsupport::writeFile(path("a.mpg"), "old"));
    auto r = cli(QStringLiteral("convert"), {QStringLiteral("--if-exists"), QStringLiteral("skip"),
                                             QStringLiteral("--format"), QStringLiteral("mpg"), clips[0], pal});
    EXPECT_EQ(r.exitCode, 0) << r.out.constData();
    EXPECT_EQ(Lines(r.out).value(0), clips[0] + QStringLiteral(" -> ") + path("a.mpg") + QStringLiteral(": Skipped"));
    EXPECT_EQ(testsupport::readFile(path("a.mpg")), QByteArray("old"));
    EXPECT_GT(QFileInfo(path("pal.mpg")).size(), 1000);

    const QString bad = path("bad.3gp");
    ASSERT_TRUE(testsupport::writeFile(bad, QByteArray(2000, 'x')));
    r = cli(QStringLiteral("convert"), {bad, clips[2]});
    EXPECT_EQ(r.exitCode, 1);
    const QStringList lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(bad + QStringLiteral(" -> ") + path("bad.avi") + QStringLiteral(": Error (")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(": Done")));
    EXPECT_FALSE(QFileInfo::exists(path("bad.avi")));
}

TEST_F(ConvertCli, ExitStatusesForUsageSettingsAndMissingFFmpeg)
{
    EXPECT_EQ(cli(QStringLiteral("convert"), {}).exitCode, 2);
    EXPECT_EQ(cli(QStringLiteral("convert"), {QStringLiteral("--if-exists"), QStringLiteral("ask"), clips[0]}).exitCode, 2);
    EXPECT_EQ(cli(QStringLiteral("convert"), {QStringLiteral("--format"), QStringLiteral("mkv"), clips[0]}).exitCode, 2);
    EXPECT_EQ(cli(QStringLiteral("script"), {clips[0]}).exitCode, 2);   // no --out
    EXPECT_EQ(cli(QStringLiteral("convert"), {clips[0]}, {QStringLiteral("--ffmpeg"), path("no-ffmpeg")}).exitCode, 3);
    EXPECT_EQ(cli(QStringLiteral("convert"), {clips[0]}, {QStringLiteral("--profile"), path("none.ini")}).exitCode, 2);
    EXPECT_FALSE(QFileInfo::exists(path("a.avi")));
}

TEST_F(ConvertCli, ScriptInBothDialects)
{
    ASSERT_TRUE(testsupport::writeFile(path("b b.avi"), "exists"));
    for (const char *name : {"run.bat", "run.sh"}) {
        const auto r = cli(QStringLiteral("script"), {QStringLiteral("--out"), path(name), QStringLiteral("--if-exists"),
                                                      QStringLiteral("skip"), clips[0], clips[1], clips[2]});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString text = QString::fromUtf8(testsupport::readFile(path(name)));
        EXPECT_TRUE(text.contains(QStringLiteral(" file 1 ")));
        EXPECT_FALSE(text.contains(QStringLiteral(" file 2 ")));
        EXPECT_TRUE(text.contains(QStringLiteral(" file 3 ")));
        EXPECT_EQ(text.contains(QStringLiteral("\r\n")), QString::fromLatin1(name).endsWith(QLatin1String(".bat")));
    }
    EXPECT_FALSE(QFileInfo::exists(path("a.avi")));
}

TEST_F(ConvertCli, LeftoversOfAKilledRunAreNeverTakenForFinishedFiles)
{
    // A run killed mid-file leaves its empty claim under the final name and the partial file
    // under a hidden temporary name.
    ASSERT_TRUE(testsupport::writeFile(path("a.avi"), ""));
    ASSERT_TRUE(testsupport::writeFile(path(".a.Xy12Ab.part.avi"), QByteArray(5000, 'x')));
    const auto r = cli(QStringLiteral("convert"), {QStringLiteral("--if-exists"), QStringLiteral("skip"), clips[0]});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Lines(r.out), QStringList{clips[0] + QStringLiteral(" -> ") + path("a.avi") + QStringLiteral(": Done")});
    EXPECT_GT(QFileInfo(path("a.avi")).size(), 1000);
}

TEST_F(ConvertCli, OutputsNeverReplaceAnInputOfTheSameRun)
{
    ASSERT_EQ(cli(QStringLiteral("convert"), {clips[2]}).exitCode, 0);
    const QByteArray cAvi = testsupport::readFile(path("c.avi"));
    // c.avi is an input; the output of c.3gp would be c.avi, that of c.avi itself.
    const auto r = cli(QStringLiteral("convert"), {QStringLiteral("--if-exists"), QStringLiteral("overwrite"),
                                                   clips[2], path("c.avi")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Lines(r.out), (QStringList{clips[2] + QStringLiteral(" -> ") + path("c_001.avi") + QStringLiteral(": OK - Renamed"),
                                         path("c.avi") + QStringLiteral(" -> ") + path("c_002.avi") + QStringLiteral(": OK - Renamed")}));
    EXPECT_EQ(testsupport::readFile(path("c.avi")), cAvi);
}

TEST_F(ConvertCli, TwoRunsRacingForOneOutputNameGetOneNameEach)
{
    QDir().mkpath(path("A"));
    QDir().mkpath(path("B"));
    ASSERT_TRUE(QFile::copy(clips[0], path("A/x.3gp")));
    ASSERT_TRUE(QFile::copy(clips[0], path("B/x.3gp")));
    QProcess runs[2];
    for (int i = 0; i < 2; ++i) {
        runs[i].start(testsupport::cliPath(), {QStringLiteral("--ffmpeg"), testsupport::realFFmpeg(),
                                               QStringLiteral("--mediainfo"), QStringLiteral("none"),
                                               QStringLiteral("convert"), QStringLiteral("--output-dir"), path("out"),
                                               QStringLiteral("--if-exists"), QStringLiteral("rename"),
                                               path(i == 0 ? "A/x.3gp" : "B/x.3gp")});
    }
    QStringList outputs;
    for (QProcess &p : runs) {
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        const QString line = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        outputs << line.section(QStringLiteral(" -> "), 1).section(QStringLiteral(": "), 0, 0);
    }
    outputs.sort();
    EXPECT_EQ(outputs, (QStringList{path("out/x.avi"), path("out/x_001.avi")}));
    for (const QString &o : outputs)
        EXPECT_GT(QFileInfo(o).size(), 1000) << o.toStdString();
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
