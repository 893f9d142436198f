#include "core/process/OutputLines.h"

#include <gtest/gtest.h>

namespace {

QStringList numbered(int from, int to)
{
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines << QString::number(i);
    return lines;
}

TEST(OutputLines, KeepsTheFirstAndLastLinesAndCountsTheRest)
{
    struct Case {
        const char *name;
        int lines;
        qsizetype partLines, partChars;
        QStringList expected;
        qint64 dropped;
    } cases[] = {
        {"within budget", 5, 3, 100, numbered(1, 5), 0},
        {"exactly full", 6, 3, 100, numbered(1, 6), 0},
        {"over by lines", 10, 3, 100, numbered(1, 3) + QStringList{DroppedLinesText(4)} + numbered(8, 10), 4},
        // "1" to "9" are one character each: two per part.
        {"over by characters", 9, 50, 2, QStringList{"1", "2", DroppedLinesText(5), "8", "9"}, 5},
    };
    for (const Case &c : cases) {
        TOutputLines out(c.partLines, c.partChars);
        for (const QString &line : numbered(1, c.lines))
            out.Put(line);
        EXPECT_EQ(out.Lines(), c.expected) << c.name;
        EXPECT_EQ(out.Dropped(), c.dropped) << c.name;
        EXPECT_EQ(out.Last(), QString::number(c.lines)) << c.name;
    }
}

TEST(OutputLines, ReplacementsAndRemovalsWorkOnTheLastEntryInEitherPart)
{
    TOutputLines out(2, 100);
    out.Put(QStringLiteral("p1"), true);   // nothing to replace: a new entry
    out.Put(QStringLiteral("p2"), true);
    EXPECT_EQ(out.Lines(), QStringList{"p2"});
    out.Put(QStringLiteral("a"));
    out.Put(QStringLiteral("b"));   // the first part is full: the last part begins
    out.Put(QStringLiteral("c"), true);
    EXPECT_EQ(out.Lines(), QStringList({"p2", "a", "c"}));
    out.RemoveLast();
    out.Put(QStringLiteral("d"));   // still in the last part: the order stays
    out.Put(QStringLiteral("e"));
    out.Put(QStringLiteral("f"));
    EXPECT_EQ(out.Lines(), QStringList({"p2", "a", DroppedLinesText(1), "e", "f"}));
    out.Clear();
    EXPECT_TRUE(out.IsEmpty());
    out.Put(QStringLiteral("x"));
    EXPECT_EQ(out.Lines(), QStringList{"x"});
}

// Where a tool says why it failed: the last line with words, from either part.
TEST(OutputLines, LastWordsSkipBlankLines)
{
    const struct {
        QStringList lines;
        const char *words;
    } cases[] = {
        {{}, ""},
        {{"  ", ""}, ""},
        {{"Input #0", " Conversion failed! ", "", "   "}, "Conversion failed!"},
        {{"first", "", "", "", ""}, "first"},   // the last part holds only blanks
    };
    for (const auto &c : cases) {
        TOutputLines out(2, 100);
        for (const QString &line : c.lines)
            out.Put(line);
        EXPECT_EQ(out.LastWords(), QString::fromLatin1(c.words)) << c.lines.join(u'|').toStdString();
    }
}

}   // namespace
