// The tools report: the file blocks, the whole report, and the real tools of this machine.
#include "core/reports/ToolsInfo.h"

#include "core/binary/CraftedPe.h"
#include "core/reports/FileCrc32.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace crafted;

namespace {

// Each tool section of the report ends with this line of 83 dashes.
const QString Separator(83, QLatin1Char('-'));

// An empty block yields an empty list. Splitting an empty string would give one empty element
// instead.
QStringList BlockLines(const QString &path, int width = ToolsInfoLabelWidth)
{
    const QString block = GetToolFileInfoStr(path, width);
    return block.isEmpty() ? QStringList() : block.split(QStringLiteral("\r\n"));
}

}   // namespace

TEST(FileCrc32, StandardCheckValueAndEmptyFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("check.txt"));
    // Larger than one read block, so the blocks are chained.
    const struct {
        QByteArray Bytes;
        const char *Crc;
    } cases[] = {{"123456789", "$CBF43926"}, {"", "$00000000"}, {QByteArray(51200 * 2 + 7, 'a'), nullptr}};
    for (const auto &c : cases) {
        ASSERT_TRUE(testsupport::writeFile(path, c.Bytes));
        // crc starts at 1, so the empty-file case proves FileCrc32 really writes 0.
        quint32 crc = 1;
        QString error;
        ASSERT_TRUE(FileCrc32(path, crc, error)) << error.toStdString();
        if (c.Crc)
            EXPECT_EQ(Crc32Text(crc), QString::fromLatin1(c.Crc));
        else
            EXPECT_NE(crc, 0u);
    }
    quint32 crc = 0;
    QString error;
    // A file that cannot be opened returns false and leaves a message in error.
    EXPECT_FALSE(FileCrc32(dir.filePath(QStringLiteral("missing")), crc, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ToolsInfo, BlockOfAnExecutableWithVersionResource)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tool.exe"));
    // The machine, characteristics and optional-header magic fields are the ones the expected
    // Binary type line reports as 32-bit Executable, Win PE32, Intel 386. The version resource has
    // one string table whose key matches the single translation entry.
    QByteArray bytes = PeFile({0x014C, 0x0002, 0x10B,
                               VersionResource({{QStringLiteral("040904b0"),
                                                 {{QStringLiteral("ProductVersion"), QStringLiteral("1.2.3")},
                                                  {QStringLiteral("FileVersion"), QStringLiteral("1.2.3.4")}}}},
                                               {0x040904B0})});
    ASSERT_LT(bytes.size(), 2048);
    // The file is padded to exactly 2048 bytes so the size line reads "2 048 bytes (2.00 KB)".
    bytes.append(2048 - bytes.size(), '\0');
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
    quint32 crc = 0;
    QString error;
    ASSERT_TRUE(FileCrc32(path, crc, error));
    EXPECT_EQ(
        BlockLines(path),
        (QStringList{
            QStringLiteral("        File name: ") + path, QStringLiteral("        File size: 2 048 bytes (2.00 KB)"),
            QStringLiteral("       File CRC32: ") + Crc32Text(crc),
            QStringLiteral("      Binary type: 32-bit Executable / Win PE32 / Intel 386"),
            QStringLiteral("  Product version: 1.2.3"), QStringLiteral("     File version: 1.2.3.4"),
            QStringLiteral(" File description: "),   // missing string: empty value
        }));
}

// Name, size and CRC lines always appear. A Binary type line is added only for files read as PE.
// Zero characteristics with an unknown magic still get the line, with 0 bits and an empty kind.
// NE, truncated PE and plain text files get only the three common lines.
TEST(ToolsInfo, LinesPresentByKindOfFile)
{
    const struct {
        const char *Name;
        QByteArray Bytes;
        const char *BinaryType;   // nullptr: no such line
    } cases[] = {
        {"64-bit DLL without version", PeFile({0x8664, 0x2022, 0x20B, {}}), "64-bit Library / Win PE32+ / AMD64"},
        {"no flag, unknown magic", PeFile({0x014C, 0x0000, 0x0107, {}}), "0-bit "},
        {"16-bit NE", NeFile(), nullptr},
        {"truncated PE", PeFile({}).left(200), nullptr},
        {"text file", QByteArray("hello"), nullptr},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QStringLiteral("t.bin"));
        ASSERT_TRUE(testsupport::writeFile(path, c.Bytes));
        const QStringList lines = BlockLines(path);
        ASSERT_EQ(lines.size(), c.BinaryType ? 4 : 3);
        if (c.BinaryType) {
            EXPECT_EQ(lines[3], QStringLiteral("      Binary type: ") + QString::fromLatin1(c.BinaryType));
        }
    }
}

TEST(ToolsInfo, SizeLineGroupsDigitsAndShowsReadableSize)
{
    const struct {
        qint64 Size;
        const char *Value;
    } cases[] = {
        {0, "0 bytes ( 0 bytes)"},
        {5, "5 bytes ( 5 bytes)"},
        {1023, "1 023 bytes (1023 bytes)"},
        {1536, "1 536 bytes (1.50 KB)"},
        {1048576, "1 048 576 bytes (1.00 MB)"},
        {39883776, "39 883 776 bytes (38.04 MB)"},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Size);
        const QString path = dir.filePath(QStringLiteral("s.bin"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // resize sets the exact length without writing data, so a large case costs nothing to
        // create.
        ASSERT_TRUE(f.resize(c.Size));
        f.close();
        const QStringList lines = BlockLines(path);
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[1], QStringLiteral("        File size: ") + QString::fromLatin1(c.Value));
    }
}

// The expected lines elsewhere show labels right-aligned to 18 columns, with the colon included.
// Width 12 pads "File name:" (10 characters) with two spaces. Width 8 is narrower than every
// label, so no padding is added and nothing is cut.
TEST(ToolsInfo, LabelsAreRightAlignedInTheGivenWidth)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.bin"));
    ASSERT_TRUE(testsupport::writeFile(path, "x"));
    const QStringList narrow = BlockLines(path, 8);   // shorter than the labels: nothing is cut
    ASSERT_EQ(narrow.size(), 3);
    EXPECT_TRUE(narrow[0].startsWith(QStringLiteral("File name: ")));
    EXPECT_TRUE(narrow[2].startsWith(QStringLiteral("File CRC32: $")));
    const QStringList wide = BlockLines(path, 12);
    EXPECT_TRUE(wide[0].startsWith(QStringLiteral("  File name: ")));
}

// Empty paths, missing paths and directories each leave only the section names and separators, and
// they set no error.
TEST(ToolsInfo, ReportWithoutToolsHasNamesAndSeparatorsOnly)
{
    const QString expected = QStringLiteral("FFmpeg\r\n") + Separator + QStringLiteral("\r\nMediaInfo\r\n") + Separator;
    QString error;
    EXPECT_EQ(GetToolsInfoStr(18, QString(), QString(), &error), expected);
    EXPECT_EQ(GetToolsInfoStr(18, QStringLiteral("/nonexistent/ffmpeg"), QStringLiteral("/nonexistent/lib.so"), &error),
              expected);
    EXPECT_TRUE(error.isEmpty());
    QTemporaryDir dir;   // a directory is not a tool file
    EXPECT_EQ(GetToolsInfoStr(18, dir.path(), QString(), &error), expected);
}

TEST(ToolsInfo, UnreadableToolEndsTheReportWithTheSystemMessage)
{
    // Root can read the file whatever its mode, so the unreadable case cannot be produced.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop root";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(testsupport::writeFile(path, "data"));
    // With only the owner write bit set, the file cannot be read. The whole report then comes back
    // empty and the error holds the system text.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    QString error;
    EXPECT_TRUE(GetToolsInfoStr(18, path, QString(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(ToolsInfo, RealToolsGetBinaryTypeLines)
{
    const QString ffmpeg = testsupport::realFFmpeg();
    const QString library = testsupport::realMediaInfoLibrary();
    if (ffmpeg.isEmpty() || library.isEmpty())
        GTEST_SKIP() << "FFmpeg or the MediaInfo library is not installed";
    QString error;
    const QStringList lines = GetToolsInfoStr(18, ffmpeg, library, &error).split(QStringLiteral("\r\n"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(lines.size(), 20);
    // The test expects the installed tools to have the same word size as this test build, 32 or
    // 64.
    const QString bits = QString::number(QSysInfo::WordSize);
    EXPECT_EQ(lines[0], QStringLiteral("FFmpeg"));
    EXPECT_EQ(lines[1], QStringLiteral("        File name: ") + ffmpeg);
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("      Binary type: %1-bit Executable / ELF%1").arg(bits)));
    EXPECT_EQ(lines[5], Separator);
    EXPECT_EQ(lines[6], QStringLiteral("MediaInfo"));
    EXPECT_EQ(lines[7], QStringLiteral("        File name: ") + library);
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("      Binary type: %1-bit Library / ELF%1").arg(bits)));
    EXPECT_EQ(lines[11], Separator);
    // The hardware encoders, not known yet here: the six of the table, each being checked.
    EXPECT_EQ(lines[12], QStringLiteral("Hardware encoders"));
    EXPECT_EQ(lines[13], QStringLiteral("       h264_vaapi: checking…"));
    EXPECT_EQ(lines[18], QStringLiteral("       hevc_nvenc: checking…"));
    EXPECT_EQ(lines[19], Separator);
    // The exact machine name is checked only on x86_64; elsewhere only the prefix is checked.
    if (QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64")) {
        EXPECT_EQ(lines[4], QStringLiteral("      Binary type: 64-bit Executable / ELF64 / AMD64"));
        EXPECT_EQ(lines[10], QStringLiteral("      Binary type: 64-bit Library / ELF64 / AMD64"));
    }
}

TEST(ToolsInfo, LibraryThatCannotBeLoadedSaysWhy)
{
    const QString library = testsupport::realMediaInfoLibrary();
    if (library.isEmpty())
        GTEST_SKIP() << "the MediaInfo library is not installed";
    QTemporaryDir dir;
    QString cut, fifo;
    ASSERT_TRUE(testsupport::makeUnusableMediaInfoLibraries(dir.path(), &cut, &fifo));
    const QString text = dir.filePath(QStringLiteral("text.so"));
    ASSERT_TRUE(testsupport::writeFile(text, "not a library"));
    const struct {
        QString Path;
        QString Line;   // empty: no such line
    } cases[] = {
        {library, QString()},
        {cut, QStringLiteral("   Cannot be used: the file is cut short (its headers reach past its end)")},
        {fifo, QStringLiteral("   Cannot be used: it is not a regular file")},
        {text, QStringLiteral("   Cannot be used: it is not an ELF library")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        // No error pointer is passed here. Each unusable file yields exactly one reason line,
        // placed just before that section's separator.
        const QStringList lines = GetToolsInfoStr(18, QString(), c.Path).split(QStringLiteral("\r\n"));
        const QStringList found = lines.filter(QStringLiteral("Cannot be used:"));
        if (c.Line.isEmpty()) {
            EXPECT_TRUE(found.isEmpty()) << found.join('|').toStdString();
        } else {
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(found[0], c.Line);
            EXPECT_EQ(lines.indexOf(found[0]), lines.size() - 2);   // last, before the separator
        }
    }
}
