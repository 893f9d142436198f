/*
 * Tests the text helpers used for media values: strict integer and float checks with lenient
 * parsing that falls back to a given value, and duration, thousands and file-size formatting. It
 * also covers the rule for which measures count as known, and half-to-even rounding. LocaleScope
 * switches the default locale, showing which helpers follow it and which do not.
 */
#include "core/media/MediaText.h"

#include "core/media/MediaTestUtil.h"

#include <gtest/gtest.h>
#include <limits>

using mediatest::LocaleScope;

TEST(MediaText, IntegerTexts)
{
    const struct {
        const char *text;
        bool valid;
        qint32 value;
    } cases[] = {
        {"12", true, 12}, {"-5", true, -5},  {"2147483647", true, 2147483647}, {"2147483648", false, 7},
        {"", false, 7},   {"1.5", false, 7}, {"128000 / 64000", false, 7},     {"abc", false, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIntText(QString::fromUtf8(c.text)), c.valid);
        EXPECT_EQ(ParseIntOr(QString::fromUtf8(c.text), 7), c.value);
    }
}

TEST(MediaText, FloatTextsFollowTheLocale)
{
    {
        LocaleScope english(QLocale::English, QLocale::UnitedStates);
        EXPECT_TRUE(IsFloatText(QStringLiteral("29.97")));
        EXPECT_FALSE(IsFloatText(QStringLiteral("29,97")));
        // IsFloatText accepts only the locale's own decimal separator, without grouping.
        // ParseFloatOr is looser: it reads a comma under English and a point under German as the
        // decimal separator.
        EXPECT_FALSE(IsFloatText(QStringLiteral("1,000.5")));   // no grouping
        EXPECT_FALSE(IsFloatText(QString()));
        EXPECT_DOUBLE_EQ(ParseFloatOr(QStringLiteral("1,222"), -1), 1.222);
        EXPECT_DOUBLE_EQ(ParseFloatOr(QStringLiteral("x"), -1), -1);
    }
    {
        LocaleScope german(QLocale::German, QLocale::Germany);
        EXPECT_TRUE(IsFloatText(QStringLiteral("29,97")));
        EXPECT_FALSE(IsFloatText(QStringLiteral("29.97")));
        EXPECT_DOUBLE_EQ(ParseFloatOr(QStringLiteral("29.970"), -1), 29.97);
        EXPECT_DOUBLE_EQ(ParseFloatOr(QStringLiteral("1,5"), -1), 1.5);
        EXPECT_EQ(LocaleDecimalSeparator(), QStringLiteral(","));
    }
}

TEST(MediaText, Durations)
{
    const struct {
        qint64 ms;
        const char *longForm;
        const char *shortForm;
    } cases[] = {
        {0, "00:00:00.000", "00:00:00"},
        {-5, "00:00:00.000", "00:00:00"},
        {10010, "00:00:10.010", "00:00:10"},
        {1499, "00:00:01.499", "00:00:01"},
        {1500, "00:00:01.500", "00:00:02"},
        {3599999, "00:59:59.999", "01:00:00"},
        {360000000 + 61001, "100:01:01.001", "100:01:01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(FormatDurationMs(c.ms), QString::fromUtf8(c.longForm));
        EXPECT_EQ(FormatDurationMs(c.ms, true), QString::fromUtf8(c.shortForm));
    }
}

TEST(MediaText, Thousands)
{
    // Digits are grouped in threes from the right; numbers under 1000 are unchanged.
    EXPECT_EQ(FormatThousands(1234567, QLatin1Char(' ')), QStringLiteral("1 234 567"));
    EXPECT_EQ(FormatThousands(123, QLatin1Char(' ')), QStringLiteral("123"));
    EXPECT_EQ(FormatThousands(1000, QLatin1Char(' ')), QStringLiteral("1 000"));
    EXPECT_EQ(FormatThousands(0, QLatin1Char(' ')), QStringLiteral("0"));
    EXPECT_EQ(FormatThousands(100000, QLatin1Char('.')), QStringLiteral("100.000"));
}

TEST(MediaText, FileSizesAlwaysUseAPoint)
{
    LocaleScope german(QLocale::German, QLocale::Germany);
    const struct {
        qint64 n;
        const char *text;
    } cases[] = {
        {5, " 5 bytes"},         {0, " 0 bytes"},
        {512, "512 bytes"},      {1023, "1023 bytes"},
        {1024, "1.00 KB"},       {1536, "1.50 KB"},
        {900000, "878.91 KB"},   {1048576, "1.00 MB"},
        {1073741824, "1.00 GB"}, {5LL * 1073741824 / 2, "2.50 GB"},
        {-1536, "-1.50 KB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(FormatFileSize(c.n), QString::fromUtf8(c.text));
    }
}

TEST(MediaText, MeasuresAndRounding)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero counts as unknown, just like NaN, infinity and negatives.
    for (double v : {nan, inf, -inf, -25.0, 0.0})
        EXPECT_FALSE(IsKnownMeasure(v)) << v;
    EXPECT_TRUE(IsKnownMeasure(14.985));
    const struct {
        double v;
        qint64 rounded;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {2.51, 3}, {8.51, 9}, {nan, 0}, {inf, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfEven(c.v), c.rounded) << c.v;
}
