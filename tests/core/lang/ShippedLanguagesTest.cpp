/*
 * Checks the language files in resources/lang against the built-in English string table. The set
 * of .ini files must match the language identifiers in ShippedLanguages, and each native language
 * name must be distinct. Every file must read as UTF-8 and hold every file-backed key, with the
 * same placeholder counts as English and no unknown keys. English.ini must reproduce the built-in
 * texts exactly.
 */
#include "core/app/IniDocument.h"
#include "core/app/TextFile.h"
#include "core/lang/AppStrings.h"
#include "core/lang/LanguageChoice.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString langDir()
{
    return testsupport::sourceDir() + QStringLiteral("/resources/lang");
}

// The languages we ship, by the primary language identifier that picks each at first start.
const int ShippedLanguages[] = {9, 7, 12, 10, 16, 21, 5, 25, 22};

// Counts of "%s" and of the two-character escapes backslash-n and backslash-t as written in the
// ini files. The defaulted == compares all three, so a translation may move a placeholder but not
// add or drop one: "Cannot open %s\n" gives {1, 1, 0}.
struct Placeholders {
    qsizetype args, lineBreaks, tabs;
    bool operator==(const Placeholders &) const = default;
};

Placeholders placeholdersOf(const QString &text)
{
    return {text.count(u"%s"), text.count(u"\\n"), text.count(u"\\t")};
}

TEST(ShippedLanguages, EveryLanguageFileIsShipped)
{
    QStringList expected;
    // Names come from StartupLanguageFile, so an .ini that no identifier picks, or an identifier
    // whose file is missing, shows up as a difference.
    for (int primary : ShippedLanguages)
        expected << StartupLanguageFile(primary);
    QStringList shipped = QDir(langDir()).entryList({QStringLiteral("*.ini")}, QDir::Files);
    // Directory order and array order differ, and QStringList equality is ordered, so both lists
    // are sorted before comparing.
    expected.sort();
    shipped.sort();
    EXPECT_EQ(shipped, expected);

    const TLangIniList &list = PrepareLangIniList(langDir());
    EXPECT_EQ(list.Count(), qsizetype(std::size(ShippedLanguages)));
    QSet<QString> natives;
    for (qsizetype i = 0; i < list.Count(); ++i)
        natives.insert(list.GetItem(i).LangName_Native);
    // A duplicate native name collapses in the set, making its size smaller than the list's count.
    EXPECT_EQ(natives.size(), list.Count()) << "native names must tell the languages apart";
}

TEST(ShippedLanguages, EveryFileHasEveryKeyWithTheSamePlaceholders)
{
    const TAppStrings english;
    for (int primary : ShippedLanguages) {
        const QString file = langDir() + u'/' + StartupLanguageFile(primary);
        SCOPED_TRACE(file.toStdString());
        bool ok = false;
        const QString text = ReadTextFile(file, &ok);
        // An unreadable file is recorded as a failure and skipped, so the remaining languages are
        // still checked.
        if (!ok) {
            ADD_FAILURE() << "cannot read";
            continue;
        }
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << "not valid UTF-8";
        const IniDocument ini = IniDocument::fromText(text);

        EXPECT_FALSE(ini.ReadString(QStringLiteral("INFO"), QStringLiteral("LangName_InEnglish"), {}).isEmpty());
        EXPECT_FALSE(ini.ReadString(QStringLiteral("INFO"), QStringLiteral("LangName_Native"), {}).isEmpty());
        EXPECT_FALSE(ini.ReadString(QStringLiteral("DESKTOP"), QStringLiteral("GenericName"), {}).isEmpty());
        EXPECT_FALSE(ini.ReadString(QStringLiteral("DESKTOP"), QStringLiteral("Comment"), {}).isEmpty());

        QSet<QString> known;
        for (const TAppStringKey &k : AppStringKeys()) {
            if (!k.ReadFromFile())
                continue;
            // Known keys are uppercased so the reverse check below ignores case; keys not read
            // from files are neither required nor known.
            known.insert(QString(k.Section).toUpper() + u'/' + QString(k.Key).toUpper());
            const QString section(k.Section), key(k.Key);
            if (!ini.ValueExists(section, key)) {
                ADD_FAILURE() << "missing " << k.Section.data() << "/" << k.Key.data();
                continue;
            }
            const QString value = ini.ReadString(section, key, {});
            EXPECT_TRUE(placeholdersOf(value) == placeholdersOf(k.Get(english)))
                << k.Section.data() << "/" << k.Key.data() << ": " << value.toStdString();
            // An empty translation passes only where the English text is empty too.
            if (!k.Get(english).isEmpty()) {
                EXPECT_FALSE(value.isEmpty()) << k.Section.data() << "/" << k.Key.data();
            }
        }
        for (const QString &section : ini.Sections()) {
            // INFO describes the file, DESKTOP the menu entry's texts: neither is a program text.
            if (section.compare(u"INFO", Qt::CaseInsensitive) == 0
                || section.compare(u"DESKTOP", Qt::CaseInsensitive) == 0)
                continue;
            // The reverse direction: any key in the file that no table entry reads is reported.
            for (const QString &key : ini.SectionKeys(section))
                EXPECT_TRUE(known.contains(section.toUpper() + u'/' + key.toUpper()))
                    << "unknown key " << section.toStdString() << "/" << key.toStdString();
        }
    }
}

TEST(ShippedLanguages, EnglishFileHoldsTheBuiltInTexts)
{
    TAppStrings s;
    // Every text is first set to "x", so any key the load leaves untouched keeps "x" and differs
    // from the built-in value.
    for (const TAppStringKey &k : AppStringKeys())
        k.Text(s) = QStringLiteral("x");
    s.LoadFromFile(langDir() + QStringLiteral("/English.ini"));
    const TAppStrings english;
    for (const TAppStringKey &k : AppStringKeys())
        EXPECT_EQ(k.Get(s), k.Get(english)) << k.Group.data() << "." << k.Key.data();
    EXPECT_EQ(s.LanguageName, u"English");
}

}   // namespace
