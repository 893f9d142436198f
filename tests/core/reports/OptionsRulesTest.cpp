/*
 * Checks the option helpers that map settings to list entries and back. The list header height is
 * chosen from the font size, the file-analysis mode maps to a list entry both ways, and the
 * default video codec maps to a two-entry list.
 */
#include "core/reports/OptionsRules.h"

#include "core/encoder/CodecCatalogue.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(OptionsRules, HeaderHeightFollowsFontSize)
{
    const struct {
        int size, height;
    } cases[] = {{6, 22}, {8, 22}, {13, 22}, {14, 34}, {20, 34}};
    for (const auto &c : cases)
        EXPECT_EQ(ListHeaderHeight(c.size), c.height) << c.size;
}

TEST(OptionsRules, FileAnalysisEntries)
{
    const struct {
        TFileAnalysis analysis;
        int entry;
    } cases[] = {{faFull, 0}, {faQuick, 1}, {faNone, 2}};
    // Entries 0, 1 and 2 stand for Full, Quick and None, and each case must round-trip through
    // both functions.
    for (const auto &c : cases) {
        EXPECT_EQ(FileAnalysisEntry(c.analysis), c.entry);
        EXPECT_EQ(FileAnalysisFromEntry(c.entry), c.analysis);
    }
    // No selection reads as Full.
    EXPECT_EQ(FileAnalysisFromEntry(-1), faFull);
}

TEST(OptionsRules, DefaultVideoCodecEntries)
{
    EXPECT_STREQ(DefaultVideoCodecEntries[0], "H.264");
    EXPECT_STREQ(DefaultVideoCodecEntries[1], "Xvid");
    EXPECT_EQ(DefaultVideoCodecEntry(vcXvid), 1);
    EXPECT_EQ(DefaultVideoCodecEntry(vcH264), 0);
    // Any other codec index shows H.264, as the settings file only knows the two.
    EXPECT_EQ(DefaultVideoCodecEntry(vcMpeg4), 0);
    EXPECT_EQ(DefaultVideoCodecFromEntry(1), int(vcXvid));
    EXPECT_EQ(DefaultVideoCodecFromEntry(0), int(vcH264));
    // An entry of -1 (no selection) falls back to H.264, the same as entry 0.
    EXPECT_EQ(DefaultVideoCodecFromEntry(-1), int(vcH264));
}
