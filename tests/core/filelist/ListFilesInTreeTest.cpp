// The folder walk behind add-folder and dropped folders.
#include "core/filelist/FileIntake.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(ListFilesInTree, BreadthFirstSortedAndDepthLimited)
{
    QTemporaryDir tmp;
    QString path = tmp.path();
    // 25 levels below the root, one file at each level.
    for (int level = 0; level <= 25; ++level) {
        ASSERT_TRUE(testsupport::writeFile(path + QString("/f%1.3gp").arg(level), "x"));
        path += "/d";
    }
    testsupport::writeFile(tmp.path() + "/B/b.avi", "x");
    testsupport::writeFile(tmp.path() + "/a/a.avi", "x");
    const QStringList files = ListFilesInTree(tmp.path(), FolderScanDepth);
    // The root and 20 levels below it.
    EXPECT_EQ(files.filter(".3gp").size(), 21);
    EXPECT_TRUE(files.contains(tmp.path() + "/d/d/f2.3gp"));
    EXPECT_EQ(files.first(), tmp.path() + "/f0.3gp");
    EXPECT_LT(files.indexOf(tmp.path() + "/a/a.avi"), files.indexOf(tmp.path() + "/B/b.avi"));
    EXPECT_EQ(ListFilesInTree(tmp.path(), 0).size(), 1);
    EXPECT_EQ(ListFilesInTree(tmp.path() + "/", 1).size(), 4);
}

TEST(ListFilesInTree, SymbolicLinkLoopsEnd)
{
    QTemporaryDir tmp;
    testsupport::writeFile(tmp.path() + "/x/clip.3gp", "x");
    // Two links back to the top at every level would give 2^20 directories without a guard.
    QFile::link(tmp.path(), tmp.path() + "/x/up1");
    QFile::link(tmp.path(), tmp.path() + "/x/up2");
    QFile::link(tmp.path() + "/x", tmp.path() + "/x/self");
    const QStringList files = ListFilesInTree(tmp.path(), FolderScanDepth);
    EXPECT_EQ(files, QStringList{tmp.path() + "/x/clip.3gp"});
}

TEST(ListFilesInTree, MissingRootAndCallbackStop)
{
    EXPECT_TRUE(ListFilesInTree("/nonexistent/tavrin", 20).isEmpty());
    QTemporaryDir tmp;
    for (int i = 0; i < 40; ++i)
        QDir(tmp.path()).mkpath(QString("d%1/e").arg(i));
    int calls = 0;
    ListFilesInTree(tmp.path(), 20, [&] { return ++calls < 5; });
    EXPECT_EQ(calls, 5);
}

TEST(ListFilesInTree, UnreadableFolderIsSkipped)
{
    QTemporaryDir tmp;
    testsupport::writeFile(tmp.path() + "/open/a.3gp", "x");
    testsupport::writeFile(tmp.path() + "/closed/b.3gp", "x");
    QFile::setPermissions(tmp.path() + "/closed", QFileDevice::Permissions());
    const QStringList files = ListFilesInTree(tmp.path(), FolderScanDepth);
    QFile::setPermissions(tmp.path() + "/closed",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(files.contains(tmp.path() + "/open/a.3gp"));
}
