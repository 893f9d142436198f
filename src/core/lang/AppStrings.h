#pragma once
// The string table: every text the user sees, in seven groups. Code reads the texts as typed
// fields (AppStrings().Main.Converting); language files and checks reach them by name through
// AppStringKeys().
#include "core/lang/AppStringList.h"

#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <span>

#define TAVRIN_STRING_FIELD(Key, English) QString Key;

struct TMainModuleStrings {
    TAVRIN_STRINGS_MAIN(TAVRIN_STRING_FIELD)
};
struct TErrorsModuleStrings {
    TAVRIN_STRINGS_ERRORS(TAVRIN_STRING_FIELD)
};
struct TFileInfoModuleStrings {
    TAVRIN_STRINGS_FILEINFO(TAVRIN_STRING_FIELD)
};
struct TOptionsModuleStrings {
    TAVRIN_STRINGS_OPTIONS(TAVRIN_STRING_FIELD)
};
struct TProgressModuleStrings {
    TAVRIN_STRINGS_PROGRESS(TAVRIN_STRING_FIELD)
};
struct TAboutModuleStrings {
    TAVRIN_STRINGS_ABOUT(TAVRIN_STRING_FIELD)
};
struct TToolsInfoModuleStrings {
    TAVRIN_STRINGS_TOOLSINFO(TAVRIN_STRING_FIELD)
};

#undef TAVRIN_STRING_FIELD

class TAppStrings
{
public:
    TAppStrings() { SetEN(); }

    TMainModuleStrings Main;
    TErrorsModuleStrings Errors;
    TFileInfoModuleStrings FileInfo;
    TOptionsModuleStrings Options;
    TProgressModuleStrings Progress;
    TAboutModuleStrings About;
    TToolsInfoModuleStrings ToolsInfo;
    // English name of the loaded language; "English" for the built-in texts.
    QString LanguageName;

    // Every text back to English.
    void SetEN();
    // Overlays the texts a language file holds; keys it lacks keep their current text.
    // Callers switching languages call SetEN first.
    void LoadFromFile(const QString &fName);

    // A text by group and key, letter case ignored ("Main"/"MAIN", "Converting");
    // nullptr when there is no such key.
    QString *Find(QStringView group, QStringView key);
    const QString *Find(QStringView group, QStringView key) const;
};

// One text of the table, for code that walks every key.
struct TAppStringKey {
    QLatin1String Group;     // the TAppStrings field: "Main"
    QLatin1String Section;   // its section in language files: "MAIN"
    QLatin1String Key;
    const char *English;   // UTF-8
    QString &(*Text)(TAppStrings &);

    const QString &Get(const TAppStrings &s) const { return Text(const_cast<TAppStrings &>(s)); }
    // ToolsInfo.actClose is never read from a language file: it follows Errors.actClose.
    bool ReadFromFile() const;
};

// Every key of every group, groups and keys in field order.
std::span<const TAppStringKey> AppStringKeys();

// The program's one string table.
TAppStrings &AppStrings();
