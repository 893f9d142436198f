#include "core/app/AppLayout.h"

#include "core/app/AppParams.h"

#include <QDir>
#include <QFileInfo>

#ifndef TAVRIN_BIN_TO_DATA
#define TAVRIN_BIN_TO_DATA "../share/tavrin"
#endif
#ifndef TAVRIN_BIN_TO_DOC
#define TAVRIN_BIN_TO_DOC "../share/doc/tavrin"
#endif

namespace {

bool hasPortableData(const QDir &dir)
{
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
    const QDir dir(programDir.isEmpty() ? QStringLiteral("/") : programDir);
    const QString shared = QDir::cleanPath(dir.filePath(QStringLiteral(TAVRIN_BIN_TO_DATA)));
    layout.Installed = !hasPortableData(dir) && QFileInfo(shared).isDir();
    if (!layout.Installed) {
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

TAppLayout AppLayout()
{
    return AppLayoutFor(AppDir());
}

QString UserGuidePage(const QString &page)
{
    const QString file = AppLayout().DocDir + u'/' + page;
    return QFileInfo(file).isFile() ? file : QString();
}
