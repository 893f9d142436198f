#include "core/app/OutputFormat.h"
#include "core/app/SettingsFile.h"

#include <gtest/gtest.h>

// The names stored in settings and profiles and typed on the command line, read both ways.
TEST(EnumNames, OutputFormatsReadInAnyCaseAndWrittenUpperCase)
{
    const struct {
        const char *typed;
        std::optional<TOutputFormat> format;
    } cases[] = {
        {"AVI", ofAVI}, {"mpg", ofMPG}, {"Mp4", ofMP4}, {"mpeg", std::nullopt}, {"", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(OutputFormatNamed(QString::fromLatin1(c.typed)), c.format);
        // Old files with an unknown name still open, as AVI.
        EXPECT_EQ(OutputFormatFromName(QString::fromLatin1(c.typed)), c.format.value_or(ofAVI));
        if (c.format)
            EXPECT_EQ(OutputFormatName(*c.format), QString::fromLatin1(c.typed).toUpper());
    }
}

TEST(EnumNames, FileAnalysisRoundTripsAndFallsBackToFull)
{
    for (TFileAnalysis a : {faNone, faQuick, faFull})
        EXPECT_EQ(ParseFileAnalysis(FileAnalysisText(a)), a);
    EXPECT_EQ(FileAnalysisText(faQuick), "Quick");
    EXPECT_EQ(ParseFileAnalysis("QUICK"), faQuick);
    EXPECT_EQ(ParseFileAnalysis("sometimes"), faFull);
}
