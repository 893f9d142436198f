/*
 * Tests IniFile, which loads a settings file into an IniDocument, keeps reads and writes in memory
 * and writes the file only on UpdateFile. Loaded tells whether the file could be read. A missing
 * file starts empty and is created on update, while a file that exists but cannot be read is never
 * replaced. Files with a UTF-16 or UTF-8 byte order mark are decoded by it, 8-bit text in a
 * Windows code page still reads, and a rewritten file comes out as UTF-8 with its line breaks
 * kept.
 */
#include "core/app/IniFile.h"

#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(IniFile, MissingFileReadsDefaultsAndIsCreatedOnUpdate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavrin.ini"));
    IniFile ini(path);
    EXPECT_FALSE(ini.Loaded());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MAIN"), QStringLiteral("Left"), 5), 5);
    ini.WriteInteger(QStringLiteral("MAIN"), QStringLiteral("Left"), 10);
    EXPECT_FALSE(QFile::exists(path));   // nothing reaches the disk before UpdateFile
    ASSERT_TRUE(ini.UpdateFile());
    // A fresh IniFile reads the disk again, which proves the update was written, and lookup there
    // is still case-insensitive.
    EXPECT_EQ(IniFile(path).ReadInteger(QStringLiteral("main"), QStringLiteral("left"), 5), 10);
}

TEST(IniFile, UpdateRewritesInPlaceKeepingEncodingSafeAndLineBreaks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profile.ini"));
    // A file written on Windows in its ANSI code page.
    ASSERT_TRUE(testsupport::writeFile(path, QByteArray("[MAIN]\r\n; Gr\xF6\xDF"
                                                        "e\r\nDir=C:\\Vid\xE9os\r\nOther=1\r\n")));
    IniFile ini(path);
    ASSERT_TRUE(ini.Loaded());
    EXPECT_EQ(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("Dir"), QString()),
              QStringLiteral("C:\\Vid\u00e9os"));
    ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("Dir"), QStringLiteral("/home/\u65e5\u672c"));
    ASSERT_TRUE(ini.UpdateFile());
    // The untouched comment line is re-encoded to UTF-8 along with the new value, and the CR LF
    // breaks stay.
    EXPECT_EQ(testsupport::readFile(path),
              QStringLiteral("[MAIN]\r\n; Gr\u00f6\u00dfe\r\nDir=/home/\u65e5\u672c\r\nOther=1\r\n").toUtf8());
}

TEST(IniFile, ReadsUtf16AndUtf8WithBom)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("[INFO]\r\nLangName_Native=\u010ce\u0161tina\r\n");
    // The UTF-16 file is built by hand: a little-endian byte order mark, then the low byte of each
    // character before its high byte.
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : text) {
        utf16 += char(c.unicode() & 0xFF);
        utf16 += char(c.unicode() >> 8);
    }
    const QString a = dir.filePath(QStringLiteral("a.ini"));
    const QString b = dir.filePath(QStringLiteral("b.ini"));
    ASSERT_TRUE(testsupport::writeFile(a, utf16));
    // After its byte order mark, the UTF-8 file must still yield a section named INFO for the
    // lookup to succeed.
    ASSERT_TRUE(testsupport::writeFile(b, QByteArray("\xEF\xBB\xBF") + text.toUtf8()));
    for (const QString &path : {a, b}) {
        EXPECT_EQ(IniDocument::fromFile(path).ReadString(QStringLiteral("info"), QStringLiteral("langname_native"),
                                                         QString()),
                  QStringLiteral("\u010ce\u0161tina"))
            << path.toStdString();
    }
}

TEST(IniFile, UnreadableFileIsNeverOverwritten)
{
    QTemporaryDir dir;
    // A directory in the file's place cannot be read or replaced.
    IniFile asDir(dir.path());
    EXPECT_FALSE(asDir.Loaded());
    asDir.WriteString(QStringLiteral("MAIN"), QStringLiteral("k"), QStringLiteral("v"));
    // UpdateFile reports false instead of writing.
    EXPECT_FALSE(asDir.UpdateFile());

    // Root ignores file permissions, so the write-only file would still be readable and the check
    // would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not apply to root";
    const QString path = dir.filePath(QStringLiteral("locked.ini"));
    ASSERT_TRUE(testsupport::writeFile(path, "[MAIN]\nKeep=1\n"));
    // The file exists but cannot be read, so Loaded is false. Writing would replace Keep=1, which
    // was never read, so UpdateFile must refuse.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    IniFile locked(path);
    EXPECT_FALSE(locked.Loaded());
    locked.WriteString(QStringLiteral("MAIN"), QStringLiteral("New"), QStringLiteral("1"));
    EXPECT_FALSE(locked.UpdateFile());
    // Read permission is restored so the file's bytes can be compared with what was first written.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("[MAIN]\nKeep=1\n"));
}

}   // namespace
