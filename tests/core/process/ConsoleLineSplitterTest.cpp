/*
 * Feeds byte strings through TConsoleLineSplitter and builds the entries with PutConsoleLine. Each
 * table case is fed whole, byte by byte and in 7-byte chunks, so where the bytes are cut must
 * never change the result. CRLF ends a line, a CR ends a line that the next one replaces, and a
 * lone LF joins or ends a line depending on bareLfEndsLine; lines longer than ConsoleLineMax are
 * cut. Flush emits whatever is pending as a last line, an empty one when nothing is, so
 * progress_replaces keeps only head and an empty entry.
 */
#include "core/process/ConsoleLineSplitter.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char *name;
    QByteArray bytes;
    bool bareLfEndsLine;
    QStringList expected;   // after the final completion
};

// When seen is given, it gets every line the splitter hands over, including lines a later one
// replaced.
QStringList split(const SplitCase &c, qsizetype chunk, QStringList *seen = nullptr)
{
    QStringList list;
    TConsoleLineSplitter splitter(
        [&list, seen](const QString &line, bool replacesLast) {
            PutConsoleLine(list, line, replacesLast);
            if (seen)
                seen->append(line);
        },
        c.bareLfEndsLine);
    for (qsizetype i = 0; i < c.bytes.size(); i += chunk)
        splitter.Feed(c.bytes.constData() + i, std::min(chunk, c.bytes.size() - i));
    splitter.Flush();
    return list;
}

const QString a20480(ConsoleLineMax, QLatin1Char('a'));

const SplitCase kCases[] = {
    {"crlf_lines", "a\r\nb\r\n", false, {"a", "b", ""}},
    {"crlf_lines_lf_mode", "a\r\nb\r\n", true, {"a", "b", ""}},
    {"progress_replaces", "head\r\nframe=1\rframe=2\rframe=3\r", false, {"head", ""}},
    {"progress_then_tail", "head\r\nframe=1\rframe=2\rdone", false, {"head", "done"}},
    {"lone_lf_joins", "x\ny\r\n", false, {"xy", ""}},
    {"lone_lf_ends_line", "x\ny\r\n", true, {"x", "y", ""}},
    {"empty_line", "a\r\n\r\nb\r\n", false, {"a", "", "b", ""}},
    {"empty_line_lf_mode", "a\n\nb\n", true, {"a", "", "b", ""}},
    // FFmpeg on Linux: LF-ended lines, CR-ended progress, the last update ended by LF.
    {"ffmpeg_linux",
     "Input #0\n  Duration: 00:00:02.00\nframe=1 fps=0\rframe=30 fps=29\n"
     "video:1kB muxing overhead: 1%\n",
     true,
     {"Input #0", "  Duration: 00:00:02.00", "frame=30 fps=29", "video:1kB muxing overhead: 1%", ""}},
    {"utf8", "caf\xc3\xa9\r\n", false, {QString::fromUtf8("caf\xc3\xa9"), ""}},
    {"no_output", "", true, {""}},
    {"long_line_cut",
     QByteArray(30000, 'a') + "\r\n",
     false,
     {a20480, QString(30000 - ConsoleLineMax, QLatin1Char('a')), ""}},
    {"full_line_not_cut", QByteArray(ConsoleLineMax, 'a') + "\r\n", false, {a20480, ""}},
};

class SplitTable : public ::testing::TestWithParam<SplitCase>
{};

TEST_P(SplitTable, WholeAndByteByByteGiveTheSameEntries)
{
    const SplitCase &c = GetParam();
    // One chunk holding all the bytes; the max keeps the chunk size at least 1 for the empty case.
    EXPECT_EQ(split(c, std::max<qsizetype>(c.bytes.size(), 1)), c.expected);
    EXPECT_EQ(split(c, 1), c.expected);
    EXPECT_EQ(split(c, 7), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitTable, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ConsoleLineSplitter, ListenerSeesEveryCompletedLineIncludingReplacedOnes)
{
    QStringList seen;
    const SplitCase c{"", "head\r\np1\rp2\r", false, {}};
    EXPECT_EQ(split(c, 3, &seen), QStringList({"head", ""}));
    EXPECT_EQ(seen, QStringList({"head", "p1", "p2", ""}));
}

// The splitter only passes replacesLast, and PutConsoleLine decides against whatever the list
// holds, so earlier entries stay and a replacement into an emptied list becomes a new entry. A
// splitter without a sink must still accept Feed and Flush.
TEST(ConsoleLineSplitter, KeepsWhatTheListHeldAndAnEmptyListTakesAReplacementAsNewEntry)
{
    QStringList list{"before"};
    TConsoleLineSplitter splitter([&](const QString &l, bool replacesLast) { PutConsoleLine(list, l, replacesLast); });
    splitter.Feed("p\r", 2);   // the first line of a run is always a new entry
    EXPECT_EQ(list, QStringList({"before", "p"}));
    list.clear();   // a receiver may empty its list between lines
    splitter.Feed("b\r", 2);
    EXPECT_EQ(list, QStringList({"b"}));

    TConsoleLineSplitter noSink(nullptr);
    noSink.Feed("a\r\nb\r", 5);
    noSink.Flush();
}

}   // namespace
