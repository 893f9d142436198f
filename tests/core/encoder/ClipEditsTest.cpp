/*
 * Checks how typed clip times are read and written back, and how a row's own settings and edits
 * are laid over the batch's settings.
 */
#include "core/encoder/RowSettings.h"

#include <gtest/gtest.h>

TEST(ClipTimeTest, ReadsSecondsAndClockForms)
{
    // Accepted forms are plain seconds with spaces trimmed, a decimal comma, m:ss and h:mm:ss.
    // Refused are empty or negative text, out-of-range fields such as 1:60 and 1:75:00, a fraction
    // before the last field, four fields, a trailing colon, inf and nan.
    const struct {
        const char *text;
        std::optional<double> seconds;
    } cases[] = {
        {"75", 75},
        {" 75.5 ", 75.5},
        {"1,5", 1.5},
        {"1:15.5", 75.5},
        {"01:15", 75},
        {"1:00:01", 3601},
        {"0:00:00.1", 0.1},
        {"", std::nullopt},
        {"-3", std::nullopt},
        {"1:60", std::nullopt},
        {"1:75:00", std::nullopt},
        {"1.5:00", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"abc", std::nullopt},
        {"1:", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<double> got = ParseClipTime(QString::fromUtf8(c.text));
        ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.text;
        if (got)
            EXPECT_DOUBLE_EQ(*got, *c.seconds) << c.text;
    }
}

TEST(ClipTimeTest, WritesWhatItReadsBack)
{
    EXPECT_EQ(FormatClipTime(75.5), "01:15.5");
    EXPECT_EQ(FormatClipTime(0), "00:00.0");
    // Tenths are rounded and carried, so 59.96 s becomes 01:00.0. From an hour on, unpadded hours
    // come first.
    EXPECT_EQ(FormatClipTime(59.96), "01:00.0");
    EXPECT_EQ(FormatClipTime(3725.25), "1:02:05.3");
    for (double t : {0.0, 12.3, 599.9, 3725.2})
        EXPECT_NEAR(*ParseClipTime(FormatClipTime(t)), t, 0.05);
}

TEST(RowSettingsTest, RowCutAndTurnOverTheBatch)
{
    TEncoderSettings batch;
    batch.OutputFormat = ofMP4;
    batch.Edits.Start = 2;
    batch.Edits.End = 20;
    EXPECT_EQ(RowEncoderSettings(batch, nullptr), batch);

    // The row's edits win field by field, and a null row gives the batch back unchanged.
    TRowSettings row;
    row.Edits.End = 10;
    row.Edits.Rotate = 90;
    TEncoderSettings s = RowEncoderSettings(batch, &row);
    EXPECT_EQ(s.OutputFormat, ofMP4);
    EXPECT_EQ(s.Edits.Start, 2.0);   // the batch's where the row has none
    EXPECT_EQ(s.Edits.End, 10.0);
    EXPECT_EQ(s.Edits.Rotate, 90);

    // The row's own settings replace the format, yet the batch's start still reaches the result.
    row.Own = TEncoderSettings{};
    row.Own->OutputFormat = ofMPG;
    s = RowEncoderSettings(batch, &row);
    EXPECT_EQ(s.OutputFormat, ofMPG);
    EXPECT_EQ(s.Edits.Start, 2.0);
}
