#include "core/app/WriteFailure.h"

#include "core/app/AppParams.h"

#include "support/RecordingMessages.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class WriteFailureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetWriteFailureReports();
        SetAppDir(tmp.path());   // portable: its config folder is the program folder
    }
    void TearDown() override
    {
        ResetWriteFailureReports();
        SetAppDir(testsupport::appDir());
    }
    QTemporaryDir tmp;
    testsupport::RecordingMessages messages;
};

TEST_F(WriteFailureTest, ReasonNamesWhatStandsInTheWay)
{
    EXPECT_EQ(WriteFailureReason(tmp.filePath("new/folder/tavrin.ini")), QString());
    EXPECT_TRUE(QDir(tmp.filePath("new/folder")).exists());   // made on the way

    // A file where the folder should be: no folder can be made (root cannot either).
    ASSERT_TRUE(testsupport::writeFile(tmp.filePath("blocker"), "x"));
    const QString why = WriteFailureReason(tmp.filePath("blocker/profiles/__Last.ini"));
    EXPECT_TRUE(why.startsWith("cannot create folder \"" + tmp.filePath("blocker/profiles") + "\""))
        << why.toStdString();
}

TEST_F(WriteFailureTest, ToldOncePerFolderWithTheReason)
{
    EXPECT_TRUE(ReportWriteFailure(tmp.filePath("tavrin.ini"), "Permission denied", "Settings are lost."));
    // The config folder's files count as one: the last session is not a second message.
    EXPECT_FALSE(ReportWriteFailure(tmp.filePath("profiles/__Last.ini"), "Permission denied"));
    EXPECT_TRUE(ReportWriteFailure("/elsewhere/audio_bitrates.txt", "Read-only file system"));
    EXPECT_FALSE(ReportWriteFailure("/elsewhere/other.txt", "Read-only file system"));
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0],
              "Cannot write \"" + tmp.filePath("tavrin.ini") + "\": Permission denied.\n\nSettings are lost.");
    EXPECT_EQ(messages.shown[1], "Cannot write \"/elsewhere/audio_bitrates.txt\": Read-only file system.");
}

}   // namespace
