// One program per user and display: a later start hands its names to the running one.
// Every socket lies in a temporary folder of the test, never where a user's program listens.
#include "ui/main/InstanceHandOver.h"

#include "core/filelist/FileListModel.h"
#include "ui/main/MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

// The real program twice, in a program folder and a runtime folder of the test's own.
TEST(InstanceHandOverProgram, SecondStartHandsOverAndEnds)
{
    QTemporaryDir tmp;
    const QString program = tmp.filePath("app/tavrin");
    for (const char *dir : {"app/lang", "app/data", "runtime", "home"})
        QDir().mkpath(tmp.filePath(dir));
    ASSERT_TRUE(QFile::copy(testsupport::appDir() + "/tavrin", program));
    for (const char *dir : {"lang", "data"}) {
        const QDir from(testsupport::appDir() + "/" + dir);
        for (const QString &f : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(f), tmp.filePath("app/") + dir + "/" + f));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", tmp.filePath("runtime"));
    env.insert("HOME", tmp.filePath("home"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("DISPLAY", ":tavrin-test");
    env.remove("WAYLAND_DISPLAY");
    auto run = [&](QProcess &p, const QStringList &args) {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, args);
        return p.waitForStarted();
    };
    // The name the program takes under that environment; a running program answers on it.
    const QString server = tmp.filePath("runtime/tavrin-%1-_tavrin-test").arg(::getuid());
    const auto answers = [&] { return TInstanceHandOver(server).HandOver({}, 1000); };

    QProcess first;
    ASSERT_TRUE(run(first, {}));
    ASSERT_TRUE(QTest::qWaitFor(answers, 30000));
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
    EXPECT_TRUE(QTest::qWaitFor(answers, 30000));
    EXPECT_EQ(third.state(), QProcess::Running);
    third.terminate();
    EXPECT_TRUE(third.waitForFinished(30000));
    EXPECT_EQ(third.exitCode(), 0);
}
