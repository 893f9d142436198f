/*
 * Brings files into the list model. A single add checks the name, builds a bare row, appends it
 * and then analyses it, either on the pool or at once on the caller's thread. Folder intake first
 * collects names with a case-insensitive, cycle-proof walk of the directory tree and then feeds
 * them to AddFiles. The seen-set of canonical paths is shared across the whole walk, so no
 * directory is listed twice, however many routes lead to it.
 */
#include "core/filelist/FileIntake.h"

#include "core/app/AppText.h"
#include "core/app/ToolLocator.h"
#include "core/filelist/IntakeAnalysis.h"
#include "core/filelist/SupportedExtensions.h"
#include "core/filelist/UndecodableName.h"
#include "core/lang/AppStrings.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <vector>

TAnalysisTools AppAnalysisTools(TFileAnalysis depth)
{
    TAnalysisTools t;
    t.Depth = depth;
    // The lambdas look the tool paths up only when an analysis calls them. With depth faNone they
    // are never called.
    t.MediaInfoDll = [] { return GetMediaInfoDll(AppParams); };
    t.FFmpegExe = [] { return GetFFmpegExe(AppParams); };
    return t;
}

TFileRow MakeFileRow(const QString &fullName, bool checked)
{
    const QFileInfo fi(fullName);
    TFileRow row;
    row.Checked = checked;
    row.Text[colFileName] = fi.fileName();
    row.Text[colDirectory] = fi.absolutePath();
    row.Text[colAudioCodecID] = QStringLiteral("0");
    row.Text[colStatus] = AppStrings().Main.Ready;
    // The size is read here whatever the analysis depth, so it appears even for rows that are
    // never analysed.
    row.Num[colSize] = double(MediaFileSize(fullName));
    return row;
}

TAddResult AddToList(TFileListModel &model, const QString &fName, bool checked, const TAnalysisTools &tools,
                     const QString &treeRoot)
{
    // Only the extension check uses the name as given. The other checks use the cleaned absolute
    // path, so "a/../b.mp4" and "b.mp4" count as one file. Because the duplicate test comes before
    // the existence test, a listed file that has since been deleted reports Duplicate.
    if (!IsSupportedFile(fName))
        return TAddResult::Unsupported;
    const QString full = QDir::cleanPath(QFileInfo(fName).absoluteFilePath());
    if (IsUndecodableName(full))
        return TAddResult::Undecodable;
    if (model.IsFileOnList(full))
        return TAddResult::Duplicate;
    if (!QFileInfo(full).isFile())
        return TAddResult::Missing;

    TFileRow row = MakeFileRow(full, checked);
    if (!treeRoot.isEmpty())
        row.TreeRoot = QDir::cleanPath(QFileInfo(treeRoot).absoluteFilePath());
    // The row is appended before any analysis, and AppendRow's index ties the analysis result to
    // it.
    AnalyseRow(model, model.AppendRow(std::move(row)), full, tools);
    return TAddResult::Added;
}

void AnalyseRow(TFileListModel &model, int row, const QString &fullName, const TAnalysisTools &tools)
{
    // At depth faNone nothing is analysed, but with a pool a picture is still requested, with
    // duration 0 meaning unknown.
    if (tools.Depth == faNone) {
        if (tools.Pool)
            tools.Pool->Thumbnail(model.Row(row).Id, fullName, 0);
        return;
    }
    if (tools.Pool) {
        tools.Pool->Analyse(model.Row(row).Id, fullName, tools);
        return;
    }
    // Without a pool the analysis blocks the caller's thread. The MediaInfo path is resolved here,
    // while FFmpegExe is passed on still unresolved.
    const TIntakeAnalysis a =
        AnalyseAtIntake(fullName, tools.Depth, tools.MediaInfoDll ? tools.MediaInfoDll() : QString(), tools.FFmpegExe);
    model.UpdateRow(row, [&a](TFileRow &r) { ApplyIntakeAnalysis(r, a); });
}

namespace {

// Subdirectories of dir (hidden ones included) not reached before through another path. A
// link to a folder is never entered: it may lead anywhere, "/" and /proc included.
QStringList subdirectories(const QString &dir, QSet<QString> &seen)
{
    QStringList out;
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &e : entries) {
        if (e.isSymLink())
            continue;
        const QString canonical = e.canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        out << e.filePath();
    }
    return out;
}

// The regular files of dir (a link to one included, as a file named alone). Anything else but
// a real subfolder (FIFO, socket, device, a link to a folder, a dangling link) is counted.
QStringList regularFiles(const QString &dir, int &skipped)
{
    QStringList out;
    const QFileInfoList entries = QDir(dir).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &e : entries) {
        // isFile follows links, so a link to a regular file is listed. A link to a folder is a
        // symlink and is counted; a real subfolder is neither listed nor counted.
        if (e.isFile())
            out << JoinDirAndName(dir, e.fileName());
        else if (e.isSymLink() || !e.isDir())
            ++skipped;
    }
    return out;
}

}   // namespace

QStringList ListFilesInTree(const QString &root, int depth, const std::function<bool()> &callback, int *skipped)
{
    int notRegular = 0;
    // The guard adds the count on every return, a cancelled walk included.
    const auto tellSkipped = qScopeGuard([&] {
        if (skipped)
            *skipped += notRegular;
    });
    QString top = root;
    // A trailing slash is dropped, but "/" itself is kept.
    if (top.size() > 1 && top.endsWith(QLatin1Char('/')))
        top.chop(1);
    QStringList files;
    QSet<QString> seen;
    // The root is seeded into seen, so a link or mount that leads back to it is not entered again.
    const QString topCanonical = QFileInfo(top).canonicalFilePath();
    if (!topCanonical.isEmpty())
        seen.insert(topCanonical);

    QStringList dirs{top};
    QStringList level;
    // depth 0 lists only the root. depth 1 adds its children, and the loop adds levels 2 up to
    // depth. With FolderScanDepth 20, folders deeper than 20 levels below the root are not
    // entered.
    if (depth > 0) {
        level = subdirectories(top, seen);
        dirs += level;
    }
    for (int d = 1; d < depth && !level.isEmpty(); ++d) {
        QStringList next;
        for (const QString &dir : std::as_const(level)) {
            // A false callback while folders are being gathered returns before any file is
            // collected, so the result is empty.
            if (callback && !callback())
                return files;
            next += subdirectories(dir, seen);
        }
        dirs += next;
        level = std::move(next);
    }

    // All folders are sorted together as paths, so the files come grouped by folder in path order:
    // "/r/a/x" comes before "/r/b" even though it is deeper.
    SortIgnoringCase(dirs);

    for (const QString &dir : std::as_const(dirs)) {
        if (callback && !callback())
            return files;
        files += regularFiles(dir, notRegular);
        // Left out by Qt; listed here so that the add refuses them with a word.
        for (const QString &n : UndecodableNamesIn(dir))
            files << JoinDirAndName(dir, n);
    }
    return files;
}

QString SkippedItemsText(int skipped)
{
    return skipped > 0 ? FormatMessageText(AppStrings().Main.ItemsSkippedNotRegular, QString::number(skipped))
                       : QString();
}

void SortIgnoringCase(QStringList &names)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(size_t(names.size()));
    // Folded first: under the C locale a key keeps letter case whatever the collator says.
    for (qsizetype i = 0; i < names.size(); ++i)
        keys.emplace_back(collator.sortKey(names[i].toCaseFolded()), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto &k : keys)
        sorted << names[k.second];
    names = std::move(sorted);
}

QStringList SupportedOnly(const QStringList &files)
{
    QStringList out;
    out.reserve(files.size());
    for (const QString &f : files)
        if (IsSupportedFile(f))
            out << f;
    return out;
}

int AddFiles(TFileListModel &model, const QStringList &files, const TAnalysisTools &tools,
             const std::function<void(int)> &tick, QStringList *undecodable)
{
    int added = 0;
    TTickPacer pacer;
    for (int k = 0; k < files.size(); ++k) {
        if (tick && pacer.Due())
            tick(k);
        // Every file is added checked and without a tree root. Refusals other than Undecodable are
        // left out of the count and not reported.
        const TAddResult r = AddToList(model, files[k], true, tools);
        if (r == TAddResult::Added)
            ++added;
        else if (r == TAddResult::Undecodable && undecodable)
            *undecodable << files[k];
    }
    return added;
}
