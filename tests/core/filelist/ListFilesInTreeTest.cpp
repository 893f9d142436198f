// The folder walk behind add-folder and dropped folders.
#include "core/filelist/FileIntake.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// The walk stays in the tree: a link to "/" or back up the tree is not entered, and what is not
// a regular file is left out and counted, for the notice.
TEST(ListFilesInTree, StaysInTheTreeAndCountsWhatIsNotARegularFile)
{
    QTemporaryDir tmp;
    const QString top = tmp.path();
    ASSERT_TRUE(testsupport::writeFile(top + "/a.3gp", "x"));
    ASSERT_TRUE(testsupport::writeFile(top + "/sub/b.3gp", "x"));
    ASSERT_TRUE(QFile::link("/", top + "/root"));                                         // 1
    ASSERT_TRUE(QFile::link(top, top + "/sub/loop"));                                     // 2
    ASSERT_TRUE(QFile::link(top + "/gone.3gp", top + "/dangling.3gp"));                   // 3
    ASSERT_EQ(::mkfifo(QFile::encodeName(top + "/sub/pipe.3gp").constData(), 0600), 0);   // 4
    ASSERT_TRUE(QFile::link(top + "/a.3gp", top + "/sub/alias.3gp"));                     // a file: listed
    int skipped = 0;
    const QStringList files = ListFilesInTree(top, FolderScanDepth, {}, &skipped);
    EXPECT_EQ(files, (QStringList{top + "/a.3gp", top + "/sub/alias.3gp", top + "/sub/b.3gp"}));
    EXPECT_EQ(skipped, 4);
    EXPECT_EQ(SkippedItemsText(skipped), QStringLiteral("Items skipped (not regular files): 4"));
    EXPECT_EQ(SkippedItemsText(0), QString());

    // A folder given by a link is walked; only the links inside it are not.
    ASSERT_TRUE(QFile::link(top + "/sub", top + "/given"));
    skipped = 0;
    EXPECT_EQ(ListFilesInTree(top + "/given", FolderScanDepth, {}, &skipped),
              (QStringList{top + "/given/alias.3gp", top + "/given/b.3gp"}));
    EXPECT_EQ(skipped, 2);
}
