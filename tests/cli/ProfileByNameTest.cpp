// Profiles by name in an installed program: --profile NAME takes the user's profile before the
// shipped one of that name, and profile --list names both kinds.
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// bin/tavrin-cli with share/tavrin beside it, the user's folders in the same temporary folder.
class InstalledProfiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString share = dir.filePath("share/tavrin");
        ASSERT_TRUE(QDir().mkpath(dir.filePath("bin")));
        cli = dir.filePath("bin/tavrin-cli");
        ASSERT_TRUE(QFile::copy(testsupport::cliPath(), cli));
        for (const char *sub : {"lang", "data"})
            ASSERT_TRUE(QDir().mkpath(share + '/' + sub));
        for (const QString &f : QDir(testsupport::appDir() + "/data").entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(testsupport::appDir() + "/data/" + f, share + "/data/" + f));
        for (const char *name : {"DVD PAL.ini", "MPEG-1 for old players.ini"})
            ASSERT_TRUE(testsupport::writeFile(share + "/profiles/" + name,
                                               testsupport::readFile(testsupport::appDir() + "/profiles/" + name)));
        shipped = share + "/profiles";
        userProfiles = dir.filePath("config/tavrin/profiles");
        ASSERT_TRUE(QDir().mkpath(userProfiles));
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        oldState = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", oldConfig);
        qputenv("XDG_STATE_HOME", oldState);
    }

    testsupport::ProcessResult run(const QStringList &args)
    {
        const auto r = testsupport::runProgram(cli, args, 60000, dir.path());
        EXPECT_FALSE(r.crashed) << r.err.constData();
        return r;
    }
    // The settings --profile loads, as "Save encoder settings..." writes them.
    QByteArray settingsOf(const QString &profile)
    {
        const QString out = dir.filePath("written.ini");
        QFile::remove(out);
        const auto r = run({"--profile", profile, "profile", "--out", out});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        return testsupport::readFile(out);
    }

    QTemporaryDir dir;
    QString cli, shipped, userProfiles;
    QByteArray oldConfig, oldState;
};

}   // namespace

TEST_F(InstalledProfiles, NameFindsTheUsersProfileBeforeTheShippedOne)
{
    const QByteArray dvd = settingsOf(shipped + "/DVD PAL.ini");
    const QByteArray mpeg1 = settingsOf(shipped + "/MPEG-1 for old players.ini");
    ASSERT_FALSE(dvd.isEmpty());
    ASSERT_NE(dvd, mpeg1);
    EXPECT_EQ(settingsOf("DVD PAL"), dvd);
    EXPECT_EQ(settingsOf("DVD PAL.ini"), dvd);

    // The user's own "DVD PAL" holds the MPEG-1 settings and wins.
    ASSERT_TRUE(testsupport::writeFile(userProfiles + "/DVD PAL.ini", mpeg1));
    EXPECT_EQ(settingsOf("DVD PAL"), mpeg1);
    EXPECT_EQ(settingsOf("DVD PAL.ini"), mpeg1);
    EXPECT_EQ(settingsOf(shipped + "/DVD PAL.ini"), dvd);   // a path is taken as it is

    // A name that names no profile: the nearest names and where to see them all; a path as it is.
    const struct {
        QString given;
        QString hint;
    } missing[] = {
        {"dvd pal", " (did you mean \"DVD PAL\"? see 'tavrin-cli profile --list')"},
        {"DVD", " (did you mean \"DVD PAL\"? see 'tavrin-cli profile --list')"},
        {"Nothing like it at all", " (see 'tavrin-cli profile --list')"},
        {"profiles/DVD PAL.ini", ""},
    };
    for (const auto &m : missing) {
        const auto r = run({"--profile", m.given, "profile", "--out", dir.filePath("x.ini")});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(QString::fromUtf8(r.err), "tavrin-cli profile: cannot read profile " + m.given + m.hint + "\n");
    }
}

TEST_F(InstalledProfiles, ListNamesUserAndShippedProfiles)
{
    ASSERT_TRUE(testsupport::writeFile(userProfiles + "/DVD PAL.ini", testsupport::readFile(shipped + "/DVD PAL.ini")));
    ASSERT_TRUE(testsupport::writeFile(userProfiles + "/Mine.ini", testsupport::readFile(shipped + "/DVD PAL.ini")));
    ASSERT_TRUE(testsupport::writeFile(userProfiles + "/__Last.ini", testsupport::readFile(shipped + "/DVD PAL.ini")));
    ASSERT_TRUE(testsupport::writeFile(userProfiles + "/notes.ini", "[MAIN]\nAppName=Other\n"));
    const auto r = run({"profile", "--list"});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(QString::fromUtf8(r.out), "DVD PAL\t(user)\n"
                                        "Mine\t(user)\n"
                                        "MPEG-1 for old players\t(shipped)\n");
    // Each listed name is one --profile takes.
    EXPECT_EQ(run({"--profile", "MPEG-1 for old players", "profile", "--out", dir.filePath("y.ini")}).exitCode, 0);

    EXPECT_EQ(run({"profile"}).exitCode, 2);
    EXPECT_EQ(run({"profile", "--list", "--out", dir.filePath("z.ini")}).exitCode, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("z.ini")));
}
