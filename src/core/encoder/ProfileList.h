#pragma once
// The profile list: the profiles of the profiles directory that this program wrote, by
// display name, after the two fixed entries (last session, defaults).
#include <QList>
#include <QString>
#include <QStringList>

struct TProfileInfo {
    QString ShortFileName;   // file name with extension, no directory
    QString DisplayName;     // [MAIN] DisplayName, or the file name without extension
    QString Directory;       // the folder it was found in; empty: the profiles directory
};

// Accepts fName when it exists and carries AppName "Tavrin" and AppVer "1.9" (letter case
// ignored); then appends its entry. Returns whether it was accepted.
bool AP_AddProfile(const QString &fName, QList<TProfileInfo> &profiles);

// Every accepted "*.ini" directly in profilesDir, sorted by full name ignoring case, without
// the file whose full name is exactly lastProfileFile.
QList<TProfileInfo> GetProfiles(const QString &profilesDir, const QString &lastProfileFile);
// The profiles shipped with the program and the user's together, sorted by file name ignoring
// case; a user profile replaces a shipped one of the same file name. An empty shippedDir (a
// portable program) lists profilesDir alone.
QList<TProfileInfo> GetProfiles(const QString &shippedDir, const QString &profilesDir, const QString &lastProfileFile);

// The name a profile is asked for by (tavrin-cli --profile NAME): its file name without ".ini".
QString ProfileName(const TProfileInfo &profile);
// The file a profile name or path means: name itself when it is a file, else NAME or NAME.ini
// in profilesDir, then in shippedDir (the user's own profile wins). Empty when none is found.
QString FindProfileFile(const QString &name, const QString &profilesDir, const QString &shippedDir);

// The list's texts: "The last session settings", "Encoder default settings", then each
// display name with "\n" turned into CR LF and "\t" into a tab.
QStringList ProfileListTexts(const QList<TProfileInfo> &profiles);

// The file that choosing entry >= 2 loads (i = entry - 2, 0 beyond the last): in the entry's
// own folder, else in profilesDir; empty when the list has no profiles.
QString ProfileEntryFile(int entry, const QList<TProfileInfo> &profiles, const QString &profilesDir);
// The entry that stands for presetFile: its listed entry (>= 2), or -1 when the list does not
// hold that file.
int ProfileEntryOfFile(const QString &presetFile, const QList<TProfileInfo> &profiles, const QString &profilesDir);
// The entry of presetFile wherever it lies, listed or not: its display name and its folder.
TProfileInfo ProfileInfoOfFile(const QString &presetFile);

// The entry to select after a save to savedFile: the profile of that name (letter case
// ignored) when savedFile lies in profilesDir, else 0. -1: saved elsewhere, keep the selection.
int ProfileEntryAfterSave(const QString &savedFile, const QString &profilesDir, const QList<TProfileInfo> &profiles);
