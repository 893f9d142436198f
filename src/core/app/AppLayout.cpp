/*
 * Works out where the program reads and writes its files, starting from the program directory
 * alone. AppLayoutFor looks for portable data folders beside the binary. If there are none and the
 * shared data folder exists relative to the binary, the layout is installed, and the per-user
 * folders come from XDG variables through xdgDir. AppDir caches the executable's directory once a
 * QCoreApplication exists, unless SetAppDir has set one. AppLayout and UserGuidePage build the
 * layout again from it on every call.
 */
#include "core/app/AppLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef TAVRIN_BIN_TO_DATA
// Relative to the binary's directory, so an installed bin/ reaches the share tree; a build
// definition may set either path.
#define TAVRIN_BIN_TO_DATA "../share/tavrin"
#endif
#ifndef TAVRIN_BIN_TO_DOC
#define TAVRIN_BIN_TO_DOC "../share/doc/tavrin"
#endif

namespace {

bool hasPortableData(const QDir &dir)
{
    // Any one of the three folders is enough to make the layout portable.
    for (const char *sub : {"lang", "data", "profiles"}) {
        if (QFileInfo(dir.filePath(QLatin1String(sub))).isDir())
            return true;
    }
    return false;
}

// An XDG base directory: the variable when it holds an absolute path, else the fallback
// below the home folder.
QString xdgDir(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + u'/' + fallback;
}

}   // namespace

QString UserCacheDir()
{
    return xdgDir("XDG_CACHE_HOME", QStringLiteral(".cache")) + QStringLiteral("/tavrin");
}

TAppLayout AppLayoutFor(const QString &programDir)
{
    TAppLayout layout;
    layout.ProgramDir = programDir;
    // An empty programDir stands for the root, because normalizedDir turns "/" into an empty
    // string.
    const QDir dir(programDir.isEmpty() ? QStringLiteral("/") : programDir);
    const QString shared = QDir::cleanPath(dir.filePath(QStringLiteral(TAVRIN_BIN_TO_DATA)));
    // Data beside the binary makes the layout portable even when the installed share folder exists
    // as well.
    layout.Installed = !hasPortableData(dir) && QFileInfo(shared).isDir();
    if (!layout.Installed) {
        // A portable program writes beside itself; for the root (empty programDir) DocDir becomes
        // "/doc".
        layout.DataDir = layout.ConfigDir = layout.StateDir = layout.DialogDir = programDir;
        layout.DocDir = programDir + QStringLiteral("/doc");
        return layout;
    }
    layout.DataDir = shared;
    layout.DocDir = QDir::cleanPath(dir.filePath(QStringLiteral(TAVRIN_BIN_TO_DOC)));
    layout.ConfigDir = xdgDir("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/tavrin");
    layout.StateDir = xdgDir("XDG_STATE_HOME", QStringLiteral(".local/state")) + QStringLiteral("/tavrin");
    layout.DialogDir = QDir::homePath();
    return layout;
}

namespace {

QString g_appDir;
// Set by SetAppDir so an override that normalizes to empty (the root) is not replaced by the
// executable's directory.
bool g_appDirOverridden = false;

QString normalizedDir(QString dir)
{
    // Examples: "C:\app\." becomes "C:/app", "/opt/x//" becomes "/opt/x", and "/" becomes empty.
    dir.replace(u'\\', u'/');
    if (dir.endsWith(QLatin1String("/.")))
        dir.chop(2);
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    // The root itself: no trailing separator either (paths below it become "/name").
    if (dir == QLatin1String("/"))
        dir.clear();
    return dir;
}

}   // namespace

QString AppDir()
{
    // Before a QCoreApplication exists nothing is cached, so a later call still fills it.
    if (!g_appDirOverridden && g_appDir.isEmpty() && QCoreApplication::instance())
        g_appDir = normalizedDir(QCoreApplication::applicationDirPath());
    return g_appDir;
}

void SetAppDir(const QString &dir)
{
    g_appDir = normalizedDir(dir);
    g_appDirOverridden = true;
}

TAppLayout AppLayout()
{
    return AppLayoutFor(AppDir());
}

QString UserGuidePage(const QString &page)
{
    const QString file = AppLayout().DocDir + u'/' + page;
    return QFileInfo(file).isFile() ? file : QString();
}
