/*
 * ClearLogs is given a work directory and a run directory and deletes the files PassLogFileNames
 * lists in them. The work directory itself goes once it holds nothing else, even when one of the
 * logs is read-only, while a foreign file keeps it. An empty work directory limits deletion to
 * pass files in the run directory. With both empty nothing is removed, not even in the current
 * directory.
 */
#include "core/conversion/WorkDirCleanup.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(WorkDirCleanup, RemovesPassFilesAndTheDirectory)
{
    QTemporaryDir root;
    const QString logDir = root.filePath(QStringLiteral("work"));
    for (const QString &name : PassLogFileNames())
        ASSERT_TRUE(testsupport::writeFile(logDir + QLatin1Char('/') + name, "log"));
    // A read-only log checks that removal does not depend on the file being writable.
    QFile::setPermissions(logDir + QStringLiteral("/ffmpeg2pass-0.log"), QFile::ReadOwner);
    ClearLogs(logDir, root.filePath(QStringLiteral("app")));
    EXPECT_FALSE(QFileInfo::exists(logDir));
}

TEST(WorkDirCleanup, ForeignFilesKeepTheDirectory)
{
    QTemporaryDir root;
    const QString logDir = root.filePath(QStringLiteral("work"));
    ASSERT_TRUE(testsupport::writeFile(logDir + QStringLiteral("/ffmpeg2pass-0.log"), "log"));
    ASSERT_TRUE(testsupport::writeFile(logDir + QStringLiteral("/mine.txt"), "keep"));
    ClearLogs(logDir, QString());
    EXPECT_FALSE(QFileInfo::exists(logDir + QStringLiteral("/ffmpeg2pass-0.log")));
    EXPECT_TRUE(QFileInfo::exists(logDir + QStringLiteral("/mine.txt")));
}

TEST(WorkDirCleanup, WithoutWorkDirOnlyPassFilesOfTheRunDirectoryGo)
{
    QTemporaryDir root;
    const QString runDir = root.filePath(QStringLiteral("app"));
    ASSERT_TRUE(testsupport::writeFile(runDir + QStringLiteral("/x264_2pass.log"), "log"));
    ASSERT_TRUE(testsupport::writeFile(runDir + QStringLiteral("/tavrin"), "program"));
    ClearLogs(QString(), runDir);
    EXPECT_FALSE(QFileInfo::exists(runDir + QStringLiteral("/x264_2pass.log")));
    EXPECT_TRUE(QFileInfo::exists(runDir + QStringLiteral("/tavrin")));
    EXPECT_TRUE(QFileInfo(runDir).isDir());

    // No directory at all: nothing is taken relative to wherever the process stands.
    const QString cwd = QDir::currentPath();
    // With the current directory at runDir, a path taken relative to it would find this log, which
    // must survive.
    QDir::setCurrent(runDir);
    ASSERT_TRUE(testsupport::writeFile(runDir + QStringLiteral("/ffmpeg2pass-0.log"), "log"));
    ClearLogs(QString(), QString());
    EXPECT_TRUE(QFileInfo::exists(runDir + QStringLiteral("/ffmpeg2pass-0.log")));
    QDir::setCurrent(cwd);
}
