#pragma once
// The program's launcher on the user's desktop: a freedesktop "Tavrin.desktop" file in the
// folder the platform names as the desktop.
#include <QByteArray>
#include <QString>

// "Tavrin.desktop".
QString DesktopShortcutName();

// The launcher's text: runs target with the files dropped on it (%F) in workDir, described by
// description, shown with icon (a path or an icon-theme name; none when empty). Every value
// is escaped so that any path characters survive the desktop's parsing.
QByteArray DesktopEntryText(const QString &target, const QString &workDir, const QString &description,
                            const QString &icon = {});

// The launcher's icon for target: "tavrin.svg" beside it (a portable program folder), else
// the installed icon's theme name (the application id).
QString LauncherIcon(const QString &target);

// Whether a file named shortcutName exists in folder.
bool ShortcutExists(const QString &folder, const QString &shortcutName);
// Writes the launcher for target (working directory: target's folder, with a trailing "/")
// into folder (created when missing) as shortcutName, owner-executable so desktops offer to
// run it. False on any failure; a partial file is never left.
bool CreateShortcut(const QString &target, const QString &folder, const QString &shortcutName,
                    const QString &description, const QString &icon = {});

// The Options window's button: unless it already exists, a launcher for target (the running
// program; working directory: its folder) in Platform().DesktopFolder(), described by the
// program's caption, with LauncherIcon. True when it made one; an existing launcher, an unnamed desktop or a
// failure give false and nothing else.
bool CreateDesktopShortcut(const QString &target);
