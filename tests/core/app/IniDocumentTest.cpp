/*
 * Tests IniDocument, which holds INI text in memory and looks up section and key names trimmed and
 * without regard to case. Reads use the first matching section and the first matching key in it.
 * They skip comments, lines without '=' and keys that come before any section. Writes edit single
 * lines: an existing key is replaced in place, a new key goes after the section's last key line or
 * right after its header, and a new section is appended at the end, so toText keeps every
 * untouched line. ReadInteger and ReadBool parse decimal and hex on top of the string values.
 */
#include "core/app/IniDocument.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The sample gathers edge cases: a key before any section, a comment containing '=', padding
// around key and value, an empty value, a duplicate key in another case, a line without '=', a
// padded section name and a second MAIN section.
const QString kSample = QStringLiteral("orphan=before any section\r\n"
                                       "[Main]\r\n"
                                       "; a comment=not a key\r\n"
                                       "  Name  =  spaced value  \r\n"
                                       "Empty=\r\n"
                                       "name=second occurrence\r\n"
                                       "noequals\r\n"
                                       "\r\n"
                                       "; leads into the next section\r\n"
                                       "[ Other ]\r\n"
                                       "Key=1\r\n"
                                       "[MAIN]\r\n"
                                       "Late=from repeated section\r\n");

TEST(IniDocument, ReadsWithProfileSemantics)
{
    const IniDocument ini = IniDocument::fromText(kSample);
    const QString main = QStringLiteral("MAIN");
    EXPECT_EQ(ini.ReadString(main, QStringLiteral("NAME"), QStringLiteral("d")), QStringLiteral("spaced value"));
    // The lookup key is trimmed as well, as " name " shows, and the value comes back without its
    // padding.
    EXPECT_EQ(ini.ReadString(QStringLiteral("main"), QStringLiteral(" name "), QStringLiteral("d")),
              QStringLiteral("spaced value"));
    // An empty value still counts as present, so the default is not used and ValueExists is true.
    EXPECT_EQ(ini.ReadString(main, QStringLiteral("Empty"), QStringLiteral("d")), QString());
    EXPECT_TRUE(ini.ValueExists(main, QStringLiteral("empty")));
    EXPECT_EQ(ini.ReadString(main, QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
    // A comment line never yields a key, even though it contains '='.
    EXPECT_EQ(ini.ReadString(main, QStringLiteral("; a comment"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString(main, QStringLiteral("noequals"), QStringLiteral("d")), QStringLiteral("d"));
    // orphan lies before the first header, so it belongs to no section.
    EXPECT_EQ(ini.ReadString(main, QStringLiteral("orphan"), QStringLiteral("d")), QStringLiteral("d"));
    // The first section of a name counts.
    EXPECT_EQ(ini.ReadString(main, QStringLiteral("Late"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("other"), QStringLiteral("key"), QStringLiteral("d")), QStringLiteral("1"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Missing")));
    // Section names come back trimmed, in their first spelling, once each.
    EXPECT_EQ(ini.Sections(), (QStringList{QStringLiteral("Main"), QStringLiteral("Other")}));
    // Keys come only from the first Main section, once each, in their first spelling.
    EXPECT_EQ(ini.SectionKeys(main), (QStringList{QStringLiteral("Name"), QStringLiteral("Empty")}));
}

TEST(IniDocument, IntegerAndBooleanRules)
{
    struct Case {
        const char *value;
        qint32 expected;   // with default -77
    };
    // Integers accept padding, a sign, and 0x, 0X or $ hex prefixes. Hex is read as 32 bits, so
    // $FFFFFFFF gives -1. Decimal or hex that does not fit, trailing text, an empty digit part or
    // a fraction all yield the default.
    const Case cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"-3", -3},
        {"+4", 4},
        {"0x1A", 26},
        {"0X1a", 26},
        {"$ff", 255},
        {"$FFFFFFFF", -1},
        {"0x7fffffff", 2147483647},
        {"2147483647", 2147483647},
        {"0x", -77},
        {"$", -77},
        {"0x-1", -77},
        {"12abc", -77},
        {"true", -77},
        {"", -77},
        {"1.5", -77},
        {"99999999999", -77},
        {"0x1FFFFFFFF", -77},
        {"1 2", -77},
    };
    for (const Case &c : cases) {
        IniDocument ini;
        ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QString::fromLatin1(c.value));
        // The value is written under S and K and read under s and k, which checks case-insensitive
        // lookup on a fresh document.
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("s"), QStringLiteral("k"), -77), c.expected) << c.value;
    }

    struct BoolCase {
        const char *value;
        bool def;
        bool expected;
    };
    // Any nonzero integer is true. A value that is not an integer, such as true or yes, gives the
    // default, and so does an empty value.
    const BoolCase bools[] = {
        {"1", false, true},     {"0", true, false},  {"-1", false, true}, {"5", false, true}, {"0x0", true, false},
        {"true", false, false}, {"yes", true, true}, {"", true, true},    {"", false, false},
    };
    for (const BoolCase &c : bools) {
        IniDocument ini;
        ini.WriteString(QStringLiteral("S"), QStringLiteral("B"), QString::fromLatin1(c.value));
        EXPECT_EQ(ini.ReadBool(QStringLiteral("S"), QStringLiteral("B"), c.def), c.expected) << c.value;
    }
    IniDocument ini;
    ini.WriteBool(QStringLiteral("S"), QStringLiteral("On"), true);
    ini.WriteInteger(QStringLiteral("S"), QStringLiteral("N"), -12);
    // WriteBool stores 1, and WriteInteger stores plain decimal.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("On"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("N"), QString()), QStringLiteral("-12"));
}

TEST(IniDocument, WritesKeepEveryOtherLine)
{
    IniDocument ini = IniDocument::fromText(kSample);
    ini.WriteString(QStringLiteral("main"), QStringLiteral("Name"), QStringLiteral("new"));
    ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("Added"), QStringLiteral("a"));
    ini.WriteString(QStringLiteral("Other"), QStringLiteral("Key2"), QStringLiteral("b"));
    // The expected text shows that the rewritten Name line loses its padding. Added goes after the
    // last key line, ahead of noequals, and the new section is appended with the document's CR LF
    // breaks. Every other line, the repeated MAIN section included, is kept as it was.
    ini.WriteString(QStringLiteral("Fresh"), QStringLiteral("K"), QStringLiteral("c"));
    // Only the first occurrence is updated; the later duplicate stays as it was.
    EXPECT_EQ(ini.toText(), QStringLiteral("orphan=before any section\r\n"
                                           "[Main]\r\n"
                                           "; a comment=not a key\r\n"
                                           "Name=new\r\n"
                                           "Empty=\r\n"
                                           "name=second occurrence\r\n"
                                           "Added=a\r\n"
                                           "noequals\r\n"
                                           "\r\n"
                                           "; leads into the next section\r\n"
                                           "[ Other ]\r\n"
                                           "Key=1\r\n"
                                           "Key2=b\r\n"
                                           "[MAIN]\r\n"
                                           "Late=from repeated section\r\n"
                                           "[Fresh]\r\n"
                                           "K=c\r\n"));
}

TEST(IniDocument, WritesIntoEmptySectionsAndDeletes)
{
    IniDocument ini = IniDocument::fromText(QStringLiteral("[A]\n[B]\nx=1\n"));
    // A has no keys, so k=v goes right after its header, before B, and the source's bare \n line
    // ends are kept.
    ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(ini.toText(), QStringLiteral("[A]\nk=v\n[B]\nx=1\n"));
    ini.DeleteKey(QStringLiteral("b"), QStringLiteral("X"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("B"), QStringLiteral("x")));
    ini.EraseSection(QStringLiteral("A"));
    // EraseSection drops the header together with its lines. DeleteKey above already removed x=1,
    // so only the empty B header is left.
    EXPECT_EQ(ini.toText(), QStringLiteral("[B]\n"));

    IniDocument empty;
    // A document built empty creates the section on its first write.
    empty.WriteString(QStringLiteral("MAIN"), QStringLiteral("AppName"), QStringLiteral("Tavrin"));
    EXPECT_EQ(empty.ReadString(QStringLiteral("main"), QStringLiteral("appname"), QString()), QStringLiteral("Tavrin"));
}

}   // namespace
