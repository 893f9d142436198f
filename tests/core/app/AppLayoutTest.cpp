/*
 * Checks how the program folder decides between an installed layout (data under a sibling
 * share/tavrin, settings and state per user) and a portable one (everything beside the binary),
 * both through AppLayout/AppLayoutFor and through the paths InitAppParams fills in. The fixture
 * points XDG_CONFIG_HOME and XDG_STATE_HOME into a temporary root, so per-user paths can be
 * compared exactly. TearDown restores both variables and the application folder. SetAppDir must
 * come before AppLayout() or InitAppParams, which read the folder it set.
 */
#include "core/app/AppLayout.h"

#include "core/app/AppParams.h"

#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// A prefix with bin/ and share/tavrin/, or a program folder with its data beside it.
struct LayoutFixture : ::testing::Test {
    // Holds the fake prefix, the portable folders and the XDG targets, all removed with the
    // fixture.
    QTemporaryDir root;
    // Captured at construction, before SetUp overwrites them, so TearDown can put back the
    // caller's values.
    QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME"), oldState = qgetenv("XDG_STATE_HOME");

    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", root.filePath("cfg").toUtf8());
        qputenv("XDG_STATE_HOME", root.filePath("state").toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", oldConfig);
        qputenv("XDG_STATE_HOME", oldState);
        // Later tests expect the layout of the test binary's own folder, not the last temporary
        // one set here.
        SetAppDir(testsupport::appDir());
    }
    // Returns the absolute path so a test can pass it straight to SetAppDir or AppLayoutFor;
    // EXPECT keeps the test going on failure.
    QString mkdir(const QString &rel)
    {
        EXPECT_TRUE(QDir(root.path()).mkpath(rel));
        return root.filePath(rel);
    }
};

TEST_F(LayoutFixture, InstalledProgramReadsSharedDataAndWritesPerUser)
{
    const QString bin = mkdir("usr/bin");
    // A share/tavrin folder next to bin/ is what makes the layout count as installed; lang/ inside
    // it is what LangDir resolves to below.
    mkdir("usr/share/tavrin/lang");
    SetAppDir(bin);
    const TAppLayout layout = AppLayout();
    EXPECT_TRUE(layout.Installed);
    EXPECT_EQ(layout.DataDir, root.filePath("usr/share/tavrin"));
    EXPECT_EQ(layout.DocDir, root.filePath("usr/share/doc/tavrin"));
    EXPECT_EQ(layout.ConfigDir, root.filePath("cfg/tavrin"));
    EXPECT_EQ(layout.StateDir, root.filePath("state/tavrin"));
    // Installed builds open file dialogs in the home folder rather than beside the binary.
    EXPECT_EQ(layout.DialogDir, QDir::homePath());

    TAppParams p;
    InitAppParams(p);
    EXPECT_EQ(p.LangDir, root.filePath("usr/share/tavrin/lang"));
    EXPECT_EQ(p.ResolutionTxt, root.filePath("usr/share/tavrin/data/resolutions.txt"));
    EXPECT_EQ(p.ShippedProfilesDir, root.filePath("usr/share/tavrin/profiles"));
    EXPECT_EQ(p.IniName, root.filePath("cfg/tavrin/tavrin.ini"));
    EXPECT_EQ(p.ProfilesDir, root.filePath("cfg/tavrin/profiles"));
    EXPECT_EQ(p.LastProfileFile, root.filePath("cfg/tavrin/profiles/__Last.ini"));
    EXPECT_EQ(p.AudioBitratesTxt, root.filePath("state/tavrin/audio_bitrates.txt"));
    // Tools stay beside the binary even when data comes from share/.
    EXPECT_EQ(p.ToolsDir, bin + "/tools");
}

TEST_F(LayoutFixture, DataBesideTheBinaryKeepsEverythingThere)
{
    // Even with an installed tree around it, a folder holding its own data stays portable.
    mkdir("usr/share/tavrin/lang");
    const QString bin = mkdir("usr/bin");
    // The folder is cleared on each pass, so only one of lang, data or profiles exists at a time;
    // any one of them is enough to keep the layout portable.
    for (const char *sub : {"lang", "data", "profiles"}) {
        QDir(bin).removeRecursively();
        mkdir(QStringLiteral("usr/bin/") + QLatin1String(sub));
        // AppLayoutFor takes the folder directly, so no SetAppDir or restore is needed for these
        // checks.
        const TAppLayout layout = AppLayoutFor(bin);
        EXPECT_FALSE(layout.Installed) << sub;
        EXPECT_EQ(layout.ConfigDir, bin);
        EXPECT_EQ(layout.DataDir, bin);
        EXPECT_EQ(layout.StateDir, bin);
        EXPECT_EQ(layout.DocDir, bin + "/doc");
    }
    // A bare folder (nothing found anywhere) behaves as it always did.
    const QString bare = mkdir("bare");
    SetAppDir(bare);
    TAppParams p;
    InitAppParams(p);
    EXPECT_EQ(p.IniName, bare + "/tavrin.ini");
    EXPECT_EQ(p.ProfilesDir, bare + "/profiles");
    // Nothing ships profiles in a bare folder, so the path is empty rather than a guessed
    // location.
    EXPECT_EQ(p.ShippedProfilesDir, QString());
    EXPECT_EQ(p.AudioBitratesTxt, bare + "/data/audio_bitrates.txt");
}

TEST_F(LayoutFixture, MissingXdgVariablesFallBackBelowHome)
{
    mkdir("usr/share/tavrin");
    // An empty value and a relative one are both rejected; each falls back to its default below
    // the home folder.
    qputenv("XDG_CONFIG_HOME", "");
    qputenv("XDG_STATE_HOME", "relative/ignored");
    const TAppLayout layout = AppLayoutFor(mkdir("usr/bin"));
    EXPECT_EQ(layout.ConfigDir, QDir::homePath() + "/.config/tavrin");
    EXPECT_EQ(layout.StateDir, QDir::homePath() + "/.local/state/tavrin");
}

}   // namespace
