#include "core/conversion/OutputFiles.h"
#include "core/conversion/OutputReservation.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

TEST(OutputReservation, ClaimsFreeNamesAndEmptyLeftoversOnly)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.avi"));
    {
        TOutputReservation first;
        ASSERT_TRUE(first.Claim(out));
        EXPECT_TRUE(QFileInfo::exists(out));
        // Held by a running row: nobody else gets it, the next free name is numbered.
        TOutputReservation second;
        EXPECT_FALSE(second.Claim(out));
        ASSERT_TRUE(second.ClaimUnique(out));
        EXPECT_EQ(second.FinalName(), dir.filePath(QStringLiteral("x_001.avi")));
        // The encoder's file: hidden, same folder and extension.
        const QString temp = first.TempName();
        EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(QLatin1Char('.')));
        EXPECT_TRUE(temp.endsWith(QLatin1String(".avi")));
        EXPECT_EQ(QFileInfo(temp).path(), dir.path());
        ASSERT_TRUE(testsupport::writeFile(temp, "whole"));
        EXPECT_TRUE(first.Commit());
        EXPECT_FALSE(QFileInfo::exists(temp));
        second.TempName();
    }
    // Committed: the content stays; released: the claim and the temporary file go.
    EXPECT_EQ(testsupport::readFile(out), QByteArray("whole"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.avi")});

    TOutputReservation r;
    EXPECT_FALSE(r.Claim(out));   // a finished file
    const QString leftover = dir.filePath(QStringLiteral("y.avi"));
    ASSERT_TRUE(testsupport::writeFile(leftover, ""));   // what a killed run leaves
    EXPECT_TRUE(r.Claim(leftover));
    QFile::link(out, dir.filePath(QStringLiteral("link.avi")));
    EXPECT_FALSE(r.Claim(dir.filePath(QStringLiteral("link.avi"))));
}

TEST(OutputReservation, OverwriteKeepsTheOldFileUntilSuccess)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.avi"));
    ASSERT_TRUE(testsupport::writeFile(out, "old"));
    {
        TOutputReservation r;
        r.Replace(out);
        ASSERT_TRUE(testsupport::writeFile(r.TempName(), "half"));
    }
    EXPECT_EQ(testsupport::readFile(out), QByteArray("old"));
    TOutputReservation r;
    r.Replace(out);
    ASSERT_TRUE(testsupport::writeFile(r.TempName(), "new"));
    EXPECT_TRUE(r.Commit());
    EXPECT_EQ(testsupport::readFile(out), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
