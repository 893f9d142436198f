#pragma once
// Which language the program shows: the first choice at start, the language the settings
// file names, and a switch from the Options window.
//
// A switch from the Options window:
//     if (SwitchLanguage(AppStrings(), AppParams, *LangIniList(), selectedNativeName))
//         ... every window takes the new texts (the desktop program sends LanguageChange) ...
#include "core/app/AppParams.h"
#include "core/lang/AppStrings.h"
#include "core/lang/LangIniList.h"

#include <QLocale>

// The start-up language table: a Windows primary language identifier (the low 10 bits of a
// locale identifier) to the language file's name; "English.ini" for every other value.
QString StartupLanguageFile(int primaryLanguage);
// The primary language identifier of a language; 0 for one the start-up table has no file for
// (English is 9).
int PrimaryLanguageId(QLocale::Language language);
// The user's language, QLocale::system().language(), as a primary language identifier.
int SystemPrimaryLanguage();

// The locale a language file is written for, from its file name ("German.ini" -> German,
// "Portuguese_BR.ini" -> Portuguese (Brazil)); English for English.ini and unknown names.
// Qt's own texts (standard buttons, dialogs) are translated for it.
QLocale LanguageFileLocale(const QString &languageIni);

// The program's language list; nullptr until PrepareLangIniList has run.
TLangIniList *LangIniList();
// Replaces the language list with the language files ("*.ini") of langDir, listed by their
// INFO/LangName_InEnglish.
TLangIniList &PrepareLangIniList(const QString &langDir);

// The first language at start: builds the language list from params.LangDir, then, when
// useSystemLanguage is false, takes MAIN/LanguageIni of the settings file params.IniName;
// otherwise the start-up table's file for primaryLanguage (kept only when it exists).
// params.LanguageIni becomes that name and the file is loaded over the current texts.
void InitLang(TAppStrings &strings, TAppParams &params, bool useSystemLanguage, int primaryLanguage);

// The settings file names a language: params.LanguageIni becomes languageIni, the texts go
// back to English and the file of that name in params.LangDir is loaded (when it exists).
void ApplyLanguageIni(TAppStrings &strings, TAppParams &params, const QString &languageIni);

// The Options window's choice: the first listed language whose native name is nativeName
// becomes the language (params.LanguageIni = its file name without directory, English, then
// the file). Returns false, changing nothing, when no listed language has that name; the
// caller then has no windows to update.
bool SwitchLanguage(TAppStrings &strings, TAppParams &params, const TLangIniList &list, const QString &nativeName);
