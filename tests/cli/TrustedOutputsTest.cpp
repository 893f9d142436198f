// Outputs a user can trust: a full disk, file modes, one name per output in the run and in
// every script form, overwriting under several jobs, long names; real FFmpeg on clips made here.
#include "cli/ConvertCliFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString &name)
{
    struct stat st {};
    ::stat(QFile::encodeName(name).constData(), &st);
    return st.st_mode & 07777;
}

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A small tmpfs mounted for the object's life (root only).
struct SmallDisk {
    SmallDisk(const QString &dir, const char *size) : path(dir)
    {
        QDir().mkpath(dir);
        const QByteArray options = QByteArray("size=") + size;
        mounted = ::geteuid() == 0
                  && ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
    }
    QString path;
    bool mounted = false;
};

// A clip that compresses badly: its outputs are megabytes.
bool makeNoisyClip(const QString &output)
{
    return testsupport::makeClip(output,
                                 {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                  QStringLiteral("testsrc2=size=640x360:rate=25:duration=2"), QStringLiteral("-vf"),
                                  QStringLiteral("noise=alls=60:allf=t"), QStringLiteral("-c:v"),
                                  QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("2")});
}

QList<QJsonObject> JsonLines(const QByteArray &out)
{
    QList<QJsonObject> objects;
    for (const QString &line : Lines(out))
        objects << QJsonDocument::fromJson(line.toUtf8()).object();
    return objects;
}

}   // namespace

// FFmpeg exits 0 after "Error writing trailer ...: No space left on device"; the row fails with
// that reason, nothing takes the output's name, and the next row there fails at once.
TEST_F(ConvertCli, FullDiskFailsTheRowLeavesNothingAndTheRestFailFast)
{
    const QString noisy = path("noisy.mov");
    ASSERT_TRUE(makeNoisyClip(noisy));
    ASSERT_TRUE(QFile::copy(noisy, path("noisy2.mov")));
    for (const char *format : {"mp4", "avi"}) {
        SCOPED_TRACE(format);
        const SmallDisk disk(path("disk"), "600k");
        if (!disk.mounted)
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        const auto r = cli(QStringLiteral("convert"),
                           {QStringLiteral("--json"), QStringLiteral("--format"), QString::fromLatin1(format),
                            QStringLiteral("--output-dir"), disk.path, noisy, path("noisy2.mov")});
        EXPECT_EQ(r.exitCode, 1) << r.err.constData();
        const QList<QJsonObject> rows = JsonLines(r.out);
        ASSERT_EQ(rows.size(), 2) << r.out.constData();
        for (const QJsonObject &row : rows) {
            EXPECT_EQ(row[QStringLiteral("result")].toString(), QStringLiteral("failed"));
            EXPECT_TRUE(row[QStringLiteral("status")].toString().endsWith(QStringLiteral("No space left on device")))
                << row[QStringLiteral("status")].toString().toStdString();
        }
        EXPECT_EQ(filesIn(disk.path), QStringList());
    }
}

// New outputs get 0666 less the umask, as any program's new files; an overwritten file keeps
// its mode.
TEST_F(ConvertCli, NewOutputsTakeTheUmaskOverwrittenOnesKeepTheirMode)
{
    const mode_t old = ::umask(022);
    for (const auto &[mask, mode] : {std::pair<mode_t, mode_t>{022, 0644}, {027, 0640}}) {
        ::umask(mask);
        QFile::remove(path("a.avi"));
        const auto r = cli(QStringLiteral("convert"), {clips[0]});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(modeOf(path("a.avi")), mode) << std::oct << mask;
        // The same for the files we write whole: scripts, profiles.
        for (const char *script : {"run.sh", "run.jobs"})
            ASSERT_EQ(cli(QStringLiteral("script"), {QStringLiteral("--out"), path(script), clips[0]}).exitCode, 0);
        ASSERT_EQ(cli(QStringLiteral("profile"), {QStringLiteral("--out"), path("p.ini")}).exitCode, 0);
        EXPECT_EQ(modeOf(path("run.sh")), mode | ((mode & 0444) >> 2));
        EXPECT_EQ(modeOf(path("run.jobs")), mode);
        EXPECT_EQ(modeOf(path("p.ini")), mode);
        for (const char *name : {"run.sh", "run.jobs", "p.ini"})
            QFile::remove(path(name));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path("a.avi")).constData(), 0664), 0);
    ::umask(077);
    const auto r =
        cli(QStringLiteral("convert"), {QStringLiteral("--if-exists"), QStringLiteral("overwrite"), clips[0]});
    ::umask(old);
    EXPECT_EQ(Lines(r.out),
              QStringList{clips[0] + QStringLiteral(" -> ") + path("a.avi") + QStringLiteral(": OK - Overwritten")});
    EXPECT_EQ(modeOf(path("a.avi")), mode_t(0664));
}

// Two phone folders with VID001.3gp into one folder: the direct run, the sh script and the jobs
// file (run by GNU parallel, two at a time) give the same two names and the same files.
TEST_F(ConvertCli, SameNamesFromTwoFoldersAreOneOutputEachInTheRunAndEveryScript)
{
    const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
    const QString phone1 = path("phone1/VID001.3gp");
    const QString phone2 = path("phone2/VID001.3gp");
    QDir().mkpath(path("phone1"));
    QDir().mkpath(path("phone2"));
    ASSERT_TRUE(QFile::copy(clips[0], phone1));
    ASSERT_TRUE(testsupport::make3gpClip(phone2, 2));
    const QStringList names{QStringLiteral("VID001.avi"), QStringLiteral("VID001_001.avi")};

    auto r = cli(QStringLiteral("convert"), {QStringLiteral("--output-dir"), path("direct"), phone1, phone2});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    ASSERT_EQ(filesIn(path("direct")), names);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());   // parallel keeps its state there
    for (const char *form : {"run.sh", "run.jobs"}) {
        SCOPED_TRACE(form);
        if (QString::fromLatin1(form).endsWith(QLatin1String(".jobs")) && parallel.isEmpty())
            continue;
        const QString out = path("out-") + QString::fromLatin1(form);
        r = cli(QStringLiteral("script"),
                {QStringLiteral("--out"), path(form), QStringLiteral("--output-dir"), out, phone1, phone2});
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        QDir().mkpath(out);
        QProcess p;
        p.setProcessEnvironment(env);
        if (parallel.isEmpty() || QString::fromLatin1(form).endsWith(QLatin1String(".sh"))) {
            p.start(QStringLiteral("sh"), {path(form)});
        } else {
            p.setStandardInputFile(path(form));
            p.start(parallel, {QStringLiteral("-j2")});
        }
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(filesIn(out), names);
        for (const QString &name : names)
            EXPECT_EQ(testsupport::readFile(out + QLatin1Char('/') + name),
                      testsupport::readFile(path("direct/") + name))
                << name.toStdString();
    }
}

// Overwrite with two rows of one output name: the first overwrites, the later one takes the
// rename rule, whatever the number of jobs; the results say so and hold.
TEST_F(ConvertCli, OverwritingOneNameTwiceGivesTheSameFilesForAnyJobs)
{
    const QString mp4 = path("a.mp4");
    ASSERT_TRUE(testsupport::make3gpClip(path("long.3gp"), 2));
    ASSERT_TRUE(QFile::rename(path("long.3gp"), mp4));
    QMap<QString, QByteArray> first;
    for (const char *jobs : {"1", "2", "4"}) {
        SCOPED_TRACE(jobs);
        QDir(path("out")).removeRecursively();
        QDir().mkpath(path("out"));
        ASSERT_TRUE(testsupport::writeFile(path("out/a.avi"), "old"));
        const auto r = cli(QStringLiteral("convert"),
                           {QStringLiteral("--json"), QStringLiteral("--jobs"), QString::fromLatin1(jobs),
                            QStringLiteral("--if-exists"), QStringLiteral("overwrite"), QStringLiteral("--output-dir"),
                            path("out"), clips[0], mp4});
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        const QList<QJsonObject> rows = JsonLines(r.out);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0][QStringLiteral("output")].toString(), path("out/a.avi"));
        EXPECT_EQ(rows[0][QStringLiteral("status")].toString(), QStringLiteral("OK - Overwritten"));
        EXPECT_EQ(rows[1][QStringLiteral("output")].toString(), path("out/a_001.avi"));
        EXPECT_EQ(rows[1][QStringLiteral("status")].toString(), QStringLiteral("OK - Renamed"));
        QMap<QString, QByteArray> files;
        for (const QString &name : filesIn(path("out")))
            files[name] = testsupport::readFile(path("out/") + name);
        EXPECT_EQ(files.keys(), (QStringList{QStringLiteral("a.avi"), QStringLiteral("a_001.avi")}));
        if (first.isEmpty())
            first = files;
        EXPECT_TRUE(files == first);
    }
    EXPECT_NE(first.value(QStringLiteral("a.avi")), first.value(QStringLiteral("a_001.avi")));
}

// A stem of 250 bytes is a legal name; the hidden name it is written under is shortened.
TEST_F(ConvertCli, LongNamesConvert)
{
    const QString stem = QString(125, QChar(0x00E9));   // 250 bytes in UTF-8
    const QString clip = dir.filePath(stem + QStringLiteral(".3gp"));
    ASSERT_TRUE(QFile::copy(clips[0], clip));
    const auto r = cli(QStringLiteral("convert"), {clip});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_GT(QFileInfo(dir.filePath(stem + QStringLiteral(".avi"))).size(), 1000);
}
