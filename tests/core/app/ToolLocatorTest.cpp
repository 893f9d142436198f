/*
 * Tests how FFmpeg and the MediaInfo library are located. The search tries a copy under the
 * program's tools folder, then a store found by version files under the program folder's parent
 * (its _common folder first, then the parent's own tree), then the system copy. It also covers
 * paths taken from the settings. The ToolLocation fixture builds <tmp>/apps/Prog and points the
 * program at it. It saves PATH, the working directory and XDG_CACHE_HOME so tests may change them
 * and TearDown puts them back. The remembered store search lives in that cache, which is moved
 * into the temporary folder.
 */
#include "core/app/ToolLocator.h"

#include "core/app/IniDocument.h"

#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// A program directory <tmp>/apps/Prog with the shared store at <tmp>/apps/_common.
class ToolLocation : public ::testing::Test
{
protected:
    // InitAppParams runs after SetAppDir, so the defaults it fills (such as ToolsDir, later
    // expected as m_app/tools) come from this program folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_parent = m_tmp.path() + QStringLiteral("/apps");
        m_app = m_parent + QStringLiteral("/Prog");
        ASSERT_TRUE(QDir().mkpath(m_app));
        SetAppDir(m_app);
        InitAppParams(m_params);
        m_oldPath = qgetenv("PATH");
        m_oldCwd = QDir::currentPath();
        // The remembered search is this test's alone: test programs running beside it keep
        // theirs in the shared test cache and would write over its line.
        m_oldCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_tmp.path() + QStringLiteral("/cache")));
    }
    // Restores what tests may change; the temporary folder itself goes away with m_tmp after
    // TearDown.
    void TearDown() override
    {
        qputenv("XDG_CACHE_HOME", m_oldCache);
        qputenv("PATH", m_oldPath);
        QDir::setCurrent(m_oldCwd);
    }

    void touch(const QString &path) { ASSERT_TRUE(testsupport::writeFile(path, "tool")); }
    // The version file holds a [MAIN] section with the tool name, bit width and version, the
    // values the store search compares.
    void versionFile(const QString &path, const QByteArray &tool, const QByteArray &bits, const QByteArray &ver)
    {
        ASSERT_TRUE(testsupport::writeFile(path, "[MAIN]\ntool=" + tool + "\nbits=" + bits + "\nver=" + ver + "\n"));
    }
    // A matching FFmpeg store entry in dir (relative to the parent), with or without the tool.
    void ffmpegEntry(const QString &dir, bool withTool = true)
    {
        // The tests finding these entries show this version string is the one find() asks for, so
        // only the entry's location decides whether it is found.
        versionFile(m_parent + u'/' + dir + QStringLiteral("/ffmpeg.ver"), "FFmpeg", "64", "N-83267-g227d602");
        if (withTool)
            touch(m_parent + u'/' + dir + u'/' + FFmpegExeName());
    }
    // Asks for 64-bit FFmpeg at the store version, starting from the program folder; an empty
    // result means no match.
    QString find() const
    {
        return FindToolByVersionFile(m_app, QStringLiteral("ffmpeg"), QStringLiteral("64"),
                                     QLatin1String(FFmpegStoreVersion));
    }
    // Nothing on PATH, so only the rules under test can find FFmpeg.
    void hideSystemFFmpeg() { qputenv("PATH", m_tmp.path().toLocal8Bit() + "/empty-path"); }

    // m_parent is <tmp>/apps and m_app is <tmp>/apps/Prog; m_old* hold the values TearDown
    // restores.
    QTemporaryDir m_tmp;
    QString m_parent, m_app;
    TAppParams m_params;
    QByteArray m_oldPath, m_oldCache;
    QString m_oldCwd;
};

TEST_F(ToolLocation, ToolsDirectoryCopyIsFoundAsFullPath)
{
    // The tools copies sit in tools/FFmpeg64 and tools/MediaInfo64 under the program folder. With
    // the settings values cleared, each getter returns the full path and also stores it back into
    // m_params.
    const QString exe = m_app + QStringLiteral("/tools/FFmpeg64/") + FFmpegExeName();
    touch(exe);
    const QString dll = m_app + QStringLiteral("/tools/MediaInfo64/") + MediaInfoLibName();
    touch(dll);
    m_params.ffmpeg.clear();
    m_params.MediaInfoDll.clear();
    EXPECT_EQ(GetFFmpegExe(m_params), exe);
    EXPECT_EQ(m_params.ffmpeg, exe);
    EXPECT_EQ(GetMediaInfoDll(m_params), dll);
    EXPECT_EQ(m_params.MediaInfoDll, dll);
}

TEST_F(ToolLocation, StoreValuesMatchInAnyLetterCase)
{
    // Tool name and version are written in lower case while the searches ask in other cases, so
    // matching ignores letter case.
    versionFile(m_parent + QStringLiteral("/_common/FFmpeg64/ffmpeg.ver"), "ffmpeg", "64", "n-83267-g227d602");
    touch(m_parent + QStringLiteral("/_common/FFmpeg64/") + FFmpegExeName());
    versionFile(m_parent + QStringLiteral("/_common/MI/MediaInfo.ver"), "mediainfo", "64", "0.7.94.0");
    touch(m_parent + QStringLiteral("/_common/MI/") + MediaInfoLibName());

    EXPECT_EQ(find(), m_parent + QStringLiteral("/_common/FFmpeg64/") + FFmpegExeName());
    EXPECT_EQ(
        FindToolByVersionFile(m_app, QStringLiteral("MEDIAINFO"), QStringLiteral("64"), QStringLiteral("0.7.94.0")),
        m_parent + QStringLiteral("/_common/MI/") + MediaInfoLibName());
    // With PATH emptied, GetFFmpegExe falls through to the store copy.
    hideSystemFFmpeg();
    EXPECT_EQ(GetFFmpegExe(m_params), m_parent + QStringLiteral("/_common/FFmpeg64/") + FFmpegExeName());
    // No x264 entry exists, so that search yields nothing.
    EXPECT_TRUE(
        FindToolByVersionFile(m_app, QStringLiteral("x264"), QStringLiteral("64"), QStringLiteral("1")).isEmpty());
}

TEST_F(ToolLocation, MismatchingOrBrokenVersionFilesAreSkipped)
{
    // Four near misses: wrong bits, wrong version, wrong tool name, and right values under a
    // section other than MAIN. Each has the tool beside it, so only its version file rejects it.
    versionFile(m_parent + QStringLiteral("/_common/a/ffmpeg.ver"), "FFMPEG", "32", "N-83267-g227d602");
    touch(m_parent + QStringLiteral("/_common/a/") + FFmpegExeName());
    versionFile(m_parent + QStringLiteral("/_common/b/ffmpeg.ver"), "FFMPEG", "64", "N-1");
    touch(m_parent + QStringLiteral("/_common/b/") + FFmpegExeName());
    versionFile(m_parent + QStringLiteral("/_common/c/ffmpeg.ver"), "MEDIAINFO", "64", "N-83267-g227d602");
    touch(m_parent + QStringLiteral("/_common/c/") + FFmpegExeName());
    ASSERT_TRUE(testsupport::writeFile(m_parent + QStringLiteral("/_common/d/ffmpeg.ver"),
                                       "[OTHER]\ntool=FFMPEG\nbits=64\nver=N-83267-g227d602\n"));
    touch(m_parent + QStringLiteral("/_common/d/") + FFmpegExeName());
    EXPECT_TRUE(find().isEmpty());
    // A matching entry added afterwards is found, so the misses did not end the search.
    ffmpegEntry(QStringLiteral("_common/e"));
    EXPECT_EQ(find(), m_parent + QStringLiteral("/_common/e/") + FFmpegExeName());
}

TEST_F(ToolLocation, FirstMatchEndsTheTreeEvenWithoutItsTool)
{
    // A sorts before B and has a matching version file but no tool; the search stops at A instead
    // of going on to B.
    ffmpegEntry(QStringLiteral("_common/A"), false);
    ffmpegEntry(QStringLiteral("_common/B"));
    // The parent's own tree holds _common again, visited first in sorted order.
    EXPECT_TRUE(find().isEmpty());
}

TEST_F(ToolLocation, ParentTreeIsSearchedAfterCommon)
{
    // An empty _common does not end the search; the match under shared, outside _common, is then
    // found by walking the parent's tree.
    ASSERT_TRUE(QDir().mkpath(m_parent + QStringLiteral("/_common/empty")));
    ffmpegEntry(QStringLiteral("shared/ff"));
    EXPECT_EQ(find(), m_parent + QStringLiteral("/shared/ff/") + FFmpegExeName());
}

TEST_F(ToolLocation, PathsAreVisitedInCaseInsensitiveOrder)
{
    // B is made first, yet a is found, so the visiting order ignores letter case rather than
    // following creation or byte order.
    ffmpegEntry(QStringLiteral("_common/B"));
    ffmpegEntry(QStringLiteral("_common/a"));
    EXPECT_EQ(find(), m_parent + QStringLiteral("/_common/a/") + FFmpegExeName());
}

TEST_F(ToolLocation, SearchGoesThreeLevelsDeep)
{
    // Four levels below _common is too deep, and x/2/3/4 four levels below the parent is skipped
    // as well; three levels below _common is found.
    ffmpegEntry(QStringLiteral("_common/1/2/3/4"));
    EXPECT_TRUE(find().isEmpty());
    ffmpegEntry(QStringLiteral("x/2/3/4"));   // four levels below the parent
    EXPECT_TRUE(find().isEmpty());
    ffmpegEntry(QStringLiteral("_common/1/2/3"));
    EXPECT_EQ(find(), m_parent + QStringLiteral("/_common/1/2/3/") + FFmpegExeName());
}

TEST_F(ToolLocation, LinkedDirectoriesAreSearchedHiddenOnesNot)
{
    // Folders whose names start with a dot are skipped, under _common and under the parent alike,
    // so nothing is found.
    ffmpegEntry(QStringLiteral("_common/.hidden"));
    ffmpegEntry(QStringLiteral(".cache/store"));
    EXPECT_EQ(find(), QString());
    ffmpegEntry(QStringLiteral("elsewhere/x/y/z"));   // four levels below the parent: too deep
    // Through the link, elsewhere/x/y/z becomes _common/link/y/z, three levels below _common, so
    // the link is followed and the result keeps the link's path.
    ASSERT_TRUE(QFile::link(m_parent + QStringLiteral("/elsewhere/x"), m_parent + QStringLiteral("/_common/link")));
    EXPECT_EQ(find(), m_parent + QStringLiteral("/_common/link/y/z/") + FFmpegExeName());
}

// A start after the first lists no folder: the answer, a tool or none, is remembered with the
// folders it was found under, and looked for again when they change.
TEST_F(ToolLocation, TheStoreSearchIsRemembered)
{
    // PATH is emptied so only the store can answer; thirty folders two levels deep make the first
    // search list many folders.
    hideSystemFFmpeg();
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(QDir().mkpath(m_parent + QStringLiteral("/other%1/a/b").arg(i)));
    // Each start builds fresh params as a program start would. It returns what was found and how
    // many folders were listed meanwhile, read from StoreFoldersListed before and after.
    const auto start = [this] {
        TAppParams params;
        InitAppParams(params);
        const int listed = StoreFoldersListed();
        const QString ffmpeg = GetFFmpegExe(params);
        return std::pair{ffmpeg, StoreFoldersListed() - listed};
    };
    const auto [none, firstListed] = start();
    EXPECT_EQ(none, QString());
    EXPECT_GT(firstListed, 60);   // the parent, its 31 folders and their 30 below
    // A second start with nothing changed lists no folder and still answers that no tool was
    // found.
    EXPECT_EQ(start(), std::pair(QString(), 0));

    ffmpegEntry(QStringLiteral("_common/FFmpeg64"));   // a store put beside the program
    const QString tool = m_parent + QStringLiteral("/_common/FFmpeg64/") + FFmpegExeName();
    // The new store changes the folders, so this start searches again and finds it; the start
    // after that lists nothing and returns the remembered tool.
    const auto [found, listed] = start();
    EXPECT_EQ(found, tool);
    EXPECT_GT(listed, 0);
    EXPECT_EQ(start(), std::pair(tool, 0));

    ASSERT_TRUE(QFile::remove(tool));   // a remembered tool that is gone is looked for again
    const auto [gone, listedAgain] = start();
    EXPECT_EQ(gone, QString());
    EXPECT_GT(listedAgain, 0);
}

TEST(ToolStore, ParentDirectory)
{
    // A trailing slash is ignored, so both spellings give the same parent.
    EXPECT_EQ(ToolStoreParentDir(QStringLiteral("/opt/apps/Prog")), QStringLiteral("/opt/apps"));
    EXPECT_EQ(ToolStoreParentDir(QStringLiteral("/opt/apps/Prog/")), QStringLiteral("/opt/apps"));
    // Directly below the root: the store is "/_common".
    EXPECT_EQ(ToolStoreParentDir(QStringLiteral("/Prog")) + QStringLiteral("/_common"), QStringLiteral("/_common"));
    // A name without a separator has no parent part and comes back unchanged.
    EXPECT_EQ(ToolStoreParentDir(QStringLiteral("Prog")), QStringLiteral("Prog"));
}

TEST_F(ToolLocation, NothingFoundFallsBackToTheSystemCopy)
{
    // With nothing in the tools folder or the store, the getters return the system copies.
    EXPECT_EQ(GetFFmpegExe(m_params), SystemFFmpegExe());
    EXPECT_EQ(GetMediaInfoDll(m_params), SystemMediaInfoDll());
    hideSystemFFmpeg();
    // A settings value naming a missing file, with PATH emptied, leaves no tool: both the result
    // and the stored value are cleared.
    m_params.ffmpeg = QStringLiteral("/no/such/ffmpeg");
    EXPECT_EQ(GetFFmpegExe(m_params), QString());
    EXPECT_EQ(m_params.ffmpeg, QString());
}

TEST_F(ToolLocation, RelativeValueIsTakenFromTheWorkingDirectory)
{
    // A relative value is resolved against the current working directory and returned as a full
    // path.
    QDir::setCurrent(m_tmp.path());
    touch(m_tmp.path() + QStringLiteral("/bin/myffmpeg"));
    m_params.ffmpeg = QStringLiteral("bin/myffmpeg");
    EXPECT_EQ(GetFFmpegExe(m_params), m_tmp.path() + QStringLiteral("/bin/myffmpeg"));
}

TEST_F(ToolLocation, SettingsFFmpegNamingMissingFileTriesWorkingDirectoryFirst)
{
    // The settings name a missing ffmpeg. A copy in the working directory wins over the tools
    // copy; after moving to a folder without one, the tools copy is used.
    hideSystemFFmpeg();
    const QString inTools = m_app + QStringLiteral("/tools/FFmpeg64/") + FFmpegExeName();
    touch(inTools);
    const QString work = m_tmp.path() + QStringLiteral("/work");
    touch(work + u'/' + FFmpegExeName());
    QDir::setCurrent(work);
    const IniDocument settings = IniDocument::fromText(QStringLiteral("[MAIN]\nffmpeg=/no/such/ffmpeg\n"));
    ApplyToolSettings(m_params, settings);
    EXPECT_EQ(m_params.ffmpeg, work + u'/' + FFmpegExeName());

    QDir::setCurrent(m_tmp.path());
    ApplyToolSettings(m_params, IniDocument::fromText(QStringLiteral("[MAIN]\nffmpeg=/no/such/ffmpeg\n")));
    EXPECT_EQ(m_params.ffmpeg, inTools);
}

TEST_F(ToolLocation, SettingsToolsDirAppliesToFFmpegOnlyAndMissingDirIsIgnored)
{
    hideSystemFFmpeg();
    // A second tools folder holds both tools; the settings give missing paths for both and a
    // ToolsDir with a trailing slash.
    const QString other = m_tmp.path() + QStringLiteral("/othertools");
    touch(other + QStringLiteral("/FFmpeg64/") + FFmpegExeName());
    touch(other + QStringLiteral("/MediaInfo64/") + MediaInfoLibName());
    const QString ownDll = m_app + QStringLiteral("/tools/MediaInfo64/") + MediaInfoLibName();
    touch(ownDll);

    TAppParams params = m_params;
    ApplyToolSettings(
        params, IniDocument::fromText(
                    QStringLiteral("[MAIN]\nMediaInfoDll=/missing.so\nToolsDir=%1/\nffmpeg=/missing\n").arg(other)));
    // ToolsDir is stored without its trailing slash, and the missing ffmpeg is then found inside
    // it.
    EXPECT_EQ(params.ToolsDir, other);
    EXPECT_EQ(params.ffmpeg, other + QStringLiteral("/FFmpeg64/") + FFmpegExeName());
    EXPECT_EQ(params.MediaInfoDll, ownDll);   // looked for before ToolsDir changed

    params = m_params;
    // A ToolsDir that does not exist is ignored and the default under the program folder stays.
    ApplyToolSettings(params, IniDocument::fromText(QStringLiteral("[MAIN]\nToolsDir=/no/such/dir\n")));
    EXPECT_EQ(params.ToolsDir, m_app + QStringLiteral("/tools"));

    // Keys that are absent keep the current values.
    params = m_params;
    // Sets ffmpeg by hand so the empty document below can show it survives unchanged.
    params.ffmpeg = other + QStringLiteral("/FFmpeg64/") + FFmpegExeName();
    ApplyToolSettings(params, IniDocument());
    EXPECT_EQ(params.ffmpeg, other + QStringLiteral("/FFmpeg64/") + FFmpegExeName());
    EXPECT_EQ(params.MediaInfoDll, ownDll);
}

}   // namespace
