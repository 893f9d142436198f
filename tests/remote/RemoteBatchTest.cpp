// A batch spread over other machines by GNU parallel, for real: an sshd of the test's own on
// 127.0.0.1 (throw-away keys, key-only login, its own port and config, nothing outside the
// test's folder), tavrin-cli on the far side, the clips and the profile carried there and the
// outputs carried back. The system's sshd is never used.
#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback port nobody listens on now. Another program may still take it before sshd binds
// it: the caller tries again then.
int unusedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// sshd lives in sbin, which a user's PATH may lack.
QString findTool(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin", "/sbin"}) : onPath;
}

class RemoteBatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (testsupport::realFFmpeg().isEmpty())
            GTEST_SKIP() << "needs FFmpeg";
        for (const char *name : {"parallel", "rsync", "ssh", "ssh-keygen", "sshd"}) {
            if (findTool(QString::fromLatin1(name)).isEmpty())
                GTEST_SKIP() << "needs " << name << " (bash scripts/setup.sh --tests installs it)";
        }
        // Made by the package or by setup.sh, never by a test.
        if (::geteuid() == 0 && !QFileInfo(QStringLiteral("/run/sshd")).isDir())
            GTEST_SKIP() << "sshd run as root needs /run/sshd (bash scripts/setup.sh --tests makes it)";
        root = QDir(dir.path()).canonicalPath();
        for (const char *key : {"host_key", "client_key"}) {
            const auto r = testsupport::runProgram(findTool("ssh-keygen"),
                                                   {"-q", "-t", "ed25519", "-N", "", "-C", "", "-f", at(key)});
            ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        }
        ASSERT_TRUE(QFile::copy(at("client_key.pub"), at("authorized_keys")));
        ASSERT_TRUE(QDir().mkpath(at("local")));
        ASSERT_TRUE(QDir().mkpath(at("local-home")));
        ASSERT_TRUE(QDir().mkpath(at("remote-home")));
        if (const QString problem = startSshd(); !problem.isEmpty())
            GTEST_SKIP() << "cannot start an sshd of our own: " << problem.toStdString();
        ASSERT_TRUE(testsupport::writeFile(at("ssh_config"), QStringLiteral("Host *\n"
                                                                            "  HostName 127.0.0.1\n"
                                                                            "  Port %1\n"
                                                                            "  IdentityFile %2\n"
                                                                            "  IdentitiesOnly yes\n"
                                                                            "  StrictHostKeyChecking no\n"
                                                                            "  UserKnownHostsFile %3\n"
                                                                            "  GlobalKnownHostsFile /dev/null\n"
                                                                            "  BatchMode yes\n"
                                                                            "  LogLevel ERROR\n")
                                                                 .arg(port)
                                                                 .arg(at("client_key"), at("known_hosts"))
                                                                 .toUtf8()));

        for (const QString &name : clipNames)
            ASSERT_TRUE(testsupport::make3gpClip(at("local/") + name, 1));
        ASSERT_TRUE(testsupport::writeFile(at("local/p.ini"),
                                           "[MAIN]\nOutputFormat=AVI\n[AVI]\nVideoCodec=Xvid\n"
                                           "[AUDIO]\nAudioCodec=MP3\nAudioSampling=22050\nAudioChannels=1\n"));
    }

    void TearDown() override
    {
        if (sshd.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(sshd.processId()), SIGTERM);
        if (!sshd.waitForFinished(10000)) {
            sshd.kill();
            sshd.waitForFinished(5000);
        }
    }

    QString at(const char *name) const { return root + u'/' + QString::fromUtf8(name); }

    // sshd in the foreground as our child, logging to stderr; empty once it listens, else why
    // not.
    QString startSshd()
    {
        QString why;
        for (int attempt = 0; attempt < 3; ++attempt) {
            port = unusedLoopbackPort();
            if (!testsupport::writeFile(at("sshd_config"), sshdConfig().toUtf8()))
                return QStringLiteral("cannot write its config");
            sshd.setProcessChannelMode(QProcess::MergedChannels);
            sshd.start(findTool("sshd"), {"-D", "-e", "-f", at("sshd_config")});
            if (!sshd.waitForStarted(10000))
                return sshd.errorString();
            QByteArray log;
            const QDeadlineTimer deadline(20000);
            while (!log.contains("Server listening on") && sshd.state() == QProcess::Running
                   && !deadline.hasExpired()) {
                sshd.waitForReadyRead(int(deadline.remainingTime()));
                log += sshd.readAll();
            }
            if (log.contains("Server listening on"))
                return QString();
            TearDown();
            why = QString::fromUtf8(log + sshd.readAll()).trimmed();
            if (!why.contains(QLatin1String("Address already in use")))
                break;
        }
        return why.isEmpty() ? QStringLiteral("it never said it listens") : why;
    }

    // The far side finds tavrin-cli and FFmpeg on its PATH, as where the package is installed,
    // and keeps whatever it writes (the tools' state, a settings file it might look for) in
    // the test's folder. A sanitized build keeps the sanitizer options there too.
    QString sshdConfig() const
    {
        const QString path = QFileInfo(testsupport::cliPath()).absolutePath() + u':' + qEnvironmentVariable("PATH");
        QStringList env{"PATH=" + path, "HOME=" + at("remote-home"), "TMPDIR=" + root};
        for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (qEnvironmentVariableIsSet(name))
                env << QString::fromLatin1(name) + u'=' + qEnvironmentVariable(name);
        }
        QString config = QStringLiteral("Port %1\n"
                                        "ListenAddress 127.0.0.1\n"
                                        "HostKey %2\n"
                                        "AuthorizedKeysFile %3\n"
                                        "PidFile %4\n"
                                        "StrictModes no\n"
                                        "PubkeyAuthentication yes\n"
                                        "PasswordAuthentication no\n"
                                        "KbdInteractiveAuthentication no\n"
                                        "UsePAM no\n"
                                        "PermitRootLogin prohibit-password\n"
                                        "SetEnv")
                             .arg(port)
                             .arg(at("host_key"), at("authorized_keys"), at("sshd.pid"));
        for (const QString &e : env)
            config += QStringLiteral(" \"%1\"").arg(e);
        return config + u'\n';
    }

    // GNU parallel with ssh to our sshd; its own state stays in the test's folder.
    testsupport::ProcessResult parallel(const QStringList &args, const QString &stdinFile = QString())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), at("local-home"));
        env.insert(QStringLiteral("TMPDIR"), root);
        // As the manual says: else rsync 3.2.4 and later take parallel's quotes for part of a
        // returned name, and "party 1.avi" never comes back (parallel still exits with 0).
        env.insert(QStringLiteral("RSYNC_OLD_ARGS"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(at("local"));
        if (!stdinFile.isEmpty())
            p.setStandardInputFile(stdinFile);
        p.start(findTool("parallel"),
                QStringList{"--will-cite", "--ssh", "ssh -F " + at("ssh_config"), "-S", "2/far-away"} + args);
        testsupport::ProcessResult r;
        if (!p.waitForStarted(10000))
            return r;
        if (stdinFile.isEmpty())
            p.closeWriteChannel();
        r.crashed = !p.waitForFinished(240000);
        if (r.crashed)
            p.kill();
        p.waitForFinished(5000);
        r.exitCode = p.exitCode();
        r.out = p.readAllStandardOutput();
        // Its lines about our connections are in the pipe by now.
        while (sshd.waitForReadyRead(100))
            sshdLog += sshd.readAll();
        r.err = p.readAllStandardError() + "\n--- sshd:\n" + sshdLog.right(3000);
        return r;
    }

    // What the profile asked for, in every output.
    void expectConverted(const QString &output)
    {
        SCOPED_TRACE(output.toStdString());
        EXPECT_EQ(testsupport::probeEntries(output, "stream=codec_name,codec_tag_string", "v:0"),
                  "codec_name=mpeg4\ncodec_tag_string=xvid");
        EXPECT_EQ(testsupport::probeEntries(output, "stream=codec_name,sample_rate,channels", "a:0"),
                  "codec_name=mp3\nsample_rate=22050\nchannels=1");
    }

    QTemporaryDir dir;
    QString root;   // dir without links: the far side's working folder is reported so
    QProcess sshd;
    QByteArray sshdLog;   // what it said since it listens
    int port = 0;
    const QStringList clipNames{"VID_20090501_102030.3gp", "VID_20090501_111500.3gp", "party 1.3gp", "party 2.3gp"};
};

}   // namespace

TEST_F(RemoteBatch, ClipsAndProfileTravelAndTheOutputsComeBack)
{
    const QString remote = at("remote");
    QStringList args{"--wd",       remote,      "--trc", "{.}.avi", "--basefile", "p.ini",
                     "tavrin-cli", "--profile", "p.ini", "convert", "{}",         ":::"};
    const auto r = parallel(args + clipNames);
    ASSERT_FALSE(r.crashed) << r.err.constData();
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();

    // Converted in the far working folder, each output beside its input.
    QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    QStringList expected;
    for (const QString &name : clipNames) {
        const QString avi = QFileInfo(name).completeBaseName() + ".avi";
        expected << remote + u'/' + name + " -> " + remote + u'/' + avi + ": Done";
        expectConverted(at("local/") + avi);
    }
    expected.sort();
    EXPECT_EQ(lines, expected);
    // Nothing is left over there.
    EXPECT_EQ(QDir(remote).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

TEST_F(RemoteBatch, JobsFileOnASharedFolderRunsOnTheOtherMachine)
{
    // Every machine sees the folder at the same path: here it is the same folder.
    const QStringList script{"--profile", "p.ini", "--mediainfo", "none", "script", "--out", "batch.jobs"};
    const auto written = testsupport::runProgram(testsupport::cliPath(), script + clipNames, 60000, at("local"));
    ASSERT_EQ(written.exitCode, 0) << written.err.constData();

    const auto r = parallel({}, at("local/batch.jobs"));
    ASSERT_FALSE(r.crashed) << r.err.constData();
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    for (const QString &name : clipNames)
        expectConverted(at("local/") + QFileInfo(name).completeBaseName() + ".avi");
    // Each line went through our sshd.
    EXPECT_GE(sshdLog.count("Accepted publickey"), clipNames.size()) << sshdLog.constData();
}
