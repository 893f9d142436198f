#pragma once
// Small helpers around the program's texts and names.
#include <QDateTime>
#include <QString>

inline constexpr const char *ProductName = "Tavrin";
inline constexpr const char *ProductVersion = "1.9";
// The release: the project's version (ProductVersion and a third number) and its date.
extern const char *const ReleaseVersion;                          // generated at configure time
inline constexpr const char *ReleaseDate = TAVRIN_RELEASE_DATE;   // yyyy-MM-dd
// The release date as the About box shows it: "December 13, 2026".
QString ReleaseDateText();
// Window caption and application title (two blanks before the bracket), with the release's
// version as About shows it.
extern const char *const ProductCaption;   // generated at configure time
// The product web site (host name and full address).
inline constexpr const char *ProductHost = "tavrin.example.org";
inline constexpr const char *ProductHomePage = "https://tavrin.example.org/";

// Expands "\n" (backslash, n) to CR LF and "\t" to TAB, then puts arg1 in place of the first
// "%s" and arg2 in place of the second. The arguments are inserted as they are: a "%s" inside
// arg1 is never taken for the second placeholder.
QString FormatMessageText(const QString &text, const QString &arg1 = QString(), const QString &arg2 = QString());

// A fresh, not yet created directory path for one conversion run:
// <temp>/Morvel_Tavrin_YYYY-MM-DD@hh_mm_ss.zzz (local time now).
QString NewTempWorkDirName();
// The same from a given temporary directory and time (an empty directory gives "/tmp",
// "C:" on Windows).
QString TempWorkDirName(const QString &systemTempDir, const QDateTime &now);

// The start-up flag UseSystemLanguage: true unless the settings file exists and its
// MAIN/Left reads as the integer 0.
bool CheckIniFile(const QString &iniName);
