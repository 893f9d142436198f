// The real program keeps its file list through a kill -9: started with files, killed after it
// saved them, started again without files, it lists them again (a vanished file as missing);
// files given on the command line are added to the kept list.
#include "core/filelist/FileListState.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class Program
{
public:
    // A private copy of the program folder: a portable program writes beside itself.
    explicit Program(const QTemporaryDir &tmp) : m_app(tmp.filePath("app"))
    {
        QDir().mkpath(m_app);
        const QString from = testsupport::appDir();
        m_ok = QFile::copy(from + "/tavrin", m_app + "/tavrin");
        for (const char *d : {"lang", "data", "profiles", "tools"})
            if (QFileInfo::exists(from + '/' + d))
                QFile::link(from + '/' + d, m_app + '/' + d);
        m_env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                              "XDG_RUNTIME_DIR", "XDG_DESKTOP_DIR"}) {
            const QString d = tmp.filePath(QString("env/%1").arg(v));
            QDir().mkpath(d);
            QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            m_env.insert(v, d);
        }
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    ~Program() { kill(); }
    bool ok() const { return m_ok; }
    QString stateFile() const { return m_app + "/FileList.json"; }
    void start(const QStringList &args)
    {
        m_process.setProcessEnvironment(m_env);
        m_process.start(m_app + "/tavrin", args);
        EXPECT_TRUE(m_process.waitForStarted(10000));
    }
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();   // SIGKILL: nothing runs in the program after this
        m_process.waitForFinished(10000);
    }
    // Waits (at most 60 s) until the kept list satisfies pred.
    bool waitForState(const std::function<bool(const QList<TSavedRow> &)> &pred)
    {
        return QTest::qWaitFor([&] { return pred(ReadFileListState(stateFile())); }, 60000);
    }

private:
    QString m_app;
    bool m_ok = false;
    QProcessEnvironment m_env;
    QProcess m_process;
};

}   // namespace

TEST(ListRestore, TheListSurvivesAKilledProgram)
{
    if (testsupport::realFFmpeg().isEmpty())
        GTEST_SKIP() << "needs FFmpeg";
    QTemporaryDir tmp;
    Program program(tmp);
    ASSERT_TRUE(program.ok());
    QStringList clips;
    for (const char *n : {"a.3gp", "b.3gp", "gone.3gp"}) {
        clips << tmp.filePath(QString("clips/%1").arg(n));
        if (clips.size() == 1) {
            QDir().mkpath(tmp.filePath("clips"));
            ASSERT_TRUE(testsupport::make3gpClip(clips[0], 1));
        } else {
            ASSERT_TRUE(QFile::copy(clips[0], clips.last()));
        }
    }

    program.start(clips);
    ASSERT_TRUE(program.waitForState([](const QList<TSavedRow> &rows) { return rows.size() == 3; }));
    program.kill();
    ASSERT_TRUE(QFile::remove(clips[2]));

    // Started without files: the kept list comes back, and is written again as the program
    // shows it, the vanished file marked.
    program.start({});
    QList<TSavedRow> rows;
    const bool restored = QTest::qWaitFor(
        [&] {
            rows = ReadFileListState(program.stateFile());
            return rows.size() == 3 && rows[2].Status == "Missing";
        },
        60000);
    ASSERT_TRUE(restored);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i].FileName, clips[i]);
    EXPECT_TRUE(rows[0].Checked);
    EXPECT_TRUE(rows[1].Checked);
    EXPECT_FALSE(rows[2].Checked);
    program.kill();

    // Files on the command line (as a file manager's "Open with" gives them) are added to the
    // kept list, checked; the rows there keep their place and status, and a file already
    // listed is not listed twice.
    const QString added = tmp.filePath("clips/c.3gp");
    ASSERT_TRUE(QFile::copy(clips[0], added));
    program.start({clips[1], added});
    ASSERT_TRUE(program.waitForState([&](const QList<TSavedRow> &r) { return r.size() == 4; }));
    rows = ReadFileListState(program.stateFile());
    ASSERT_EQ(rows.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i].FileName, clips[i]);
    EXPECT_EQ(rows[2].Status, "Missing");
    EXPECT_EQ(rows[3].FileName, added);
    EXPECT_TRUE(rows[1].Checked);
    EXPECT_TRUE(rows[3].Checked);
}
