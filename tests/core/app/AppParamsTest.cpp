/*
 * Checks the application-parameter helpers. InitAppParams builds every tool, data, language and
 * profile path from the directory given to SetAppDir, and clears the per-user fields.
 * FormatMessageText expands escapes and fills at most two placeholders. Temporary work directory
 * names are built from a base path and a millisecond timestamp. CheckIniFile decides from the MAIN
 * section's Left key, and the missing-FFmpeg message goes to whichever message front end is
 * installed. SetAppDir sets the state that AppDir and InitAppParams read, so it must run before
 * InitAppParams.
 */
#include "core/app/AppParams.h"

#include "core/app/AppText.h"

#include "support/RecordingMessages.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(AppParams, DefaultsAreBuiltFromAppDir)
{
    // A trailing "/." and a trailing slash both normalize away, so the paths below join onto the
    // directory with a single slash.
    SetAppDir(QStringLiteral("/opt/tavrin/."));
    EXPECT_EQ(AppDir(), QStringLiteral("/opt/tavrin"));
    SetAppDir(QStringLiteral("/opt/tavrin/"));
    EXPECT_EQ(AppDir(), QStringLiteral("/opt/tavrin"));

    // The language and font are pre-filled so that the checks below show InitAppParams clears them
    // instead of keeping old values.
    TAppParams p;
    p.LanguageIni = QStringLiteral("left over");
    p.MonospaceFont = {QStringLiteral("Consolas"), 10};
    InitAppParams(p);
    EXPECT_EQ(p.ToolsDir, QStringLiteral("/opt/tavrin/tools"));
    // The executable and library names come from platform helpers, so only the directory part is
    // fixed here.
    EXPECT_EQ(p.ffmpeg, QStringLiteral("/opt/tavrin/tools/FFmpeg64/") + FFmpegExeName());
    EXPECT_EQ(p.MediaInfoDll, QStringLiteral("/opt/tavrin/tools/MediaInfo64/") + MediaInfoLibName());
    EXPECT_EQ(p.IniName, QStringLiteral("/opt/tavrin/tavrin.ini"));
    EXPECT_EQ(p.ResolutionTxt, QStringLiteral("/opt/tavrin/data/resolutions.txt"));
    EXPECT_EQ(p.FourccTagsFile, QStringLiteral("/opt/tavrin/data/fourcc_video_tags.txt"));
    EXPECT_EQ(p.AudioBitratesTxt, QStringLiteral("/opt/tavrin/data/audio_bitrates.txt"));
    EXPECT_EQ(p.LangDir, QStringLiteral("/opt/tavrin/lang"));
    EXPECT_EQ(p.LastProfileFile, QStringLiteral("/opt/tavrin/profiles/__Last.ini"));
    EXPECT_EQ(p.LanguageIni, QString());
    EXPECT_EQ(p.MonospaceFont.Name, QString());
    EXPECT_EQ(p.MonospaceFont.Size, 0);
    EXPECT_EQ(p.ColorOK, 0xFF0000u);   // blue lives in the third byte
    EXPECT_EQ(p.ColorError, 0x0000FFu);
}

TEST(FormatMessageText, ExpandsEscapesAndTwoPlaceholders)
{
    struct Case {
        QString text, a1, a2, expected;
    };
    // Escapes become CR LF and tab. Each %s takes the next of the two arguments, and a third %s
    // stays literal. An empty argument inserts nothing, and the last case shows that escapes
    // inside an argument are not expanded either.
    const Case cases[] = {
        {QStringLiteral("a\\nb\\tc"), {}, {}, QStringLiteral("a\r\nb\tc")},
        {QStringLiteral("%s and %s"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("x and y")},
        {QStringLiteral("only %s"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("only x")},
        {QStringLiteral("%s-%s-%s"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("x-y-%s")},
        {QStringLiteral("[%s]"), QString(), QString(), QStringLiteral("[]")},
        {QStringLiteral("none"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("none")},
        // An argument is inserted as it is, never searched for placeholders.
        {QStringLiteral("%s / %s"), QStringLiteral("100%s.avi"), QStringLiteral("y"), QStringLiteral("100%s.avi / y")},
        {QStringLiteral("%s"), QStringLiteral("a\\nb"), {}, QStringLiteral("a\\nb")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatMessageText(c.text, c.a1, c.a2), c.expected) << c.text.toStdString();
}

TEST(TempWorkDir, NameFormat)
{
    // The milliseconds are written as three digits, so 62 becomes .062, and two names one
    // millisecond apart differ, as the last check shows.
    const QDateTime t(QDate(2016, 3, 7), QTime(9, 5, 41, 62));
    EXPECT_EQ(TempWorkDirName(QStringLiteral("/var/tmp/"), t),
              QStringLiteral("/var/tmp/Morvel_Tavrin_2016-03-07@09_05_41.062"));
    // A base that already ends in a slash gets none added, and an empty base gives a name directly
    // under /tmp.
    EXPECT_EQ(TempWorkDirName(QString(), t), QStringLiteral("/tmp/Morvel_Tavrin_2016-03-07@09_05_41.062"));
    EXPECT_EQ(TempWorkDirName(QStringLiteral("/t"), t), TempWorkDirName(QStringLiteral("/t"), t));
    EXPECT_NE(TempWorkDirName(QStringLiteral("/t"), t), TempWorkDirName(QStringLiteral("/t"), t.addMSecs(1)));

    // NewTempWorkDirName takes the system temp path and the current time. It only builds a name;
    // the directory is not created.
    const QString fresh = NewTempWorkDirName();
    EXPECT_TRUE(fresh.startsWith(QDir::tempPath() + QStringLiteral("/Morvel_Tavrin_"))) << fresh.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

TEST(CheckIniFile, LeftDecidesWhetherTheSystemLanguageIsUsed)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("tavrin.ini"));
    // A missing file counts as a first start, so the result is true.
    EXPECT_TRUE(CheckIniFile(ini));   // first start
    struct Case {
        const char *content;
        bool expected;
    };
    // Only a Left that parses to zero gives false, and section and key match in any case, hex 0x0
    // included. A nonzero, negative, unparseable or absent Left gives true, and so does an empty
    // file.
    const Case cases[] = {
        {"[MAIN]\nLeft=0\n", false},
        {"[main]\nleft=0x0\n", false},
        {"[MAIN]\nLeft=120\n", true},
        {"[MAIN]\nLeft=-5\n", true},
        {"[MAIN]\nLeft=abc\n", true},
        {"[MAIN]\nTop=0\n", true},
        {"", true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(testsupport::writeFile(ini, c.content));
        EXPECT_EQ(CheckIniFile(ini), c.expected) << c.content;
    }
}

TEST(UserMessages, FFmpegNotExistsGoesToTheInstalledFrontEnd)
{
    // While messages exists, each text shown through the message front end is recorded in
    // messages.shown.
    testsupport::RecordingMessages messages;
    // ShowFFmpegNotExists fills both placeholders itself and expands the escape, as
    // FormatMessageText does.
    ShowFFmpegNotExists(QStringLiteral("Missing!\\n(%s) %s from tavrin.example.org."));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Missing!\r\n(Tavrin.zip) Tavrin from tavrin.example.org.")});
}

}   // namespace
