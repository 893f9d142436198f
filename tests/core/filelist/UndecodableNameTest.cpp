// Names whose bytes are not UTF-8 never become rows, whichever way they come in.
#include "core/filelist/UndecodableName.h"

#include "core/filelist/FileListFile.h"

#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(UndecodableName, RefusedFromFolderAndListFileButARealReplacementCharacterIsAName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("x")), "x"));
    ASSERT_TRUE(testsupport::renameToRawName(dir.filePath(QStringLiteral("x")), "bad\xff.3gp"));
    const QString good = dir.filePath(QStringLiteral("good\uFFFD.3gp"));
    ASSERT_TRUE(testsupport::writeFile(good, "x"));

    // Qt's listing leaves the raw name out; the walk still finds it.
    const QStringList found = ListFilesInTree(dir.path(), 0);
    const QString bad = dir.filePath(QStringLiteral("bad\uFFFD.3gp"));
    EXPECT_EQ(found, (QStringList{good, bad}));
    EXPECT_TRUE(IsUndecodableName(bad));
    EXPECT_FALSE(IsUndecodableName(good));

    TAnalysisTools tools;
    tools.Depth = faNone;
    TFileListModel model;
    QStringList refused;
    EXPECT_EQ(AddFiles(model, found, tools, {}, &refused), 1);
    EXPECT_EQ(refused, QStringList{bad});
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.GetNgFullFileName(0), good);

    const QString lst = dir.filePath(QStringLiteral("list.lst"));
    // A list file in UTF-8 (its mark says so) holding the raw bytes of the name.
    ASSERT_TRUE(testsupport::writeFile(lst, "\xEF\xBB\xBF" + QFile::encodeName(dir.path()) + "/bad\xff.3gp\r\n"));
    TFileListModel fromList;
    refused.clear();
    ASSERT_TRUE(LoadFileList(fromList, lst, tools, {}, &refused));
    EXPECT_EQ(fromList.rowCount(), 0);
    EXPECT_EQ(refused, QStringList{bad});
    EXPECT_TRUE(testsupport::removeRawName(dir.path(), "bad\xff.3gp"));
}
