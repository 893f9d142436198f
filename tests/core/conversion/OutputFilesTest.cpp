#include "conversion/OutputFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(OutputFiles, MakeUniqueFileNameCountsUpFromOne)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.avi"));
    EXPECT_EQ(MakeUniqueFileName(clip), clip);
    ASSERT_TRUE(testsupport::writeFile(clip, "x"));
    EXPECT_EQ(MakeUniqueFileName(clip), dir.filePath(QStringLiteral("clip_001.avi")));
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("clip_001.avi")), "x"));
    EXPECT_EQ(MakeUniqueFileName(clip), dir.filePath(QStringLiteral("clip_002.avi")));
    // A directory or a dangling link occupies the name too.
    QDir(dir.path()).mkdir(QStringLiteral("clip_002.avi"));
    QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("clip_003.avi")));
    EXPECT_EQ(MakeUniqueFileName(clip), dir.filePath(QStringLiteral("clip_004.avi")));
    // Numbers beyond the width grow; a dot in a directory name is not the extension.
    const QString odd = dir.filePath(QStringLiteral("d.x/noext"));
    ASSERT_TRUE(testsupport::writeFile(odd, "x"));
    EXPECT_EQ(MakeUniqueFileName(odd), dir.filePath(QStringLiteral("d.x/noext_001")));
    EXPECT_EQ(MakeUniqueFileName(clip, QStringLiteral("-"), 5), dir.filePath(QStringLiteral("clip-00001.avi")));
}

TEST(OutputFiles, OutputNameBesideInputOrInChosenDirectory)
{
    EXPECT_EQ(OutputFileNameFor(QStringLiteral("/v/a.3gp"), QString(), QStringLiteral("avi")), QStringLiteral("/v/a.avi"));
    EXPECT_EQ(OutputFileNameFor(QStringLiteral("/v/a.b.3gp"), QStringLiteral("/out/"), QStringLiteral("mpg")),
              QStringLiteral("/out/a.b.mpg"));
    EXPECT_EQ(OutputFileNameFor(QStringLiteral("/v.d/noext"), QString(), QStringLiteral("avi")), QStringLiteral("/v.d/noext.avi"));
    EXPECT_EQ(NormalizeInputName(QStringLiteral("/v//sub/../a.3gp")), QStringLiteral("/v/a.3gp"));
}

TEST(OutputFiles, SameFileThroughLinksAndDots)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.avi"));
    ASSERT_TRUE(testsupport::writeFile(a, "x"));
    QFile::link(a, dir.filePath(QStringLiteral("link.avi")));
    QFile::link(dir.path(), dir.filePath(QStringLiteral("dirlink")));
    EXPECT_TRUE(IsSameFile(a, a));
    EXPECT_TRUE(IsSameFile(a, dir.filePath(QStringLiteral("link.avi"))));
    EXPECT_TRUE(IsSameFile(a, dir.filePath(QStringLiteral("dirlink/a.avi"))));
    EXPECT_FALSE(IsSameFile(a, dir.filePath(QStringLiteral("b.avi"))));
}

TEST(OutputFiles, DeleteFileForcedRemovesReadOnlyFiles)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("ro.avi"));
    ASSERT_TRUE(testsupport::writeFile(f, ""));
    QFile::setPermissions(f, QFile::ReadOwner);
    EXPECT_TRUE(DeleteFileForced(f));
    EXPECT_FALSE(QFile::exists(f));
    EXPECT_FALSE(DeleteFileForced(f));
}
