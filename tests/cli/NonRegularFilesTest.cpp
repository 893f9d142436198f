// FIFOs and device nodes where tavrin-cli expects files: refused at once with a message, never
// opened, never replaced; and results that need more than FFmpeg's exit code to be told
// right (a write failure's cause, a probe cut off by its time limit).
#include "cli/FakeProbeFFmpeg.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A FIFO never opened by anyone else would hang a program that opens it: well below this.
constexpr int PromptMs = 20000;

class NonRegularFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ffmpeg = clitest::makeFakeProbeFFmpeg(dir.path());
        ASSERT_FALSE(ffmpeg.isEmpty());
        ASSERT_TRUE(testsupport::writeFile(path("clip.3gp"), "not really a clip"));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // The non-regular files of this test under the given base names: a FIFO always, a device node
    // when this user may make one. Pairs of (name, kind).
    QList<std::pair<QString, QString>> nonRegularFiles(const QString &fifo, const QString &device)
    {
        QList<std::pair<QString, QString>> out;
        EXPECT_TRUE(testsupport::makeFifo(path(fifo)));
        out.append({fifo, QStringLiteral("fifo")});
        if (testsupport::makeNullDeviceNode(path(device)))
            out.append({device, QStringLiteral("chardev")});
        return out;
    }

    testsupport::ProcessResult cli(const QStringList &args)
    {
        const auto r = testsupport::runProgram(testsupport::cliPath(),
                                               QStringList{"--ffmpeg", ffmpeg, "--mediainfo", "none"} + args, PromptMs,
                                               dir.path());
        EXPECT_FALSE(r.crashed) << r.err.constData();
        return r;
    }

    QTemporaryDir dir;
    QString ffmpeg;
};

QString reasonFor(const QString &kind)
{
    return kind == QLatin1String("fifo") ? QStringLiteral("Not a regular file (a FIFO)")
                                         : QStringLiteral("Not a regular file (a device)");
}

}   // namespace

TEST_F(NonRegularFiles, FifoOrDeviceInputIsRefusedAtOnceInEveryCommand)
{
    const QList<QStringList> commands = {{"probe"}, {"command"}, {"info"}, {"convert"}, {"script", "--out", "s.sh"}};
    for (const auto &[name, kind] : nonRegularFiles("fifo.3gp", "device.3gp")) {
        for (const QStringList &command : commands) {
            SCOPED_TRACE((command.first() + " " + name).toStdString());
            QElapsedTimer clock;
            clock.start();
            const auto r = cli(command + QStringList{name});
            EXPECT_LT(clock.elapsed(), PromptMs);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(
                QString::fromUtf8(r.err).startsWith(QStringLiteral("tavrin-cli: %1: %2\n").arg(name, reasonFor(kind))))
                << r.err.constData();
            EXPECT_EQ(testsupport::fileKind(path(name)), kind);
        }
    }
    EXPECT_FALSE(QFile::exists(path("s.sh")));
}

TEST_F(NonRegularFiles, WritersRefuseFifoAndDeviceTargetsAndLeaveThemAlone)
{
    for (const auto &[name, kind] : nonRegularFiles("out.sh", "device.sh")) {
        SCOPED_TRACE(name.toStdString());
        const auto script = cli({"script", "--out", name, "clip.3gp"});
        EXPECT_EQ(script.exitCode, 1);
        EXPECT_TRUE(script.err.contains(reasonFor(kind).toUtf8())) << script.err.constData();
        EXPECT_EQ(testsupport::fileKind(path(name)), kind);
    }
    for (const auto &[name, kind] : nonRegularFiles("out.ini", "device.ini")) {
        SCOPED_TRACE(name.toStdString());
        const auto profile = cli({"profile", "--out", name});
        EXPECT_EQ(profile.exitCode, 1);
        EXPECT_TRUE(profile.err.contains(reasonFor(kind).toUtf8())) << profile.err.constData();
        EXPECT_EQ(testsupport::fileKind(path(name)), kind);
    }
    // A conversion output told to overwrite one: the row fails before FFmpeg runs.
    for (const auto &[name, kind] : nonRegularFiles("clip.avi", "other.avi")) {
        SCOPED_TRACE(name.toStdString());
        const QString input = QFileInfo(name).completeBaseName() + QStringLiteral(".3gp");
        if (!QFile::exists(path(input))) {
            ASSERT_TRUE(testsupport::writeFile(path(input), "not really a clip"));
        }
        const auto r = cli({"convert", "--if-exists", "overwrite", input});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(QString::fromUtf8(r.out),
                  QStringLiteral("%1 -> %2: Error: %3\n").arg(path(input), path(name), reasonFor(kind)));
        EXPECT_EQ(testsupport::fileKind(path(name)), kind);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".*.part.avi")}, QDir::Hidden | QDir::Files).isEmpty());
}

TEST_F(NonRegularFiles, WriteFailureNamesItsCause)
{
    // FFmpeg's words when the disk is full, as it prints them for the muxer and the trailer.
    ASSERT_TRUE(
        testsupport::writeFile(ffmpeg + QStringLiteral(".script"),
                               "err   Duration: 00:00:10.00, start: 0.000000, bitrate: 145 kb/s\\n\n"
                               "err     Stream #0:0: Video: h263, yuv420p, 176x144, 128 kb/s, 15 fps, 15 tbr\\n\n"
                               "err [avi @ 0x55d0] av_interleaved_write_frame(): No space left on device\\n\n"
                               "err Error writing trailer of out.avi: No space left on device\\n\n"
                               "exit 1\n"));
    const auto r = cli({"convert", "clip.3gp"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.out),
              QStringLiteral("%1 -> %2: Error (1): No space left on device\n").arg(path("clip.3gp"), path("clip.avi")));
    EXPECT_TRUE(r.err.contains("No space left on device")) << r.err.constData();
    EXPECT_FALSE(QFile::exists(path("clip.avi")));
}

TEST_F(NonRegularFiles, ProbeCutOffByItsTimeLimitIsAFailureWithAMessage)
{
    // FFmpeg that prints a little and then hangs; probe and info wait for it side by side.
    ASSERT_TRUE(
        testsupport::writeFile(ffmpeg + QStringLiteral(".script"),
                               "err   Duration: 00:00:10.00, start: 0.000000, bitrate: 145 kb/s\\n\nignoreq\n"));
    QList<std::shared_ptr<QProcess>> runs;
    for (const char *command : {"probe", "info"}) {
        auto p = std::make_shared<QProcess>();
        p->setWorkingDirectory(dir.path());
        p->start(testsupport::cliPath(), {"--ffmpeg", ffmpeg, "--mediainfo", "none", command, "clip.3gp"});
        ASSERT_TRUE(p->waitForStarted());
        runs << p;
    }
    for (const auto &p : runs) {
        ASSERT_TRUE(p->waitForFinished(90000));
        EXPECT_EQ(p->exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(p->readAllStandardError()),
                  QStringLiteral("tavrin-cli: clip.3gp: FFmpeg did not finish analysing the file within 30 seconds\n"));
    }
}

// A folder given as input is walked in its own tree: a link to "/" and a link loop are not
// entered, a FIFO and a dangling link are left out, and the notice on stderr counts them.
TEST_F(NonRegularFiles, FolderWalkStaysInTheTreeAndCountsWhatItSkips)
{
    const QString tree = path("tree");
    ASSERT_TRUE(QDir().mkpath(tree + "/sub"));
    ASSERT_TRUE(QFile::copy(path("clip.3gp"), tree + "/a.3gp"));
    ASSERT_TRUE(QFile::copy(path("clip.3gp"), tree + "/sub/b.3gp"));
    ASSERT_TRUE(QFile::link("/", tree + "/root"));
    ASSERT_TRUE(QFile::link(tree, tree + "/sub/loop"));
    ASSERT_TRUE(QFile::link(tree + "/gone.3gp", tree + "/dangling.3gp"));
    ASSERT_TRUE(testsupport::makeFifo(tree + "/sub/pipe.3gp"));
    const auto r = cli({"script", "--out", "s.sh", tree});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.err.contains("Items skipped (not regular files): 4")) << r.err.constData();
    const QByteArray script = testsupport::readFile(path("s.sh"));
    EXPECT_TRUE(script.contains("tree/a.3gp")) << script.constData();
    EXPECT_TRUE(script.contains("tree/sub/b.3gp"));
    EXPECT_FALSE(script.contains("pipe.3gp"));
    EXPECT_FALSE(script.contains("dangling.3gp"));
    EXPECT_FALSE(script.contains("/root/"));
    EXPECT_FALSE(script.contains("/loop/"));
}
