#pragma once
// The program's launcher on the user's desktop: a freedesktop "Tavrin.desktop" file in the
// folder the platform names as the desktop.
#include <QByteArray>
#include <QString>

// "Tavrin.desktop".
QString DesktopShortcutName();

// The launcher's text: runs target (no arguments) in workDir, described by description.
// Every value is escaped so that any path characters survive the desktop's parsing.
QByteArray DesktopEntryText(const QString &target, const QString &workDir, const QString &description);

// Whether a file named shortcutName exists in folder.
bool ShortcutExists(const QString &folder, const QString &shortcutName);
// Writes the launcher for target (working directory: target's folder, with a trailing "/")
// into folder (created when missing) as shortcutName, owner-executable so desktops offer to
// run it. False on any failure; a partial file is never left.
bool CreateShortcut(const QString &target, const QString &folder, const QString &shortcutName,
                    const QString &description);

// The Options window's button: unless it already exists, a launcher for target (the running
// program; working directory: its folder) in Platform().DesktopFolder(), described by the
// program's caption. True when it made one; an existing launcher, an unnamed desktop or a
// failure give false and nothing else.
bool CreateDesktopShortcut(const QString &target);
