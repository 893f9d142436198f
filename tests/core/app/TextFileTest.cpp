/*
 * Tests the text-file helpers. Decoding picks the encoding from the byte order mark, then tries
 * UTF-8, then the Windows-1252 code page. Splitting accepts any line break, and the first break in
 * a text is detected. Writes are atomic UTF-8 that report failures, leave no temporary file behind
 * and refuse to replace inputs or non-regular files. Each test works in its own QTemporaryDir, so
 * no file outlives it.
 */
#include "core/app/TextFile.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// One decoding expectation; name is streamed into the failure message so a failing row can be told
// apart from the others.
struct DecodeCase {
    const char *name;
    QByteArray bytes;
    QString expected;
};

TEST(TextFile, DecodeChoosesEncodingByBomThenUtf8ThenWindows1252)
{
    const QString text = QStringLiteral("Gr\u00f6\u00dfe \u20ac");
    // Both UTF-16 bodies are built by hand from the same text after their byte order mark. Each
    // QChar adds its low and high byte in the order of that encoding, so both byte orders must
    // decode to one string.
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16le += char(c.unicode() & 0xFF);
        utf16le += char(c.unicode() >> 8);
        utf16be += char(c.unicode() >> 8);
        utf16be += char(c.unicode() & 0xFF);
    }
    // Each row must decode to expected. The 1252 rows hold bytes that are not valid UTF-8, so they
    // reach the last fallback. The ascii row shows that plain ASCII passes through unchanged.
    const DecodeCase cases[] = {
        {"utf8 plain", text.toUtf8(), text},
        {"utf8 bom", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), text},
        {"utf16le bom", utf16le, text},
        {"utf16be bom", utf16be, text},
        // Invalid as UTF-8: the Windows code page, where 0x80 is the euro sign.
        {"windows-1252",
         QByteArray("Gr\xF6\xDF"
                    "e \x80"),
         text},
        {"1252 quotes", QByteArray("\x93quoted\x94 \x85"), QStringLiteral("\u201cquoted\u201d \u2026")},
        {"ascii", QByteArray("plain"), QStringLiteral("plain")},
    };
    for (const DecodeCase &c : cases)
        EXPECT_EQ(DecodeTextBytes(c.bytes), c.expected) << c.name;
}

TEST(TextFile, SplitLinesAcceptsEveryLineBreak)
{
    // CRLF, lone LF and lone CR are mixed in one string and all split, so a CR followed by LF
    // counts as one break, not two.
    EXPECT_EQ(SplitTextLines(QStringLiteral("a\r\nb\nc\rd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // A trailing break yields no empty last line, but an empty line between two breaks is kept; an
    // empty input gives an empty list.
    EXPECT_EQ(SplitTextLines(QStringLiteral("a\r\n\r\nb\r\n")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_TRUE(SplitTextLines(QString()).isEmpty());
    // The first break in the text decides: CRLF seen before LF gives CRLF, and LF seen first gives
    // LF.
    EXPECT_EQ(DetectLineBreak(QStringLiteral("x\r\ny\n")), QStringLiteral("\r\n"));
    EXPECT_EQ(DetectLineBreak(QStringLiteral("x\ny\r\n")), QStringLiteral("\n"));
}

TEST(TextFile, WriteIsUtf8WithoutBomAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    // CRLF breaks and characters outside Latin-1 must come back byte for byte as the UTF-8 of the
    // string, with no BOM added and no break conversion.
    const QString text = QStringLiteral("\u017dlut\u00fd k\u016f\u0148\r\n\u65e5\u672c\r\n");
    ASSERT_TRUE(WriteTextFileAtomic(path, text));
    EXPECT_EQ(testsupport::readFile(path), text.toUtf8());
    bool ok = false;
    // Reading the BOM-less file back decodes it as UTF-8, sets ok and returns the very string
    // written.
    EXPECT_EQ(ReadTextFile(path, &ok), text);
    EXPECT_TRUE(ok);
}

TEST(TextFile, FailuresAreReportedAndLeaveNoFile)
{
    QTemporaryDir dir;
    bool ok = true;
    // A missing file and a directory both give an empty result with ok cleared; ok starts true
    // each time so the clearing is visible.
    EXPECT_TRUE(ReadTextFile(dir.filePath(QStringLiteral("missing.txt")), &ok).isEmpty());
    EXPECT_FALSE(ok);
    ok = true;
    ReadTextFile(dir.path(), &ok);   // a directory
    EXPECT_FALSE(ok);
    // Writing into folders that do not exist fails rather than creating them.
    EXPECT_FALSE(WriteTextFileAtomic(dir.filePath(QStringLiteral("no/such/dir/out.txt")), QStringLiteral("x")));
    // A failed write leaves the old content and no temporary file behind.
    const QString target = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // The target is a directory, so the atomic replace fails. The Files listing then stays empty,
    // which shows no temporary file was left beside it.
    EXPECT_FALSE(WriteTextFileAtomic(target, QStringLiteral("x")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// A write replaces at most a regular file that is no input of the command; a link is replaced
// by the new file, its target stays. Each refusal says why and leaves nothing behind.
TEST(TextFile, WritesNeverReplaceInputsOrSpecialFiles)
{
    QTemporaryDir dir;
    // Builds a path inside the temporary folder from a plain name.
    const auto path = [&](const char *name) { return dir.filePath(QLatin1String(name)); };
    ASSERT_TRUE(testsupport::writeFile(path("clip.3gp"), "clip"));
    ASSERT_TRUE(testsupport::writeFile(path("target.txt"), "target"));
    // The FIFO is made with the POSIX call, with the path in the file-name encoding.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // link.txt points at a plain file and clip-link.3gp at the input, so a link is judged by its
    // target when inputs are checked.
    ASSERT_TRUE(QFile::link(path("target.txt"), path("link.txt")));
    ASSERT_TRUE(QFile::link(path("clip.3gp"), path("clip-link.3gp")));
    const struct {
        const char *name;
        bool written;
        const char *why;
    } cases[] = {
        {"clip.3gp", false, "Would replace an input file"},    {"clip-link.3gp", false, "Would replace an input file"},
        {"fifo", false, "Not a regular file (a FIFO)"},        {"sub", false, "Is a directory"},
        {"missing/x.txt", false, "No such file or directory"}, {"link.txt", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        // The last argument lists the command's inputs; why receives the refusal text and stays
        // empty when the write succeeds.
        EXPECT_EQ(WriteTextFileAtomic(path(c.name), QStringLiteral("new"), &why, {path("clip.3gp")}), c.written);
        EXPECT_EQ(why, QLatin1String(c.why));
    }
    EXPECT_EQ(testsupport::readFile(path("clip.3gp")), QByteArray("clip"));
    EXPECT_EQ(testsupport::readFile(path("target.txt")), QByteArray("target"));
    // After the write link.txt is a regular file holding the new text while target.txt keeps its
    // old bytes, so the link itself was replaced, not followed.
    EXPECT_FALSE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(testsupport::readFile(path("link.txt")), QByteArray("new"));
    // Listing hidden and system entries too shows that no refused case left a temporary or extra
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{"clip-link.3gp", "clip.3gp", "fifo", "link.txt", "sub", "target.txt"}));
}

}   // namespace
