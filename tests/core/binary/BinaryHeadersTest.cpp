// The PE, version-resource and ELF readers on crafted files and on the real tools.
#include "core/binary/CraftedPe.h"
#include "core/binary/ElfFile.h"
#include "core/binary/PeFile.h"
#include "core/binary/PeVersionInfo.h"

#include "support/TestSupport.h"

#include <QSysInfo>
#include <gtest/gtest.h>

using namespace crafted;

namespace {

// One header expectation: whether the file is valid PE, its bit width and the info text built from
// its characteristics, magic and machine.
struct PeCase {
    const char *Name;
    QByteArray Bytes;
    bool Valid;
    int Bits;
    const char *Info;
};

// Keeps only the first size bytes, to cut a crafted file inside a chosen header.
QByteArray Truncated(const QByteArray &b, int size)
{
    return b.left(size);
}

// Replaces the 32-bit value at offset 60, where the DOS header keeps the signature offset, in a
// default crafted PE.
QByteArray WithSignatureOffset(quint32 offset)
{
    QByteArray b = PeFile({});
    PutU32(b, 60, offset);
    return b;
}

}   // namespace

TEST(PeFile, HeadersGiveWidthAndDescription)
{
    // Each short case stops one byte before a part ends. The DOS header needs 64 bytes, the
    // signature 4 and the file header 20. The PE32 optional header needs 224 and the PE32+ one
    // 240, and one 40-byte section entry must follow.
    const int fileHeader = PeOffset + 4;
    const int optional = fileHeader + 20;
    // The row numbers are the machine, characteristics and optional-header magic, as their info
    // texts show. The info joins kind, format and machine with " / ", so the kind is empty when no
    // flag is set. An unknown magic gives 0 bits and no format, and with neither flag nor magic
    // the info is empty. Both huge signature offsets must be rejected, including the one that is
    // negative when read as a signed 32-bit value.
    const PeCase cases[] = {
        {"exe for Intel 386", PeFile({0x014C, 0x0002, 0x10B, {}}), true, 32, "Executable / Win PE32 / Intel 386"},
        {"64-bit DLL", PeFile({0x8664, 0x2022, 0x20B, {}}), true, 64, "Library / Win PE32+ / AMD64"},
        {"DLL flag wins over executable flag", PeFile({0x014C, 0x2002, 0x10B, {}}), true, 32,
         "Library / Win PE32 / Intel 386"},
        {"no flag, no known magic", PeFile({0x014C, 0x0000, 0x0107, {}}), true, 0, ""},
        {"no flag, known magic", PeFile({0x014C, 0x0000, 0x10B, {}}), true, 32, " / Win PE32 / Intel 386"},
        {"flag, unknown magic", PeFile({0x01C2, 0x0002, 0x0107, {}}), true, 0, "Executable / ARM or Thumb"},
        {"machine 0", PeFile({0x0000, 0x0002, 0x10B, {}}), true, 32, "Executable / Win PE32 / Unknown (0)"},
        {"unlisted machine", PeFile({0x1234, 0x0002, 0x10B, {}}), true, 32, "Executable / Win PE32 / UNKNOWN (4660)"},
        {"16-bit NE", NeFile(), false, 16, "Win16 NE"},
        {"unknown signature",
         [] {
             // Overwrites the first signature byte so the file is neither PE nor NE.
             QByteArray b = PeFile({});
             b[PeOffset] = 'Z';
             return b;
         }(),
         false, 0, ""},
        {"empty file", QByteArray(), false, 0, ""},
        {"short DOS header", Truncated(PeFile({}), 63), false, 0, ""},
        {"signature offset past the end", WithSignatureOffset(0x7FFFFFF0), false, 0, ""},
        {"signature offset with the top bit", WithSignatureOffset(0xFFFFFFF0), false, 0, ""},
        {"short signature", Truncated(PeFile({}), PeOffset + 3), false, 0, ""},
        {"short file header", Truncated(PeFile({}), fileHeader + 19), false, 0, ""},
        {"no magic", Truncated(PeFile({}), optional + 1), false, 0, ""},
        {"short PE32 optional header", Truncated(PeFile({}), optional + 223), false, 0, ""},
        {"short PE32+ optional header", Truncated(PeFile({0x8664, 0x2022, 0x20B, {}}), optional + 239), false, 0, ""},
        {"short section table", Truncated(PeFile({}), optional + 224 + 39), false, 0, ""},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A fresh reader per case, with GetFileInfo called before any getter is asked.
    for (const PeCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QStringLiteral("f.bin"));
        ASSERT_TRUE(testsupport::writeFile(path, c.Bytes));
        TPeFile pe;
        pe.SetFileName(path);
        pe.GetFileInfo();
        EXPECT_EQ(pe.IsValidPeFile(), c.Valid);
        EXPECT_EQ(pe.Bits(), c.Bits);
        EXPECT_EQ(pe.InfoStr(), QString::fromLatin1(c.Info));
    }
}

TEST(PeFile, MissingFileIsNotValidAndRereadingClearsOldResult)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.exe"));
    ASSERT_TRUE(testsupport::writeFile(path, PeFile({})));
    // The constructor takes the path; SetFileName later points the same object elsewhere.
    TPeFile pe(path);
    pe.GetFileInfo();
    ASSERT_TRUE(pe.IsValidPeFile());
    // Reading a missing file with the same object must clear validity, width and info instead of
    // keeping the earlier file's values.
    pe.SetFileName(dir.filePath(QStringLiteral("missing.exe")));
    pe.GetFileInfo();
    EXPECT_FALSE(pe.IsValidPeFile());
    EXPECT_EQ(pe.Bits(), 0);
    EXPECT_TRUE(pe.InfoStr().isEmpty());
}

namespace {

// The German table lacks FileVersion and CompanyName and has other values, which lets tests tell
// which table was read.
const QList<QPair<QString, QString>> EnglishStrings = {
    {QStringLiteral("CompanyName"), QStringLiteral("Crafted Ltd")},
    {QStringLiteral("FileDescription"), QStringLiteral("Crafted tool")},
    {QStringLiteral("FileVersion"), QStringLiteral("1.2.3.4")},
    {QStringLiteral("ProductVersion"), QStringLiteral("1.2.3")},
};
const QList<QPair<QString, QString>> GermanStrings = {
    {QStringLiteral("FileDescription"), QStringLiteral("Gebautes Werkzeug")},
    {QStringLiteral("ProductVersion"), QStringLiteral("9.9")},
};

// Each call overwrites the same file in dir, so one folder serves many cases.
TPeVersionInfo VersionOf(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("v.exe"));
    testsupport::writeFile(path, bytes);
    return TPeVersionInfo(path);
}

}   // namespace

TEST(PeVersionInfo, ReadsStringsOfTheFirstListedTranslation)
{
    QTemporaryDir dir;
    // The German table comes first, but the translation list names English first.
    const QByteArray version =
        VersionResource({{QStringLiteral("040704b0"), GermanStrings}, {QStringLiteral("040904B0"), EnglishStrings}},
                        {0x040904B0, 0x040704B0});
    // Both optional-header magics are tried, so the resource must be found in PE32 and PE32+
    // layouts alike.
    for (const quint16 magic : {quint16(0x10B), quint16(0x20B)}) {
        SCOPED_TRACE(magic);
        const TPeVersionInfo info = VersionOf(dir, PeFile({0x8664, 0x2002, magic, version}));
        ASSERT_TRUE(info.HasVersionInfo());
        // The key comes back as written for that table, in upper case; value names match in any
        // case, as the filedescription query shows.
        EXPECT_EQ(info.TableKey(), QStringLiteral("040904B0"));
        EXPECT_EQ(info.StringValue(QStringLiteral("ProductVersion")), QStringLiteral("1.2.3"));
        EXPECT_EQ(info.StringValue(QStringLiteral("FileVersion")), QStringLiteral("1.2.3.4"));
        EXPECT_EQ(info.StringValue(QStringLiteral("filedescription")), QStringLiteral("Crafted tool"));
        // A name absent from the chosen table gives an empty string.
        EXPECT_EQ(info.StringValue(QStringLiteral("LegalCopyright")), QString());
    }
}

TEST(PeVersionInfo, WithoutTranslationListTheFirstTableIsUsed)
{
    QTemporaryDir dir;
    // With an empty translation list the first table in file order, the German one, is read, so
    // FileVersion, which only English has, is empty.
    const TPeVersionInfo info = VersionOf(dir, PeFile({0x014C, 0x0002, 0x10B,
                                                       VersionResource({{QStringLiteral("040704b0"), GermanStrings},
                                                                        {QStringLiteral("040904b0"), EnglishStrings}},
                                                                       {})}));
    ASSERT_TRUE(info.HasVersionInfo());
    EXPECT_EQ(info.StringValue(QStringLiteral("FileDescription")), QStringLiteral("Gebautes Werkzeug"));
    EXPECT_EQ(info.StringValue(QStringLiteral("FileVersion")), QString());
}

TEST(PeVersionInfo, FilesWithoutAUsableResourceHaveNoVersionInfo)
{
    QTemporaryDir dir;
    QByteArray notVersion = VersionResource({{QStringLiteral("040904b0"), EnglishStrings}}, {0x040904B0});
    notVersion[6] = 'X';   // the root key is no longer VS_VERSION_INFO
    const struct {
        const char *Name;
        QByteArray Bytes;
    } cases[] = {
        {"no resource section", PeFile({})},
        {"other root key", PeFile({0x014C, 0x0002, 0x10B, notVersion})},
        {"16-bit NE", NeFile()},
        {"not an executable", QByteArray("plain text, nothing more")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(VersionOf(dir, c.Bytes).HasVersionInfo());
    }
}

TEST(PeVersionInfo, DamagedFilesAreReadSafely)
{
    QTemporaryDir dir;
    const QByteArray full =
        PeFile({0x014C, 0x0002, 0x10B, VersionResource({{QStringLiteral("040904b0"), EnglishStrings}}, {0x040904B0})});
    ASSERT_TRUE(VersionOf(dir, full).HasVersionInfo());
    // Prefixes of 0, 5, 10 and so on bytes, each shorter than the whole file, must all give no
    // version info.
    for (int size = 0; size < full.size(); size += 5) {
        // The resource no longer fits: nothing is read past the end and nothing is made up.
        EXPECT_FALSE(VersionOf(dir, full.left(size)).HasVersionInfo()) << size;
    }
    // Every byte of the resource directory and the version block in turn set to 0xFF:
    // lengths and offsets pointing anywhere must neither crash nor hang the reader.
    for (int at = SectionFileOffset; at < full.size(); ++at) {
        // The test bounds only the returned length: the true value has 7 characters, and 16 lets a
        // damaged one through while catching reads that run on.
        QByteArray damaged = full;
        damaged[at] = '\xFF';
        const QString version = VersionOf(dir, damaged).StringValue(QStringLiteral("FileVersion"));
        EXPECT_LE(version.size(), 16) << at;
    }
}

namespace {

// A minimal ELF header; no program headers unless interp is set.
QByteArray ElfBytes(bool is64, bool bigEndian, quint16 type, quint16 machine, bool interp)
{
    // The ELF header is 52 bytes for 32-bit files and 64 for 64-bit ones, and a program header
    // entry is 32 or 56 bytes; with interp one entry follows the header directly.
    const int headerSize = is64 ? 64 : 52;
    const int phSize = is64 ? 56 : 32;
    QByteArray b(headerSize + (interp ? phSize : 0), '\0');
    b.replace(0, 4,
              "\x7F"
              "ELF");
    // Class 1 or 2 for 32 or 64 bits, data 1 or 2 for little or big endian, then identification
    // version 1.
    b[4] = is64 ? 2 : 1;
    b[5] = bigEndian ? 2 : 1;
    b[6] = 1;
    const auto put16 = [&](int at, quint16 v) {
        bigEndian ? qToBigEndian(v, b.data() + at) : qToLittleEndian(v, b.data() + at);
    };
    const auto put32 = [&](int at, quint32 v) {
        bigEndian ? qToBigEndian(v, b.data() + at) : qToLittleEndian(v, b.data() + at);
    };
    // e_type at 16 and e_machine at 18 are written in the file's own byte order.
    put16(16, type);
    put16(18, machine);
    if (interp) {
        if (is64)
            put32(32, quint32(headerSize));   // low half of the 64-bit offset (little-endian only here)
        else
            put32(28, quint32(headerSize));
        // Entry size and count (one) go at their offsets for each class; the entry's type 3 marks
        // a loader path.
        put16(is64 ? 54 : 42, quint16(phSize));
        put16(is64 ? 56 : 44, 1);
        put32(headerSize, 3);   // PT_INTERP
    }
    return b;
}

}   // namespace

TEST(ElfFile, HeaderGivesWidthKindAndMachine)
{
    // Type 2 is a program and type 3 a shared object. A type-3 file with a loader header counts as
    // a program, one without as a library, and type 1 leaves the kind empty. A 40-byte header is
    // short, and cutting at 70 bytes leaves the 56-byte entry at 64 incomplete.
    const struct {
        const char *Name;
        QByteArray Bytes;
        bool Valid;
        int Bits;
        const char *Info;
    } cases[] = {
        {"64-bit program", ElfBytes(true, false, 2, 62, false), true, 64, "Executable / ELF64 / AMD64"},
        {"position-independent program", ElfBytes(true, false, 3, 183, true), true, 64, "Executable / ELF64 / ARM64"},
        {"shared library", ElfBytes(true, false, 3, 62, false), true, 64, "Library / ELF64 / AMD64"},
        {"32-bit big-endian program", ElfBytes(false, true, 2, 8, false), true, 32, "Executable / ELF32 / MIPS"},
        {"32-bit library with loader", ElfBytes(false, false, 3, 3, true), true, 32, "Executable / ELF32 / Intel 386"},
        {"object file", ElfBytes(true, false, 1, 62, false), true, 64, " / ELF64 / AMD64"},
        {"unlisted machine", ElfBytes(true, false, 2, 4660, false), true, 64, "Executable / ELF64 / UNKNOWN (4660)"},
        {"short header", ElfBytes(true, false, 2, 62, false).left(40), false, 0, ""},
        {"program headers past the end", ElfBytes(true, false, 3, 62, true).left(70), false, 0, ""},
        {"bad class",
         [] {
             // Class byte 7 is neither 32- nor 64-bit.
             QByteArray b = ElfBytes(true, false, 2, 62, false);
             b[4] = 7;
             return b;
         }(),
         false, 0, ""},
        {"not ELF", PeFile({}), false, 0, ""},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QStringLiteral("e.bin"));
        ASSERT_TRUE(testsupport::writeFile(path, c.Bytes));
        TElfFile elf(path);
        elf.GetFileInfo();
        EXPECT_EQ(elf.IsValidElfFile(), c.Valid);
        EXPECT_EQ(elf.Bits(), c.Bits);
        EXPECT_EQ(elf.InfoStr(), QString::fromLatin1(c.Info));
    }
}

TEST(ElfFile, RealToolsAreAProgramAndALibrary)
{
    // Uses the installed tools named by testsupport and skips when either is missing.
    const QString ffmpeg = testsupport::realFFmpeg();
    const QString library = testsupport::realMediaInfoLibrary();
    if (ffmpeg.isEmpty() || library.isEmpty())
        GTEST_SKIP() << "FFmpeg or the MediaInfo library is not installed";
    // The machine is checked only on x86_64; elsewhere the empty suffix matches any ending.
    const QString machine =
        QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64") ? QStringLiteral(" / AMD64") : QString();
    TElfFile program(ffmpeg);
    program.GetFileInfo();
    ASSERT_TRUE(program.IsValidElfFile());
    // The installed program's width must equal this build's word size.
    EXPECT_EQ(program.Bits(), QSysInfo::WordSize);
    EXPECT_TRUE(program.InfoStr().startsWith(QStringLiteral("Executable / ELF%1").arg(QSysInfo::WordSize)));
    EXPECT_TRUE(program.InfoStr().endsWith(machine));

    TElfFile shared(library);
    shared.GetFileInfo();
    ASSERT_TRUE(shared.IsValidElfFile());
    EXPECT_TRUE(shared.InfoStr().startsWith(QStringLiteral("Library / ELF%1").arg(QSysInfo::WordSize)));
    EXPECT_TRUE(shared.InfoStr().endsWith(machine));

    // An ELF program must not pass as a PE file.
    TPeFile notPe(ffmpeg);
    notPe.GetFileInfo();
    EXPECT_FALSE(notPe.IsValidPeFile());
}

TEST(ElfFile, HeadersFitOnlyAWholeFile)
{
    const QString library = testsupport::realMediaInfoLibrary();
    if (library.isEmpty())
        GTEST_SKIP() << "the MediaInfo library is not installed";
    const QByteArray whole = testsupport::readFile(library);
    // The library must exceed 1 MB so that its 1 MB prefix really cuts it.
    ASSERT_GT(whole.size(), 1000000);
    // A program header of type PT_LOAD whose bytes run past the end of the file.
    QByteArray segmentPastEnd = ElfBytes(true, false, 3, 62, true);
    // The entry at 64 gets type 1 and, 32 bytes into it, a file size of 0x10000, far beyond the
    // 120-byte file.
    qToLittleEndian<quint32>(1, segmentPastEnd.data() + 64);
    qToLittleEndian<quint64>(0x10000, segmentPastEnd.data() + 64 + 32);
    // Dropping the library's last 64 bytes or cutting it at 1 MB breaks the fit, while a bare
    // header with no tables fits. A file that is not ELF gives false.
    const struct {
        const char *Name;
        QByteArray Bytes;
        bool Fits;
    } cases[] = {
        {"whole library", whole, true},
        {"library cut at 1 MB", whole.left(1000000), false},
        {"library without its section table", whole.left(whole.size() - 64), false},
        {"header without tables", ElfBytes(true, false, 2, 62, false), true},
        {"segment past the end", segmentPastEnd, false},
        {"not ELF", PeFile({}), false},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QStringLiteral("e.bin"));
        ASSERT_TRUE(testsupport::writeFile(path, c.Bytes));
        TElfFile elf(path);
        elf.GetFileInfo();
        EXPECT_EQ(elf.HeadersFitFile(), c.Fits);
    }
}
