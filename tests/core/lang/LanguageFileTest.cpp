/*
 * Tests reading language ini files and choosing among them. LoadFromFile overlays a file's values
 * onto a TAppStrings. TLangIniList collects the usable ini files of a folder and looks items up by
 * native or short file name. LanguageFileLocale and StartupLanguageFile map file names to locales
 * and system language ids to files. InitLang, ApplyLanguageIni and SwitchLanguage pick a language
 * from the system or the settings file and apply it, recording the file in TAppParams.
 */
#include "core/lang/AppStrings.h"
#include "core/lang/LangIniList.h"
#include "core/lang/LanguageChoice.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::writeFile;

namespace {

// A fixture with a temporary folder. write reports a failed write through EXPECT_TRUE but still
// returns the path.
class LanguageFileTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    QString path(const QString &name) const { return tmp.filePath(name); }
    QString write(const QString &name, const QByteArray &text)
    {
        EXPECT_TRUE(writeFile(path(name), text));
        return path(name);
    }
};

TEST_F(LanguageFileTest, OverlaysWhatTheFileHolds)
{
    // Section and key names match without regard to case. The first occurrence of a key wins, so
    // "second occurrence" is never applied. Values are trimmed, so "Czech " gives Czech, and lines
    // starting with ; are ignored.
    const QString file = write(QStringLiteral("Czech.ini"),
                               "; comment\n"
                               "[info]\n"
                               "langname_inenglish = Czech \n"
                               "[main]\n"
                               "converting = P\xc5\x99\x65vod\n"   // lower-case section and key
                               "Converting=second occurrence\n"
                               "Ready=\n"
                               "; Done=commented out\n"
                               "[Errors]\n"
                               "actClose=Zav\xc5\x99\xc3\xadt\n"
                               "[ToolsInfo]\n"
                               "Caption=N\xc3\xa1stroje\n"
                               "actClose=ignored\n");
    TAppStrings s;
    s.LoadFromFile(file);
    EXPECT_EQ(s.LanguageName, u"Czech");
    EXPECT_EQ(s.Main.Converting, u"P\u0159evod");
    EXPECT_EQ(s.Main.Ready, u"");      // empty value empties the text
    EXPECT_EQ(s.Main.Done, u"Done");   // missing key keeps its text
    EXPECT_EQ(s.Errors.actClose, u"Zav\u0159\u00edt");
    EXPECT_EQ(s.ToolsInfo.Caption, u"N\u00e1stroje");
    // Even though the file gives ToolsInfo its own actClose, the test expects the value loaded for
    // Errors.actClose.
    EXPECT_EQ(s.ToolsInfo.actClose, s.Errors.actClose);   // never read from its own section
}

// Neither a missing file nor a folder path alters any text or LanguageName.
TEST_F(LanguageFileTest, MissingFileChangesNothing)
{
    TAppStrings s;
    s.Main.Converting = QStringLiteral("kept");
    s.LoadFromFile(path(QStringLiteral("none.ini")));
    s.LoadFromFile(tmp.path());
    EXPECT_EQ(s.Main.Converting, u"kept");
    EXPECT_EQ(s.LanguageName, u"English");
}

// Without LangName_InEnglish the texts still load but LanguageName becomes empty, and
// PrepareLangIniList leaves such a file out of the list.
TEST_F(LanguageFileTest, FileWithoutEnglishNameLoadsButIsNotListed)
{
    write(QStringLiteral("Nameless.ini"), "[INFO]\nLangName_Native=Sans nom\n[MAIN]\nConverting=Conversion\n");
    TAppStrings s;
    s.LoadFromFile(path(QStringLiteral("Nameless.ini")));
    EXPECT_EQ(s.Main.Converting, u"Conversion");
    EXPECT_EQ(s.LanguageName, u"");
    EXPECT_EQ(PrepareLangIniList(tmp.path()).Count(), 0);
}

// Only A.ini and b.ini qualify. c.ini has an empty English name, d.txt has the wrong extension,
// and sub/e.ini sits in a subfolder that is not searched. A comes before b, so ordering ignores
// case. The extension works with or without its leading dot, names are stored as absolute paths,
// and the native name is trimmed.
TEST_F(LanguageFileTest, ListTakesUsableFilesOfTheExtensionInNameOrder)
{
    write(QStringLiteral("b.ini"), "[INFO]\nLangName_InEnglish=Bee\nLangName_Native=  Native B \n");
    write(QStringLiteral("A.ini"), "[INFO]\nLangName_InEnglish=Ay\n");
    write(QStringLiteral("c.ini"), "[INFO]\nLangName_InEnglish=\nLangName_Native=C\n");
    write(QStringLiteral("d.txt"), "[INFO]\nLangName_InEnglish=Dee\n");
    write(QStringLiteral("sub/e.ini"), "[INFO]\nLangName_InEnglish=Ee\n");

    for (const QString &ext : {QStringLiteral("ini"), QStringLiteral(".ini")}) {
        TLangIniList list;
        list.SectionWithDisplayName = QStringLiteral("INFO");
        list.DisplayNameID = QStringLiteral("LangName_InEnglish");
        list.AddIniFilesFromDir(tmp.path(), ext);
        ASSERT_EQ(list.Count(), 2) << ext.toStdString();
        EXPECT_EQ(list.GetItem(0).FileName, QFileInfo(path(QStringLiteral("A.ini"))).absoluteFilePath());
        EXPECT_EQ(list.GetItem(0).DisplayName, u"Ay");
        EXPECT_EQ(list.GetItem(0).LangName_Native, u"");
        EXPECT_EQ(list.GetItem(1).LangName_InEnglish, u"Bee");
        EXPECT_EQ(list.GetItem(1).LangName_Native, u"Native B");
    }

    TLangIniList list;
    list.SectionWithDisplayName = QStringLiteral("INFO");
    list.DisplayNameID = QStringLiteral("LangName_InEnglish");
    // A folder that does not exist leaves the list empty.
    list.AddIniFilesFromDir(path(QStringLiteral("missing")), QStringLiteral("ini"));
    EXPECT_EQ(list.Count(), 0);
}

// German.ini and Deutsch2.ini both match " deutsch" once case and blanks are ignored, and the
// first one added is returned. Short file name lookups compare the name only, so a full path finds
// nothing.
TEST(LangIniList, LookupsIgnoreCaseAndBlanksAndTakeTheFirstMatch)
{
    TLangIniList list;
    const struct {
        const char *file, *native;
    } items[] = {{"/l/German.ini", "Deutsch"},
                 {"/l/Deutsch2.ini", " DEUTSCH "},
                 {"/l/French.ini", "Fran\xc3\xa7"
                                   "ais"}};
    for (const auto &i : items) {
        TLangIniListItem &item = list.Add();
        item.FileName = QString::fromUtf8(i.file);
        item.LangName_Native = QString::fromUtf8(i.native);
    }
    ASSERT_NE(list.GetItemByNativeName(QStringLiteral(" deutsch")), nullptr);
    EXPECT_EQ(list.GetItemByNativeName(QStringLiteral(" deutsch"))->FileName, u"/l/German.ini");
    EXPECT_EQ(list.GetItemByNativeName(QStringLiteral("FRAN\u00c7AIS")), &list.GetItem(2));
    EXPECT_EQ(list.GetItemByNativeName(QStringLiteral("English")), nullptr);
    EXPECT_EQ(list.GetItemByShortFileName(QStringLiteral("french.INI ")), &list.GetItem(2));
    EXPECT_EQ(list.GetItemByShortFileName(QStringLiteral("/l/French.ini")), nullptr);
}

// File names are matched without regard to case (czech.ini gives cs_CZ). An unknown or empty name
// falls back to en_US.
TEST(LanguageChoice, LocaleOfEachShippedFileForQtsOwnTexts)
{
    const struct {
        const char *file;
        const char *locale;
    } cases[] = {
        {"German.ini", "de_DE"},    {"Portuguese_BR.ini", "pt_BR"}, {"czech.ini", "cs_CZ"},   {"Russian.ini", "ru_RU"},
        {"Norwegian.ini", "nb_NO"}, {"English.ini", "en_US"},       {"Klingon.ini", "en_US"}, {"", "en_US"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageFileLocale(QString::fromLatin1(c.file)).name(), QLatin1String(c.locale)) << c.file;
}

// Id 23 maps to English.ini, and ids with no entry, such as 0, 3 or Hindi's id, also fall back to
// English.ini. NorwegianNynorsk maps to id 20.
TEST(LanguageChoice, StartupTable)
{
    const struct {
        int primary;
        const char *file;
    } cases[] = {{1, "Arabic.ini"},         {5, "Czech.ini"},    {7, "German.ini"},    {9, "English.ini"},
                 {22, "Portuguese_BR.ini"}, {23, "English.ini"}, {26, "Croatian.ini"}, {42, "Vietnamese.ini"},
                 {0, "English.ini"},        {3, "English.ini"}};
    for (const auto &c : cases)
        EXPECT_EQ(StartupLanguageFile(c.primary), QString::fromLatin1(c.file)) << c.primary;

    EXPECT_EQ(PrimaryLanguageId(QLocale::Czech), 5);
    EXPECT_EQ(PrimaryLanguageId(QLocale::English), 9);
    EXPECT_EQ(PrimaryLanguageId(QLocale::Portuguese), 22);
    EXPECT_EQ(PrimaryLanguageId(QLocale::NorwegianNynorsk), 20);
    EXPECT_EQ(StartupLanguageFile(PrimaryLanguageId(QLocale::Hindi)), u"English.ini");
}

// Points LangDir and IniName into the temporary folder. addLanguage writes a file whose English
// and native names are the same and which sets only MAIN's Converting.
class InitLangTest : public LanguageFileTest
{
protected:
    TAppParams params;
    TAppStrings strings;
    void SetUp() override
    {
        params.LangDir = path(QStringLiteral("lang"));
        params.IniName = path(QStringLiteral("tavrin.ini"));
    }
    void addLanguage(const char *file, const char *englishName, const char *converting)
    {
        write(QStringLiteral("lang/") + QLatin1String(file), QByteArray("[INFO]\nLangName_InEnglish=") + englishName
                                                                 + "\nLangName_Native=" + englishName
                                                                 + "\n[MAIN]\nConverting=" + converting + "\n");
    }
};

// On a first start, id 5 picks Czech.ini from the language folder, records it in params and loads
// its text. It also builds the global list, which here holds that single file.
TEST_F(InitLangTest, FirstStartFollowsTheSystemLanguage)
{
    addLanguage("Czech.ini", "Czech", "Prevod");
    InitLang(strings, params, true, 5);
    EXPECT_EQ(params.LanguageIni, u"Czech.ini");
    EXPECT_EQ(strings.Main.Converting, u"Prevod");
    ASSERT_NE(LangIniList(), nullptr);
    EXPECT_EQ(LangIniList()->Count(), 1);
}

// The file for id 5 is missing, so the German file present is not used instead, and the built-in
// English stays in place.
TEST_F(InitLangTest, SystemLanguageWithoutItsFileStaysEnglish)
{
    addLanguage("German.ini", "German", "Konvertierung");
    InitLang(strings, params, true, 5);
    EXPECT_EQ(params.LanguageIni, u"");
    EXPECT_EQ(strings.Main.Converting, u"Converting");
    EXPECT_EQ(strings.LanguageName, u"English");
}

// For ids 9 and 23, English.ini is recorded only once the file exists. Each pass copies params so
// the two runs share no state.
TEST_F(InitLangTest, EnglishAndUnlistedLanguagesUseEnglishIni)
{
    for (int primary : {9, 23}) {
        TAppParams p = params;
        TAppStrings s;
        InitLang(s, p, true, primary);
        EXPECT_EQ(p.LanguageIni, u"") << "built-in texts without English.ini";
    }
    addLanguage("English.ini", "English", "Converting (file)");
    for (int primary : {9, 23}) {
        TAppParams p = params;
        TAppStrings s;
        InitLang(s, p, true, primary);
        EXPECT_EQ(p.LanguageIni, u"English.ini");
        EXPECT_EQ(s.Main.Converting, u"Converting (file)");
    }
}

// On later starts the choice comes from LanguageIni in the settings file's MAIN section. A name
// whose file is missing is still recorded while the texts stay English, and a missing key records
// an empty name.
TEST_F(InitLangTest, LaterStartsTakeTheSettingsFile)
{
    addLanguage("Czech.ini", "Czech", "Prevod");
    addLanguage("German.ini", "German", "Konvertierung");
    write(QStringLiteral("tavrin.ini"), "[MAIN]\nLeft=0\nLanguageIni=German.ini\n");
    InitLang(strings, params, false, 5);
    EXPECT_EQ(params.LanguageIni, u"German.ini");
    EXPECT_EQ(strings.Main.Converting, u"Konvertierung");

    write(QStringLiteral("tavrin.ini"), "[MAIN]\nLeft=0\nLanguageIni=Missing.ini\n");
    TAppStrings s;
    InitLang(s, params, false, 5);
    EXPECT_EQ(params.LanguageIni, u"Missing.ini");
    EXPECT_EQ(s.Main.Converting, u"Converting");

    write(QStringLiteral("tavrin.ini"), "[MAIN]\nLeft=0\n");
    TAppStrings t;
    InitLang(t, params, false, 5);
    EXPECT_EQ(params.LanguageIni, u"");
    EXPECT_EQ(t.Main.Converting, u"Converting");
}

// Each language change starts again from English before overlaying, so Converting reverts when
// Partial.ini, which lacks it, replaces German. SwitchLanguage matches native names without regard
// to case and returns false for an unknown name, leaving params and texts as they were.
// ApplyLanguageIni with a missing file still records the name and resets the texts to English.
TEST_F(InitLangTest, SettingsAndSwitchesStartFromEnglish)
{
    addLanguage("German.ini", "German", "Konvertierung");
    write(QStringLiteral("lang/Partial.ini"), "[INFO]\nLangName_InEnglish=Partial\nLangName_Native=Teilweise\n"
                                              "[MAIN]\nReady=Bereit\n");
    TLangIniList &list = PrepareLangIniList(params.LangDir);

    ApplyLanguageIni(strings, params, QStringLiteral("German.ini"));
    EXPECT_EQ(strings.Main.Converting, u"Konvertierung");

    EXPECT_TRUE(SwitchLanguage(strings, params, list, QStringLiteral("teilweise")));
    EXPECT_EQ(params.LanguageIni, u"Partial.ini");
    EXPECT_EQ(strings.Main.Converting, u"Converting");
    EXPECT_EQ(strings.Main.Ready, u"Bereit");
    EXPECT_EQ(strings.LanguageName, u"Partial");

    EXPECT_FALSE(SwitchLanguage(strings, params, list, QStringLiteral("Klingon")));
    EXPECT_EQ(params.LanguageIni, u"Partial.ini");
    EXPECT_EQ(strings.Main.Ready, u"Bereit");

    ApplyLanguageIni(strings, params, QStringLiteral("Gone.ini"));
    EXPECT_EQ(params.LanguageIni, u"Gone.ini");
    EXPECT_EQ(strings.Main.Ready, u"Ready");
}

}   // namespace
