/*
 * Maps between system locales, numeric primary-language identifiers and language file names, and
 * loads the chosen file into the string table. Two tables link each identifier to a startup file
 * and to a QLocale language. PrepareLangIniList replaces the file-wide list that LangIniList
 * returns. InitLang builds that list, then loads either the file named in the program's ini or the
 * file for a given identifier. ApplyLanguageIni and SwitchLanguage reset to English before
 * loading, so keys a file lacks do not keep the previous language's text.
 */
#include "core/lang/LanguageChoice.h"

#include "core/app/IniDocument.h"

#include <QFileInfo>

namespace {

struct StartupLanguage {
    int primaryLanguage;
    const char *fileName;
};

// Identifiers not listed here, such as 9, which LocaleLanguages pairs with English, fall through
// to English.ini in StartupLanguageFile.
const StartupLanguage StartupLanguages[] = {
    {1, "Arabic.ini"},      {2, "Bulgarian.ini"},      {4, "Chinese_Simplified.ini"},
    {5, "Czech.ini"},       {6, "Danish.ini"},         {7, "German.ini"},
    {8, "Greek.ini"},       {10, "Spanish.ini"},       {11, "Finnish.ini"},
    {12, "French.ini"},     {13, "Hebrew.ini"},        {14, "Hungarian.ini"},
    {15, "Icelandic.ini"},  {16, "Italian.ini"},       {17, "Japanese.ini"},
    {18, "Korean.ini"},     {19, "Dutch.ini"},         {20, "Norwegian.ini"},
    {21, "Polish.ini"},     {22, "Portuguese_BR.ini"}, {24, "Romanian.ini"},
    {25, "Russian.ini"},    {26, "Croatian.ini"},      {27, "Slovak.ini"},
    {28, "Albanian.ini"},   {29, "Swedish.ini"},       {30, "Thai.ini"},
    {31, "Turkish.ini"},    {34, "Ukrainian.ini"},     {35, "Belarusian.ini"},
    {36, "Slovenian.ini"},  {37, "Estonian.ini"},      {38, "Latvian.ini"},
    {39, "Lithuanian.ini"}, {42, "Vietnamese.ini"},
};

struct LocaleLanguage {
    QLocale::Language language;
    int primaryLanguage;
};

// Windows gives Serbian and Bosnian the primary identifier of Croatian, and both Norwegian
// written forms one identifier.
const LocaleLanguage LocaleLanguages[] = {
    {QLocale::Arabic, 1},
    {QLocale::Bulgarian, 2},
    {QLocale::Chinese, 4},
    {QLocale::Czech, 5},
    {QLocale::Danish, 6},
    {QLocale::German, 7},
    {QLocale::Greek, 8},
    {QLocale::English, 9},
    {QLocale::Spanish, 10},
    {QLocale::Finnish, 11},
    {QLocale::French, 12},
    {QLocale::Hebrew, 13},
    {QLocale::Hungarian, 14},
    {QLocale::Icelandic, 15},
    {QLocale::Italian, 16},
    {QLocale::Japanese, 17},
    {QLocale::Korean, 18},
    {QLocale::Dutch, 19},
    {QLocale::NorwegianBokmal, 20},
    {QLocale::NorwegianNynorsk, 20},
    {QLocale::Polish, 21},
    {QLocale::Portuguese, 22},
    {QLocale::Romanian, 24},
    {QLocale::Russian, 25},
    {QLocale::Croatian, 26},
    {QLocale::Serbian, 26},
    {QLocale::Bosnian, 26},
    {QLocale::Slovak, 27},
    {QLocale::Albanian, 28},
    {QLocale::Swedish, 29},
    {QLocale::Thai, 30},
    {QLocale::Turkish, 31},
    {QLocale::Ukrainian, 34},
    {QLocale::Belarusian, 35},
    {QLocale::Slovenian, 36},
    {QLocale::Estonian, 37},
    {QLocale::Latvian, 38},
    {QLocale::Lithuanian, 39},
    {QLocale::Vietnamese, 42},
};

// Null until PrepareLangIniList runs. Each call replaces the list, which destroys the old one and
// every item pointer taken from it.
std::unique_ptr<TLangIniList> TheLangIniList;

QString languageFilePath(const TAppParams &params, const QString &fileName)
{
    return params.LangDir + u'/' + fileName;
}

}   // namespace

QString StartupLanguageFile(int primaryLanguage)
{
    for (const StartupLanguage &l : StartupLanguages) {
        if (l.primaryLanguage == primaryLanguage)
            return QString::fromLatin1(l.fileName);
    }
    // English.ini is the fallback for any identifier missing from the table, including the 0 that
    // PrimaryLanguageId returns.
    return QStringLiteral("English.ini");
}

int PrimaryLanguageId(QLocale::Language language)
{
    for (const LocaleLanguage &l : LocaleLanguages) {
        if (l.language == language)
            return l.primaryLanguage;
    }
    // 0 appears in neither table, so an unknown locale language ends up with English.ini.
    return 0;
}

QLocale LanguageFileLocale(const QString &languageIni)
{
    // Only the file name counts. " lang/german.ini " becomes "german.ini", matches "German.ini"
    // ignoring case, gives 7, then QLocale::German. The first LocaleLanguages entry with the
    // identifier wins, so 26 gives Croatian and 20 gives NorwegianBokmal.
    const QString name = QFileInfo(languageIni.trimmed()).fileName();
    for (const StartupLanguage &l : StartupLanguages) {
        if (name.compare(QLatin1String(l.fileName), Qt::CaseInsensitive) != 0)
            continue;
        for (const LocaleLanguage &ll : LocaleLanguages) {
            if (ll.primaryLanguage == l.primaryLanguage)
                return QLocale(ll.language);
        }
    }
    return QLocale(QLocale::English);
}

int SystemPrimaryLanguage()
{
    // The language of messages: LC_ALL, else LC_MESSAGES, else LANG (on Unix; uiLanguages
    // reads them in that order), where language() follows the number format's variables.
    const QStringList languages = QLocale::system().uiLanguages();
    // With no UI languages reported, the system locale's own language is used instead.
    return PrimaryLanguageId(languages.isEmpty() ? QLocale::system().language()
                                                 : QLocale(languages.first()).language());
}

TLangIniList *LangIniList()
{
    return TheLangIniList.get();
}

TLangIniList &PrepareLangIniList(const QString &langDir)
{
    // The section and key must be set before AddIniFilesFromDir, which reads them to decide which
    // files are listed.
    TheLangIniList = std::make_unique<TLangIniList>();
    TheLangIniList->SectionWithDisplayName = QStringLiteral("INFO");
    TheLangIniList->DisplayNameID = QStringLiteral("LangName_InEnglish");
    TheLangIniList->AddIniFilesFromDir(langDir, QStringLiteral("ini"));
    return *TheLangIniList;
}

void InitLang(TAppStrings &strings, TAppParams &params, bool useSystemLanguage, int primaryLanguage)
{
    PrepareLangIniList(params.LangDir);
    if (!useSystemLanguage) {
        // In this branch primaryLanguage is not used. The name read from MAIN/LanguageIni is
        // passed straight to LoadFromFile, with no isFile test as in the other branch.
        params.LanguageIni = IniDocument::fromFile(params.IniName)
                                 .ReadString(QStringLiteral("MAIN"), QStringLiteral("LanguageIni"), QString());
        strings.LoadFromFile(languageFilePath(params, params.LanguageIni));
        return;
    }
    const QString fileName = StartupLanguageFile(primaryLanguage);
    // When the file is absent, LanguageIni keeps its old value and the strings keep whatever texts
    // they already hold.
    if (QFileInfo(languageFilePath(params, fileName)).isFile()) {
        params.LanguageIni = fileName;
        strings.LoadFromFile(languageFilePath(params, fileName));
    }
}

void ApplyLanguageIni(TAppStrings &strings, TAppParams &params, const QString &languageIni)
{
    params.LanguageIni = languageIni;
    // LoadFromFile only overlays the keys a file has, so SetEN clears the previous language first.
    strings.SetEN();
    strings.LoadFromFile(languageFilePath(params, languageIni));
}

bool SwitchLanguage(TAppStrings &strings, TAppParams &params, const TLangIniList &list, const QString &nativeName)
{
    const TLangIniListItem *item = list.GetItemByNativeName(nativeName);
    if (!item)
        return false;
    // Only the file name is stored, the form that InitLang and ApplyLanguageIni join back onto
    // LangDir. The item's full path is loaded directly. When no native name matches, nothing
    // changes and false is returned.
    params.LanguageIni = QFileInfo(item->FileName).fileName();
    strings.SetEN();
    strings.LoadFromFile(item->FileName);
    return true;
}
