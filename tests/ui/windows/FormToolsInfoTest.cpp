// The tools window on the offscreen platform.
#include "ui/windows/FormToolsInfo.h"

#include "core/app/AppParams.h"
#include "core/encoder/HardwareCheck.h"
#include "core/lang/AppStrings.h"
#include "core/reports/ToolsInfo.h"
#include "ui/kit/LanguageChange.h"

#include "support/RecordingMessages.h"
#include "support/TestSupport.h"
#include "support/gui/WindowParts.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using testsupport::command;
using testsupport::part;

TEST(FormToolsInfo, ShowsTheReportOnceAndSelectsAll)
{
    if (testsupport::realFFmpeg().isEmpty() || testsupport::realMediaInfoLibrary().isEmpty())
        GTEST_SKIP() << "needs FFmpeg and the MediaInfo library";
    // The window reads the tool paths from the global AppParams, so they are set before it is
    // built.
    InitAppParams(AppParams);
    AppParams.ffmpeg = testsupport::realFFmpeg();
    AppParams.MediaInfoDll = testsupport::realMediaInfoLibrary();
    QWidget main;
    TFormToolsInfo form(&main);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tools info"));
    EXPECT_EQ(part<QPushButton>(form, "btnClose")->text(), QStringLiteral("Close"));
    EXPECT_TRUE(part<QPlainTextEdit>(form, "me")->isReadOnly());

    // The hardware check runs first so that its result is already known when the report is built.
    CheckHardwareEncoders(AppParams.ffmpeg);   // known before the window reads it
    ASSERT_TRUE(form.ShowToolsReport());
    ASSERT_TRUE(form.isVisible());
    // The expected text is built from the same inputs, with CR LF turned into LF to match what the
    // text edit holds.
    const QString expected = GetToolsInfoStr(ToolsInfoLabelWidth, AppParams.ffmpeg, AppParams.MediaInfoDll, nullptr,
                                             ToolVersionsKnown(AppParams.ffmpeg, AppParams.MediaInfoDll),
                                             KnownHardwareEncoders(AppParams.ffmpeg))
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(form.Text(), expected);
    EXPECT_TRUE(form.Text().contains(QStringLiteral("      Binary type: ")));
    // A second run must leave the same text, so the report is replaced rather than appended.
    ASSERT_TRUE(form.ShowToolsReport());   // a second run replaces the text
    EXPECT_EQ(form.Text(), expected);

    form.activateWindow();
    command(form, "actSelectAll")->trigger();
    // Select All covers the whole text, so the selection is exactly as long as the report.
    EXPECT_EQ(part<QPlainTextEdit>(form, "me")->textCursor().selectedText().size(), expected.size());
    // The versions the tools give of themselves; FFmpeg's comes once it has answered.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form.Text().contains(QStringLiteral("          Version: ffmpeg version ")); }, 10000));
    // The MediaInfo library's version is already in the text by the time FFmpeg's has arrived.
    EXPECT_TRUE(form.Text().contains(QStringLiteral("          Version: MediaInfoLib - v")));
    command(form, "actEsc")->trigger();
    EXPECT_FALSE(form.isVisible());
}

TEST(FormToolsInfo, UnreadableToolShowsTheMessageAndNoWindow)
{
    // Root ignores file permissions, so the tool would stay readable and the failure could not
    // happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop root";
    QTemporaryDir dir;
    const QString tool = dir.filePath(QStringLiteral("ffmpeg"));
    ASSERT_TRUE(testsupport::writeFile(tool, "#!/bin/sh\n"));
    // Write-only for the owner: the script can be neither read nor run.
    ASSERT_TRUE(QFile::setPermissions(tool, QFileDevice::WriteOwner));
    InitAppParams(AppParams);
    AppParams.ffmpeg = tool;
    QWidget main;
    TFormToolsInfo form(&main);
    testsupport::RecordingMessages messages;
    EXPECT_FALSE(form.ShowToolsReport());
    // Exactly one message, and it is an error; the window stays hidden.
    ASSERT_EQ(messages.kinds, QList<TMessageKind>{TMessageKind::Error});
    EXPECT_FALSE(messages.shown[0].isEmpty());
    EXPECT_FALSE(form.isVisible());
}

TEST(FormToolsInfo, CaptionAndButtonFollowTheLanguage)
{
    // No tools are needed here, only the language strings.
    QWidget main;
    TFormToolsInfo form(&main);
    TAppStrings &s = AppStrings();
    s.ToolsInfo.Caption = QStringLiteral("Outils");
    s.ToolsInfo.actClose = QStringLiteral("Fermer");
    AnnounceLanguageChange();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Outils"));
    EXPECT_EQ(part<QPushButton>(form, "btnClose")->text(), QStringLiteral("Fermer"));
    // English is restored for the tests that follow in the same process.
    s.SetEN();
}
