/*
 * Builds the profile list from the .ini files of the user's profiles directory and the shipped
 * one, and maps between list entries and files. Only files whose AppName and AppVer match the
 * program's own are accepted. Entries 0 and 1 are the fixed last-session and default entries, so
 * profile i sits at entry i + 2; ProfileListTexts, ProfileEntryFile, ProfileEntryOfFile and
 * ProfileEntryAfterSave all keep that offset. A profile with an empty Directory is looked up in
 * profilesDir.
 */
#include "core/encoder/ProfileList.h"

#include "core/app/IniDocument.h"
#include "core/encoder/EncoderProfile.h"
#include "core/encoder/ProfileDisplayName.h"
#include "core/lang/AppStrings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// File names: compared as the file system does.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity NameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity NameCase = Qt::CaseSensitive;
#endif

}   // namespace

bool AP_AddProfile(const QString &fName, QList<TProfileInfo> &profiles)
{
    const QFileInfo fi(fName);
    if (!fi.isFile())
        return false;
    const IniDocument ini = IniDocument::fromFile(fName);
    const QString main = QStringLiteral("MAIN");
    // Both checks compare upper-cased text, so the letter case of AppVer and AppName in the file
    // does not matter.
    if (ini.ReadString(main, QStringLiteral("AppVer"), QString()).toUpper() != ProfileAppVer.toUpper())
        return false;
    if (ini.ReadString(main, QStringLiteral("AppName"), QString()).toUpper() != ProfileAppName.toUpper())
        return false;
    TProfileInfo info = ProfileInfoOfFile(fName);
    // The folder is cleared here and left to the caller; GetProfiles sets it right after a
    // successful add.
    info.Directory.clear();
    profiles.append(info);
    return true;
}

TProfileInfo ProfileInfoOfFile(const QString &presetFile)
{
    const QFileInfo fi(presetFile);
    QString display =
        IniDocument::fromFile(presetFile).ReadString(QStringLiteral("MAIN"), QStringLiteral("DisplayName"), QString());
    // A DisplayName that is missing or empty falls back to the file name without its last
    // extension: "My.preset.ini" gives "My.preset".
    if (display.isEmpty())
        display = fi.completeBaseName();
    return {fi.fileName(), display, QDir::cleanPath(fi.absolutePath())};
}

int ProfileEntryOfFile(const QString &presetFile, const QList<TProfileInfo> &profiles, const QString &profilesDir)
{
    const QString wanted = QDir::cleanPath(QFileInfo(presetFile).absoluteFilePath());
    // Entries run from 2 to size + 1, matching ProfileEntryFile's indexing. Both sides are made
    // absolute and cleaned, so differently written paths to one file compare equal.
    for (int entry = 2; entry < profiles.size() + 2; ++entry) {
        const QString file =
            QDir::cleanPath(QFileInfo(ProfileEntryFile(entry, profiles, profilesDir)).absoluteFilePath());
        if (file.compare(wanted, NameCase) == 0)
            return entry;
    }
    return -1;
}

QList<TProfileInfo> GetProfiles(const QString &profilesDir, const QString &lastProfileFile)
{
    QStringList names;
    const QDir dir(profilesDir);
    // Hidden and system files are listed too. Sorting the full paths ignoring case orders them by
    // file name, since all share one directory.
    const QStringList files = dir.entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &f : files)
        names << QDir::cleanPath(dir.filePath(f));
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const QString last = QDir::cleanPath(lastProfileFile);
    QList<TProfileInfo> profiles;
    for (const QString &name : names) {
        // The last-session file is left out by an exact comparison of cleaned paths, with letter
        // case counting on every system.
        if (name != last && AP_AddProfile(name, profiles))
            profiles.last().Directory = QDir::cleanPath(dir.absolutePath());
    }
    return profiles;
}

QList<TProfileInfo> GetProfiles(const QString &shippedDir, const QString &profilesDir, const QString &lastProfileFile)
{
    QList<TProfileInfo> user = GetProfiles(profilesDir, lastProfileFile);
    // Comparing absolute paths stops a shipped directory that is the profiles directory itself
    // from listing each file twice.
    if (shippedDir.isEmpty() || QDir(shippedDir).absolutePath() == QDir(profilesDir).absolutePath())
        return user;
    // The last-session exclusion is rebuilt inside the shipped folder from the file name alone, so
    // a shipped file of that name is skipped as well.
    QList<TProfileInfo> all = GetProfiles(shippedDir, QDir(shippedDir).filePath(QFileInfo(lastProfileFile).fileName()));
    // Shipped profiles whose file name also belongs to a user profile are dropped before merging,
    // so the user's copy is the one listed.
    all.removeIf([&](const TProfileInfo &shipped) {
        return std::any_of(user.cbegin(), user.cend(), [&](const TProfileInfo &own) {
            return own.ShortFileName.compare(shipped.ShortFileName, NameCase) == 0;
        });
    });
    all += user;
    // Because the sort is stable, names that compare equal ignoring case keep the
    // shipped-before-user order they were appended in.
    std::stable_sort(all.begin(), all.end(), [](const TProfileInfo &a, const TProfileInfo &b) {
        return a.ShortFileName.compare(b.ShortFileName, Qt::CaseInsensitive) < 0;
    });
    return all;
}

QString ProfileName(const TProfileInfo &profile)
{
    return QFileInfo(profile.ShortFileName).completeBaseName();
}

QString FindProfileFile(const QString &name, const QString &profilesDir, const QString &shippedDir)
{
    if (name.isEmpty())
        return QString();
    // An existing file wins over a profile name; a relative path resolves against the current
    // directory.
    if (QFileInfo(name).isFile())
        return QFileInfo(name).absoluteFilePath();
    if (name.contains(QLatin1Char('/')))
        return QString();   // a path that is not there names no profile
    for (const QString &dir : {profilesDir, shippedDir}) {
        if (dir.isEmpty())
            continue;
        // The name is tried as given before ".ini" is added, so both "x" and "x.ini" find x.ini.
        // profilesDir is searched before shippedDir.
        for (const QString &file : {name, name + QStringLiteral(".ini")}) {
            const QFileInfo fi(QDir(dir).filePath(file));
            if (fi.isFile())
                return fi.absoluteFilePath();
        }
    }
    return QString();
}

QStringList ProfileListTexts(const QList<TProfileInfo> &profiles)
{
    QStringList texts{AppStrings().Main.cbProfile_TheLastSessionSettings, AppStrings().Main.cbProfile_DefaultSettings};
    for (const TProfileInfo &p : profiles)
        texts << ExpandDisplayNameEscapes(p.DisplayName);
    return texts;
}

QString ProfileEntryFile(int entry, const QList<TProfileInfo> &profiles, const QString &profilesDir)
{
    if (profiles.isEmpty() || entry < 2)
        return QString();
    int i = entry - 2;
    // An entry past the list's end loads the first profile: entry 7 with three profiles gives i =
    // 5, which becomes profiles[0].
    if (i >= profiles.size())
        i = 0;
    const QString dir = profiles[i].Directory.isEmpty() ? profilesDir : profiles[i].Directory;
    return QDir(dir).filePath(profiles[i].ShortFileName);
}

int ProfileEntryAfterSave(const QString &savedFile, const QString &profilesDir, const QList<TProfileInfo> &profiles)
{
    const QFileInfo fi(savedFile);
    // Only the folder is compared, with the file system's letter case; a save anywhere else gives
    // -1.
    if (QDir::cleanPath(fi.absolutePath()).compare(QDir::cleanPath(QDir(profilesDir).absolutePath()), NameCase) != 0)
        return -1;
    for (int i = 0; i < profiles.size(); ++i) {
        // File names are compared as the file system does, so on a case-sensitive system "A.ini"
        // does not match "a.ini".
        if (profiles[i].ShortFileName.compare(fi.fileName(), NameCase) == 0)
            return i + 2;
    }
    // A file saved into profilesDir under a name the list does not hold yet selects entry 0, the
    // last-session entry.
    return 0;
}
