// One program per user and display: a later start hands its names to the running one.
// Every socket lies in a temporary folder of the test, never where a user's program listens.
#include "ui/main/InstanceHandOver.h"

#include "core/filelist/FileListModel.h"
#include "ui/main/MainWindowFixture.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <future>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What a crashed program leaves: a socket file nobody listens on.
bool leaveStaleSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof(addr.sun_path))
        return false;
    memcpy(addr.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

// Hands names over from another thread, as a second program would, while this thread's event
// loop lets the listening side answer.
bool handOverFromAnotherThread(const QString &server, const QStringList &names)
{
    auto done = std::async(std::launch::async, [&] { return TInstanceHandOver(server).HandOver(names); });
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
    return done.get();
}

sockaddr_un unixAddress(const QString &path)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    memcpy(addr.sun_path, name.constData(), std::min(size_t(name.size()), sizeof(addr.sun_path) - 1));
    return addr;
}

// A child process of user nobody; body runs there with raw system calls only and gives the
// number it returns back to the parent. Root alone can make one.
struct NobodyChild {
    pid_t pid = -1;
    int ready = -1, result = -1;
};
NobodyChild startAsNobody(const std::function<long(int readyFd)> &body)
{
    int ready[2], result[2];
    if (::pipe(ready) != 0 || ::pipe(result) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const long n = body(ready[1]);
        (void)!::write(result[1], &n, sizeof(n));
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(result[1]);
    return {pid, ready[0], result[0]};
}
bool childReady(const NobodyChild &c)
{
    char b = 0;
    return c.pid > 0 && ::read(c.ready, &b, 1) == 1;
}
long childResult(const NobodyChild &c)
{
    long n = -1;
    if (::read(c.result, &n, sizeof(n)) != sizeof(n))
        n = -1;
    ::waitpid(c.pid, nullptr, 0);
    ::close(c.ready);
    ::close(c.result);
    return n;
}

}   // namespace

TEST(InstanceHandOver, NamesReachTheListeningProgramWhateverTheyHold)
{
    QTemporaryDir runtime;
    const QString server = runtime.filePath("tavrin-test");
    EXPECT_FALSE(TInstanceHandOver(server).HandOver({"/nobody/listens.3gp"}, 500));

    TInstanceHandOver first(server);
    ASSERT_TRUE(first.Listen());
    QSignalSpy received(&first, &TInstanceHandOver::namesReceived);
    const QList<QStringList> cases = {
        {"/videos/a.3gp", "/videos/b with blanks.mp4"},
        {"/videos/-leading dash\nand a line break \"quoted\" ü.3gp"},
        {},   // a start without files still wants the window
    };
    for (const QStringList &names : cases) {
        EXPECT_TRUE(handOverFromAnotherThread(server, names)) << names.join(u'|').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }));
        EXPECT_EQ(received.takeFirst().at(0).toStringList(), names);
    }
}

TEST(InstanceHandOver, SocketOfACrashedProgramDoesNotBlockTheStart)
{
    QTemporaryDir runtime;
    const QString server = runtime.filePath("tavrin-test");
    ASSERT_TRUE(leaveStaleSocket(server));
    EXPECT_FALSE(TInstanceHandOver(server).HandOver({"/v/a.3gp"}, 500));

    TInstanceHandOver restarted(server);
    ASSERT_TRUE(restarted.Listen());
    QSignalSpy received(&restarted, &TInstanceHandOver::namesReceived);
    EXPECT_TRUE(handOverFromAnotherThread(server, {"/v/a.3gp"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }));
}

// Our names go to nobody but our own first program: a listener that took the name before
// (of ours, without the lock) is replaced, and one of another user is never told the names.
TEST(InstanceHandOver, SquattedNameAndOtherUsersNeverReceiveNames)
{
    QTemporaryDir runtime;
    const QString server = runtime.filePath("tavrin-test");
    QLocalServer squatter;
    ASSERT_TRUE(squatter.listen(server));
    TInstanceHandOver start(server);
    EXPECT_TRUE(start.TakeLeadOrHandOver({"/v/private.3gp"}));   // the lock is free: the first
    QCoreApplication::processEvents();
    EXPECT_FALSE(squatter.hasPendingConnections());
    QSignalSpy received(&start, &TInstanceHandOver::namesReceived);
    EXPECT_TRUE(handOverFromAnotherThread(server, {"/v/later.3gp"}));   // the name is ours now
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }));
    EXPECT_FALSE(squatter.hasPendingConnections());

    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's programs need root to start";
    QTemporaryDir open;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
    // Nobody listening on the name: told nothing, whatever it waits for.
    const QString foreign = open.filePath("tavrin-test");
    const sockaddr_un addr = unixAddress(foreign);
    const NobodyChild listener = startAsNobody([&addr](int readyFd) -> long {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof(addr)) != 0 || ::listen(fd, 4) != 0)
            return -2;
        (void)!::write(readyFd, "r", 1);
        const int c = ::accept(fd, nullptr, nullptr);
        long total = 0;
        char buf[256];
        for (ssize_t n; (n = ::read(c, buf, sizeof(buf))) > 0;)
            total += n;
        return total;
    });
    ASSERT_TRUE(childReady(listener));
    EXPECT_FALSE(TInstanceHandOver(foreign).HandOver({"/v/private.3gp"}, 2000));
    EXPECT_EQ(childResult(listener), 0);

    // Nobody handing names to us: dropped unread, even through a socket file open to all.
    QFile::remove(foreign);
    TInstanceHandOver first(foreign);
    ASSERT_TRUE(first.Listen());
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0777), 0);
    QSignalSpy told(&first, &TInstanceHandOver::namesReceived);
    const QByteArray names = HandOverMessage({"/v/planted.3gp"});
    const NobodyChild sender = startAsNobody([&addr, &names](int readyFd) -> long {
        (void)!::write(readyFd, "r", 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof(addr)) != 0)
            return -2;
        (void)!::write(fd, names.constData(), size_t(names.size()));
        char answer[16];
        const ssize_t n = ::read(fd, answer, sizeof(answer));
        return n < 0 ? 0 : long(n);
    });
    ASSERT_TRUE(childReady(sender));
    bool ended = false;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return (ended = ::waitpid(sender.pid, nullptr, WNOHANG) == sender.pid); }, 20000));
    long answered = -1;
    if (ended && ::read(sender.result, &answered, sizeof(answered)) == sizeof(answered)) {
        EXPECT_EQ(answered, 0);   // no "taken"
    }
    ::close(sender.ready);
    ::close(sender.result);
    EXPECT_TRUE(told.isEmpty());
}

// A peer announcing more than a hand-over can hold is cut off before it is read.
TEST(InstanceHandOver, OversizedFrameIsDropped)
{
    QTemporaryDir runtime;
    const QString server = runtime.filePath("tavrin-test");
    TInstanceHandOver first(server);
    ASSERT_TRUE(first.Listen());
    QSignalSpy received(&first, &TInstanceHandOver::namesReceived);
    QLocalSocket peer;
    peer.connectToServer(server);
    ASSERT_TRUE(peer.waitForConnected(5000));
    QByteArray header;
    QDataStream size(&header, QIODevice::WriteOnly);
    size << quint32(64u << 20);
    peer.write(header + QByteArray(4096, 'x'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; }, 20000));
    EXPECT_TRUE(received.isEmpty());
}

// Peers that say nothing hold a few places at most, and only until they are cut off: a later
// start behind them is read once one of them was.
TEST(InstanceHandOver, SilentPeersAreCutOffAndFewAreReadAtOnce)
{
    QTemporaryDir runtime;
    const QString server = runtime.filePath("tavrin-test");
    TInstanceHandOver first(server);
    ASSERT_TRUE(first.Listen());
    // Plain sockets, which no event loop reads: their ends stay to be looked at.
    const sockaddr_un addr = unixAddress(server);
    std::vector<int> silent;
    for (int i = 0; i < 4; ++i) {
        silent.push_back(::socket(AF_UNIX, SOCK_STREAM, 0));
        ASSERT_EQ(::connect(silent.back(), reinterpret_cast<const sockaddr *>(&addr), sizeof(addr)), 0);
    }
    // The server's side of a silent peer closed: its end reads as ended at once.
    const auto cutOff = [&silent] {
        int n = 0;
        for (const int fd : silent) {
            pollfd p{fd, POLLIN, 0};
            n += ::poll(&p, 1, 0) == 1 && (p.revents & (POLLIN | POLLHUP)) ? 1 : 0;
        }
        return n;
    };
    int cutWhenRead = -1;
    QObject::connect(&first, &TInstanceHandOver::namesReceived, [&] { cutWhenRead = cutOff(); });
    QLocalSocket later;
    later.connectToServer(server);
    ASSERT_TRUE(later.waitForConnected(5000));
    later.write(HandOverMessage({"/v/later.3gp"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cutWhenRead >= 0; }, 60000));
    EXPECT_GE(cutWhenRead, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cutOff() == 4; }, 60000));
    for (const int fd : silent)
        ::close(fd);
}

// The socket and the lock go only where nobody else may enter.
TEST(InstanceHandOver, OnlyAPrivateFolderOfTheUserHoldsTheSocket)
{
    QTemporaryDir tmp;
    const auto make = [&](const char *name, mode_t mode) {
        const QString dir = tmp.filePath(name);
        QDir().mkpath(dir);
        ::chmod(QFile::encodeName(dir).constData(), mode);
        return dir;
    };
    const QString own = make("own", 0700);
    EXPECT_TRUE(IsPrivateFolder(own));
    EXPECT_FALSE(IsPrivateFolder(make("shared", 0755)));
    EXPECT_FALSE(IsPrivateFolder(make("open", 01777)));
    ASSERT_TRUE(QFile::link(own, tmp.filePath("link")));
    EXPECT_FALSE(IsPrivateFolder(tmp.filePath("link")));
    ASSERT_TRUE(testsupport::writeFile(tmp.filePath("file"), "x"));
    EXPECT_FALSE(IsPrivateFolder(tmp.filePath("file")));
    EXPECT_FALSE(IsPrivateFolder(tmp.filePath("missing")));
    EXPECT_FALSE(IsPrivateFolder(QString()));
    if (::geteuid() == 0) {
        const QString theirs = make("theirs", 0700);
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
        EXPECT_FALSE(IsPrivateFolder(theirs));
    }

    // Without a private runtime folder there is no name at all, never one in a shared place.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(tmp.filePath("shared")));
    const QString name = InstanceServerName();
    qputenv("XDG_RUNTIME_DIR", saved);
    EXPECT_FALSE(name.startsWith(tmp.filePath("shared"))) << name.toStdString();
    EXPECT_TRUE(name.isEmpty() || IsPrivateFolder(QFileInfo(name).absolutePath())) << name.toStdString();
}

TEST(InstanceHandOver, NameIsPerUserAndDisplay)
{
    QTemporaryDir runtime;
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR"), savedWayland = qgetenv("WAYLAND_DISPLAY"),
                     savedDisplay = qgetenv("DISPLAY");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", ":1");
    const QString x1 = InstanceServerName();
    qputenv("DISPLAY", ":2");
    const QString x2 = InstanceServerName();
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    const QString wayland = InstanceServerName();
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("WAYLAND_DISPLAY", savedWayland);
    qputenv("DISPLAY", savedDisplay);

    EXPECT_EQ(QFileInfo(x1).absolutePath(), runtime.path());
    EXPECT_TRUE(QFileInfo(x1).fileName().contains(QString::number(::getuid())));
    EXPECT_NE(x1, x2);
    EXPECT_NE(wayland, x2);
}

TEST_F(MainWindowTest, HandedOverNamesAreAddedAndTheWindowComesBack)
{
    TFormMain &w = start();
    w.show();
    const QString clip = makeFile("a.3gp");
    struct Case {
        const char *how;
        std::function<void()> putAway;
    };
    const Case cases[] = {
        {"minimised", [&] { w.showMinimized(); }},
        {"in the tray", [&] { w.hide(); }},
    };
    for (const Case &c : cases) {
        c.putAway();
        w.ShowHandedOver({clip});
        EXPECT_TRUE(w.isVisible()) << c.how;
        EXPECT_FALSE(w.isMinimized()) << c.how;
    }
    // Handed over twice, listed once, as a second drop of the same file.
    waitForIntake(w);
    EXPECT_EQ(w.FileList().rowCount(), 1);
    EXPECT_EQ(w.FileList().GetNgFullFileName(0), clip);
}

// A pipe and a link to nothing are left out, and the user hears how many; the clip is added.
TEST_F(MainWindowTest, HandedOverOddItemsAreCountedInOneNotice)
{
    TFormMain &w = start();
    const QString clip = makeFile("a.3gp");
    const QString fifo = QFileInfo(clip).dir().filePath("pipe.3gp");
    const QString dangling = QFileInfo(clip).dir().filePath("gone.3gp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QFileInfo(clip).dir().filePath("nothing.3gp"), dangling));
    const qsizetype before = messages.shown.size();
    w.ShowHandedOver({clip, fifo, dangling});
    waitForIntake(w);
    QTRY_COMPARE(messages.shown.size(), before + 1);
    EXPECT_TRUE(messages.shown.last().contains("2")) << messages.shown.last().toStdString();
    EXPECT_TRUE(messages.shown.last().contains("broken links")) << messages.shown.last().toStdString();
    EXPECT_EQ(w.FileList().rowCount(), 1);
    EXPECT_EQ(w.FileList().GetNgFullFileName(0), clip);
}

// The real program in a program folder, a private runtime folder and a home of the test's own.
class InstanceHandOverProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *dir : {"app/lang", "app/data", "runtime", "home"})
            QDir().mkpath(tmp.filePath(dir));
        ASSERT_TRUE(QFile::setPermissions(tmp.filePath("runtime"),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        ASSERT_TRUE(QFile::copy(testsupport::appDir() + "/tavrin", program));
        for (const char *dir : {"lang", "data"}) {
            const QDir from(testsupport::appDir() + "/" + dir);
            for (const QString &f : from.entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(from.filePath(f), tmp.filePath("app/") + dir + "/" + f));
        }
        env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", tmp.filePath("runtime"));
        env.insert("HOME", tmp.filePath("home"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("DISPLAY", ":tavrin-test");
        env.remove("WAYLAND_DISPLAY");
    }
    bool run(QProcess &p, const QStringList &args, QProcess::ProcessChannelMode mode = QProcess::ForwardedErrorChannel)
    {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(mode);
        p.start(program, args);
        return p.waitForStarted();
    }
    // A running program answers on the name it takes under that environment.
    bool answers() const { return TInstanceHandOver(server).HandOver({}, 1000); }

    QTemporaryDir tmp;
    const QString program = tmp.filePath("app/tavrin");
    const QString server = tmp.filePath("runtime/tavrin-%1-_tavrin-test").arg(::getuid());
    QProcessEnvironment env;
};

TEST_F(InstanceHandOverProgram, SecondStartHandsOverAndEnds)
{
    QProcess first;
    ASSERT_TRUE(run(first, {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers(); }, 30000));
    QProcess second;
    ASSERT_TRUE(run(second, {tmp.filePath("clip.3gp")}));
    EXPECT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Killed, the first leaves its socket behind; the next start still starts and listens.
    first.kill();
    first.waitForFinished();
    ASSERT_TRUE(QFile::exists(server));
    EXPECT_FALSE(answers());
    QProcess third;
    ASSERT_TRUE(run(third, {}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers(); }, 30000));
    EXPECT_EQ(third.state(), QProcess::Running);
    third.terminate();
    EXPECT_TRUE(third.waitForFinished(30000));
    EXPECT_EQ(third.exitCode(), 0);
}

// A first program that does not answer (stopped here; a long list to restore is the same) is
// waited for: the second start says so, opens no window, and its names reach the first once it
// runs again.
TEST_F(InstanceHandOverProgram, SecondStartWaitsForAStoppedFirst)
{
    const QString clip = tmp.filePath("clip.3gp");
    ASSERT_TRUE(testsupport::writeFile(clip, "x"));
    QProcess first;
    ASSERT_TRUE(run(first, {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers(); }, 30000));
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGSTOP), 0);

    QProcess second;
    ASSERT_TRUE(run(second, {clip}, QProcess::SeparateChannels));
    QByteArray said;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            said += second.readAllStandardError();
            return said.contains("busy") || second.state() != QProcess::Running;
        },
        30000));
    EXPECT_TRUE(said.contains("busy")) << said.constData();
    EXPECT_EQ(second.state(), QProcess::Running);   // waiting, not a window of its own

    ASSERT_EQ(::kill(pid_t(first.processId()), SIGCONT), 0);
    EXPECT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    EXPECT_TRUE(first.waitForFinished(30000));

    // The first took the name into its list, which it kept.
    QByteArray kept;
    for (QDirIterator it(tmp.path(), {"FileList.json"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        kept += testsupport::readFile(it.next());
    EXPECT_TRUE(kept.contains("clip.3gp")) << kept.constData();
}
