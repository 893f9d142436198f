/*
 * Finds the FFmpeg executable and the MediaInfo library and stores each answer in the TAppParams
 * record. resolveTool tries the record's path, the fixed path under ToolsDir, the shared store and
 * the system's copy, in that order. The store search walks folder trees with collectDirs and reads
 * version files with IniDocument. RememberedToolByVersionFile wraps that search and can answer
 * without a walk. ApplyToolSettings takes the settings' values first and resolves a tool only when
 * its value names no existing file.
 */
#include "core/app/ToolLocator.h"

#include "core/app/IniDocument.h"
#include "core/app/ToolStoreMemory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>

namespace {

// Depth below a store root: the root and three levels under it are checked for version files, but
// only the root and the two levels under it are listed.
const int kStoreSearchDepth = 3;
std::atomic<int> g_foldersListed{0};

bool isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString fullPath(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

void collectDirs(const QString &dir, int levelsLeft, QStringList *out)
{
    out->append(dir);
    if (levelsLeft == 0)
        return;
    // System folders and folders reached through links are searched too; hidden ones are not,
    // or a program unpacked into a home folder would walk the home's hidden trees.
    ++g_foldersListed;
    const QStringList children = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    const QString prefix = dir.endsWith(u'/') ? dir : dir + u'/';
    for (const QString &child : children)
        collectDirs(prefix + child, levelsLeft - 1, out);
}

// One tree of the store: the first matching version file decides.
QString searchStoreTree(const QString &root, const QString &verFileName, const QString &toolFileName,
                        const QString &kind, const QString &bits, const QString &version)
{
    if (!QFileInfo(root).isDir())
        return {};
    QStringList dirs;
    collectDirs(root, kStoreSearchDepth, &dirs);
    // The whole list is sorted, so the first match does not depend on the file system's listing
    // order, and a parent always sorts before its children.
    std::stable_sort(dirs.begin(), dirs.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const QString section = QStringLiteral("MAIN");
    for (const QString &dir : std::as_const(dirs)) {
        const QString prefix = dir.endsWith(u'/') ? dir : dir + u'/';
        const QString verFile = prefix + verFileName;
        if (!QFileInfo(verFile).isFile())
            continue;
        bool ok = false;
        const IniDocument ini = IniDocument::fromFile(verFile, &ok);
        if (!ok || !ini.SectionExists(section))
            continue;
        if (ini.ReadString(section, QStringLiteral("tool"), QString()).toUpper() != kind
            || ini.ReadString(section, QStringLiteral("bits"), QString()).toUpper() != bits
            || ini.ReadString(section, QStringLiteral("ver"), QString()).toUpper() != version)
            continue;
        const QString tool = prefix + toolFileName;
        // The first matching version file ends the search even when its tool is missing; later
        // folders are then not looked at.
        return isFile(tool) ? tool : QString();
    }
    return {};
}

}   // namespace

int StoreFoldersListed()
{
    return g_foldersListed;
}

QString ToolStoreParentDir(const QString &baseDir)
{
    QString dir = baseDir;
    dir.replace(u'\\', u'/');
    if (dir.endsWith(u'/'))
        dir.chop(1);
    const qsizetype cut = dir.lastIndexOf(u'/');
    // Without a separator the path comes back whole: "Prog" -> "Prog"; "C:\Prog\" -> "C:/Prog" ->
    // "C:".
    return cut < 0 ? dir : dir.left(cut);
}

QString FindToolByVersionFile(const QString &baseDir, const QString &toolKind, const QString &bits,
                              const QString &version)
{
    const QString kind = toolKind.toUpper();
    QString verFileName, toolFileName;
    if (kind == QLatin1String("FFMPEG")) {
        verFileName = QStringLiteral("ffmpeg.ver");
        toolFileName = FFmpegExeName();
    } else if (kind == QLatin1String("MEDIAINFO")) {
        verFileName = QStringLiteral("MediaInfo.ver");
        toolFileName = MediaInfoLibName();
    } else {
        return {};
    }
    const QString wantedBits = bits.toUpper();
    const QString wantedVersion = version.toUpper();

    const QString parent = ToolStoreParentDir(baseDir);
    // The _common tree is tried first, then the whole parent tree to the same depth; for an empty
    // parent (baseDir "/Prog") these are "/_common" and "/".
    const QString found = searchStoreTree(parent + QStringLiteral("/_common"), verFileName, toolFileName, kind,
                                          wantedBits, wantedVersion);
    if (!found.isEmpty())
        return found;
    return searchStoreTree(parent.isEmpty() ? QStringLiteral("/") : parent, verFileName, toolFileName, kind, wantedBits,
                           wantedVersion);
}

QString SystemFFmpegExe()
{
#ifdef Q_OS_WIN
    return {};
#else
    return QStandardPaths::findExecutable(FFmpegExeName());
#endif
}

QString SystemMediaInfoDll()
{
#ifdef Q_OS_WIN
    return {};
#else
    // The first existing file wins, in this order: /usr/local/lib, the multiarch folders of
    // /usr/lib and then /lib by name, then /usr/lib64, /lib64, /usr/lib and /lib.
    QStringList dirs = {QStringLiteral("/usr/local/lib")};
    // Multiarch folders (/usr/lib/x86_64-linux-gnu, ...) come before the generic ones.
    for (const QString &root : {QStringLiteral("/usr/lib"), QStringLiteral("/lib")}) {
        const QStringList arch = QDir(root).entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs, QDir::Name);
        for (const QString &a : arch)
            dirs.append(root + u'/' + a);
    }
    dirs << QStringLiteral("/usr/lib64") << QStringLiteral("/lib64") << QStringLiteral("/usr/lib")
         << QStringLiteral("/lib");
    for (const QString &dir : std::as_const(dirs)) {
        const QString path = dir + u'/' + MediaInfoLibName();
        if (isFile(path))
            return path;
    }
    return {};
#endif
}

// The rules shared by both tools, in their order.
static QString resolveTool(const QString &current, const QString &toolsDirPath, const QString &kind,
                           const char *storeVersion, QString (*systemCopy)())
{
    // A relative value is resolved against the working directory and is kept only when that gives
    // an existing file.
    const QString expanded = fullPath(current);
    if (isFile(expanded))
        return expanded;
    if (isFile(toolsDirPath))
        return toolsDirPath;
    const QString base = AppDir();
    const QString bits = QStringLiteral("64");
    const QString version = QLatin1String(storeVersion);
    // The key joins kind, bits and version, upper-cased, with '|'; the lambda runs only when no
    // remembered answer for this program folder and key is still valid.
    const QString stored = RememberedToolByVersionFile(
        base, ToolStoreParentDir(base), kind.toUpper() + u'|' + bits + u'|' + version.toUpper(),
        [&] { return FindToolByVersionFile(base, kind, bits, version); });
    if (isFile(stored))
        return stored;
    return systemCopy();
}

QString GetFFmpegExe(TAppParams &params)
{
    // The record is overwritten even with an empty answer, so a path that no longer resolves is
    // cleared.
    params.ffmpeg = resolveTool(params.ffmpeg, params.ToolsDir + QStringLiteral("/FFmpeg64/") + FFmpegExeName(),
                                QStringLiteral("ffmpeg"), FFmpegStoreVersion, &SystemFFmpegExe);
    return params.ffmpeg;
}

QString GetMediaInfoDll(TAppParams &params)
{
    params.MediaInfoDll =
        resolveTool(params.MediaInfoDll, params.ToolsDir + QStringLiteral("/MediaInfo64/") + MediaInfoLibName(),
                    QStringLiteral("MediaInfo"), MediaInfoStoreVersion, &SystemMediaInfoDll);
    return params.MediaInfoDll;
}

void ApplyToolSettings(TAppParams &params, const IniDocument &settings)
{
    const QString main = QStringLiteral("MAIN");

    // MediaInfoDll is resolved before the settings' ToolsDir is applied, so its ToolsDir rule uses
    // the value params held on entry.
    params.MediaInfoDll = fullPath(settings.ReadString(main, QStringLiteral("MediaInfoDll"), params.MediaInfoDll));
    if (!isFile(params.MediaInfoDll))
        GetMediaInfoDll(params);

    QString toolsDir = fullPath(settings.ReadString(main, QStringLiteral("ToolsDir"), params.ToolsDir));
    // Trailing slashes are removed but a lone "/" stays; a value that is not an existing folder
    // leaves params.ToolsDir unchanged.
    while (toolsDir.size() > 1 && toolsDir.endsWith(u'/'))
        toolsDir.chop(1);
    if (!toolsDir.isEmpty() && QFileInfo(toolsDir).isDir())
        params.ToolsDir = toolsDir;

    QString ffmpeg = settings.ReadString(main, QStringLiteral("ffmpeg"), params.ffmpeg);
    // A value naming no file falls back to the bare executable name, which fullPath resolves
    // against the working directory before the full search runs.
    if (!isFile(ffmpeg))
        ffmpeg = FFmpegExeName();
    // Stored as a full path so a later change of the working directory cannot move it.
    params.ffmpeg = fullPath(ffmpeg);
    if (!isFile(params.ffmpeg))
        GetFFmpegExe(params);
}
