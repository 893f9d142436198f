// Run options made in one place for the window and tavrin-cli: the settings file's list
// indexes, the program options, the "If output file exists" names and the job limit.
#include "core/conversion/RunOptions.h"

#include "core/app/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each case puts two list indexes into a settings record. Indexes the lists hold pass through,
// while 3, -1, -7 and 1000 come back as oeRename or acDoNothing, the entries these expectations
// treat as each list's first. An after-conversion index of 2 is in range and gives acCloseWindows.
TEST(RunOptions, AnIndexTheListDoesNotHaveSelectsItsFirstEntry)
{
    struct Case {
        int outputExists, afterConversion;
        int wantExists, wantAfter;
    };
    const Case cases[] = {
        {oeSkip, acCloseWindows, oeSkip, acCloseWindows},
        {oeOverwrite, acCloseApplication, oeOverwrite, acCloseApplication},
        {3, 3, oeRename, acDoNothing},
        {-1, -7, oeRename, acDoNothing},
        {1000, 2, oeRename, acCloseWindows},
    };
    for (const Case &c : cases) {
        TMainSettings s;
        s.OutputExists = c.outputExists;
        s.AfterConversion = c.afterConversion;
        // OutIn and OutDir are not list indexes and are expected to pass through unchanged.
        s.OutIn = false;
        s.OutDir = QStringLiteral("/out");
        const TOutputOptions o = OutputOptionsFrom(s);
        EXPECT_EQ(o.OutputExists, c.wantExists) << c.outputExists;
        EXPECT_EQ(o.AfterConversion, c.wantAfter) << c.afterConversion;
        EXPECT_FALSE(o.OutIn);
        EXPECT_EQ(o.OutDir, QStringLiteral("/out"));
    }
}

TEST(RunOptions, ProgramOptionsReachTheRunAndTheCommandBuilders)
{
    // OutIn is true here, so the run is expected to write beside each input and leave OutDir empty
    // even though a folder is set.
    TOutputOptions output{oeSkip, acCloseWindows, true, QStringLiteral("/kept")};
    TProgramOptionValues program;
    program.KeepDates = false;
    program.KeepFolderStructure = true;
    program.SimultaneousConversions = 3;
    TBuildEnvironment env;
    env.Resolutions = {QStringLiteral("320x240")};
    const TEncoderSettings encoder = DefaultEncoderSettings(vcH264);
    TConversionOptions o = MakeRunOptions(encoder, output, program, env);
    EXPECT_EQ(o.Settings, encoder);
    // KeepDates set to false reaches the run as Environment.KeepMetadata false.
    EXPECT_FALSE(o.Environment.KeepMetadata);
    EXPECT_EQ(o.Environment.Resolutions, env.Resolutions);
    EXPECT_EQ(o.OutDir, QString());   // beside each input: the kept folder is not used
    EXPECT_TRUE(o.KeepTree);
    EXPECT_EQ(o.OutputExists, int(oeSkip));
    EXPECT_EQ(o.AfterConversion, int(acCloseWindows));
    EXPECT_EQ(o.Jobs, 3);

    // With OutIn off the kept folder becomes the run's OutDir, and KeepDates on turns KeepMetadata
    // on.
    output.OutIn = false;
    program.KeepDates = true;
    // The asked job count is clamped to 1..MaxRunJobs: 0 and -4 become 1, MaxRunJobs stays, and
    // one more than MaxRunJobs comes back as MaxRunJobs.
    for (const auto &[asked, jobs] :
         {std::pair{0, 1}, {-4, 1}, {MaxRunJobs, MaxRunJobs}, {MaxRunJobs + 1, MaxRunJobs}}) {
        program.SimultaneousConversions = asked;
        o = MakeRunOptions(encoder, output, program, env);
        EXPECT_EQ(o.Jobs, jobs) << asked;
        EXPECT_EQ(o.OutDir, QStringLiteral("/kept"));
        EXPECT_TRUE(o.Environment.KeepMetadata);
    }
}

TEST(RunOptions, OutputExistsNamesGoBothWays)
{
    for (int policy : {oeRename, oeOverwrite, oeSkip})
        EXPECT_EQ(OutputExistsNamed(OutputExistsName(policy)), policy);
    EXPECT_EQ(OutputExistsName(oeSkip), QStringLiteral("skip"));
    // Reading a name ignores case: "Overwrite" gives oeOverwrite, while the written name of oeSkip
    // is lower case. An unknown word or an empty string gives a result that tests false.
    EXPECT_EQ(OutputExistsNamed(QStringLiteral("Overwrite")), int(oeOverwrite));
    EXPECT_FALSE(OutputExistsNamed(QStringLiteral("ask")));
    EXPECT_FALSE(OutputExistsNamed(QString()));
}

// Both checks return an empty string when the folder is usable and a non-empty text otherwise.
// CreateFolderProblem also makes missing parents, as a/b is created in one call.
TEST(RunOptions, OutputFolderChecksGiveTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A regular file stands where a parent folder would have to be, so creating plain/out must
    // fail.
    EXPECT_FALSE(CreateFolderProblem(plain.fileName() + QStringLiteral("/out")).isEmpty());
    const QString deep = dir.filePath(QStringLiteral("a/b"));
    EXPECT_EQ(CreateFolderProblem(deep), QString());
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_EQ(WriteFolderProblem(deep), QString());
    // WriteFolderProblem does not create the folder, so a missing one is reported.
    EXPECT_FALSE(WriteFolderProblem(dir.filePath(QStringLiteral("missing"))).isEmpty());
}
