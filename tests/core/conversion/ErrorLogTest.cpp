/*
 * Tests the error log. ErrorEntryLines lays out one TErrorEntry as text lines. TErrorLog numbers
 * its entries, sends entryAdded and cleared to whatever shows them, and finds the line where a
 * file's text starts. SaveErrorLogText and DefaultErrorLogFileName deal with the log file on disk.
 */
#include "core/conversion/ErrorLog.h"

#include "core/app/AppParams.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(ErrorLog, EntryLayout)
{
    TErrorEntry entry;
    entry.Number = 1;
    entry.When = QDateTime(QDate(2016, 3, 7), QTime(9, 5, 41));
    entry.InputFile = QStringLiteral("/video/a.3gp");
    entry.OutputFile = QStringLiteral("/video/a.avi");
    // EncoderFailureText puts "ExitCode: 1" ahead of the encoder's text, which is split at the
    // newline. That makes nine lines: heading, rule, date, input, output, exit code, two text
    // lines and a closing rule of 69 dashes.
    entry.Text = EncoderFailureText(1, QStringLiteral("line one\nline two"));
    const QStringList lines = ErrorEntryLines(entry);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("Error # 1"));
    EXPECT_EQ(lines[1], QStringLiteral("----------"));
    // Only the label, the " / " separator and the seconds are checked, not the whole date text.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Date & Time: ")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(" / ")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("41")));   // seconds are part of the time
    EXPECT_EQ(lines[3], QStringLiteral("Input file: /video/a.3gp"));
    EXPECT_EQ(lines[4], QStringLiteral("Output file: /video/a.avi"));
    EXPECT_EQ(lines[5], QStringLiteral("ExitCode: 1"));
    EXPECT_EQ(lines[6], QStringLiteral("line one"));
    EXPECT_EQ(lines[7], QStringLiteral("line two"));
    EXPECT_EQ(lines[8], QString(69, QLatin1Char('-')));
}

TEST(ErrorLog, NumberZeroHasNoHeading)
{
    // Entry number 0 gets no heading and no rule, so the date, input, output, text and closing
    // rule make five lines.
    TErrorEntry entry;
    entry.When = QDateTime::currentDateTime();
    entry.Text = QStringLiteral("x");
    const QStringList lines = ErrorEntryLines(entry);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Date & Time: ")));
    EXPECT_EQ(lines.size(), 5);
}

TEST(ErrorLog, ClearKeepsNumberingResetStartsOver)
{
    TErrorLog log;
    QStringList shown;
    QObject::connect(&log, &TErrorLog::entryAdded, [&](const QStringList &l) { shown << l; });
    QObject::connect(&log, &TErrorLog::cleared, [&] { shown.clear(); });

    // The caller increments ErrorCount and passes it in. Clear empties the entries and the view
    // but keeps the count, so the next entry is "Error # 2"; ResetErrorLog sets the count back to
    // 0.
    log.AddErrorEntry(QStringLiteral("a"), QStringLiteral("in"), QStringLiteral("out"), ++log.ErrorCount);
    log.Clear();
    EXPECT_TRUE(shown.isEmpty());
    log.AddErrorEntry(QStringLiteral("b"), QStringLiteral("in"), QStringLiteral("out"), ++log.ErrorCount);
    EXPECT_EQ(shown.first(), QStringLiteral("Error # 2"));
    EXPECT_EQ(log.Entries().size(), 1);

    log.ResetErrorLog();
    EXPECT_EQ(log.ErrorCount, 0);
    EXPECT_TRUE(log.Lines().isEmpty());
    log.AddErrorEntry(QStringLiteral("c"), QStringLiteral("in"), QStringLiteral("out"), ++log.ErrorCount);
    EXPECT_EQ(log.Lines().first(), QStringLiteral("Error # 1"));
}

TEST(ErrorLog, SaveWritesEveryLineAndProposesAppDir)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("errors.log"));
    // Each line is written with a trailing newline. A missing folder is not created, so saving
    // into one fails.
    ASSERT_TRUE(SaveErrorLogText(file, {QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(testsupport::readFile(file), QByteArray("one\ntwo\n"));
    EXPECT_FALSE(SaveErrorLogText(dir.filePath(QStringLiteral("missing/dir/e.log")), {QStringLiteral("x")}));
    const QString oldAppDir = AppDir();
    // The proposed file name is taken from AppDir, which is put back afterwards so later tests see
    // the old value.
    SetAppDir(dir.path());
    EXPECT_EQ(DefaultErrorLogFileName(), dir.path() + QStringLiteral("/Tavrin_Errors.log"));
    SetAppDir(oldAppDir);
}

// The errors window opens where a file's text starts: its last entry, else the first entry.
TEST(ErrorLog, TextLineOfAFile)
{
    TErrorLog log;
    // An empty log has no line to point to and returns -1.
    EXPECT_EQ(log.TextLineOf(QStringLiteral("/v/a.3gp")), -1);
    // Entry number 0 has no heading, so its text starts at "ExitCode: 1".
    log.AddErrorEntry(EncoderFailureText(1, QStringLiteral("x")), QStringLiteral("/v/a.3gp"), {}, 0);
    log.AddErrorEntry(EncoderFailureText(2, QStringLiteral("y\nz")), QStringLiteral("/v/b.3gp"), {}, 2);
    log.AddErrorEntry(EncoderFailureText(3, QStringLiteral("w")), QStringLiteral("/v/a.3gp"), {}, 3);
    const QStringList lines = log.Lines();
    const struct {
        const char *file;
        const char *text;
    } cases[] = {{"/v/a.3gp", "ExitCode: 3"}, {"/v/b.3gp", "ExitCode: 2"}, {"/v/none.3gp", "ExitCode: 1"}};
    for (const auto &c : cases)
        EXPECT_EQ(lines.value(log.TextLineOf(QLatin1String(c.file))), QLatin1String(c.text)) << c.file;
}
