#pragma once
// How files enter the list: one file with its analysis, and folder trees.
#include "core/app/AppParams.h"
#include "core/filelist/FileListModel.h"

#include <QElapsedTimer>
#include <QStringList>
#include <functional>

struct TAnalysisTools;

// Where rows are analysed off the list's thread (the intake pool); each result goes to the row
// with that identity.
class TRowAnalyser
{
public:
    virtual ~TRowAnalyser() = default;
    virtual void Analyse(quint64 rowId, const QString &fullName, const TAnalysisTools &tools) = 0;
    // The row's picture (durationMs 0 or less: unknown), when pictures are made.
    virtual void Thumbnail(quint64 rowId, const QString &fullName, qint64 durationMs) = 0;
};

// The analysis depth and the tools it uses; the paths are resolved only when needed. With a
// pool the row is added at once and analysed there; without one, before it is added.
struct TAnalysisTools {
    TFileAnalysis Depth = faFull;
    std::function<QString()> MediaInfoDll;
    std::function<QString()> FFmpegExe;
    TRowAnalyser *Pool = nullptr;
};
// The program's own: the given depth (the program options'), GetMediaInfoDll and GetFFmpegExe
// on AppParams.
TAnalysisTools AppAnalysisTools(TFileAnalysis depth);

enum class TAddResult { Added, Unsupported, Duplicate, Missing, Undecodable };

// Adds one file as a new row: refuses unsupported extensions, names whose bytes are not
// UTF-8 (Undecodable), names already listed and anything that is not an existing file (links
// followed); a relative name is resolved against the working directory. Analyses the file to
// the given depth (ApplyIntakeAnalysis: a file that cannot be read or holds no stream is marked
// and unchecked). treeRoot: the folder whose tree the file was found in (empty: added alone).
TAddResult AddToList(TFileListModel &model, const QString &fName, bool checked, const TAnalysisTools &tools,
                     const QString &treeRoot = QString());

// Analyses the row's file (fullName) to the tools' depth: on tools.Pool when given, else now.
void AnalyseRow(TFileListModel &model, int row, const QString &fullName, const TAnalysisTools &tools);

// The row a file gets without analysis (name, directory, size, status "Ready").
TFileRow MakeFileRow(const QString &fullName, bool checked);

// Breadth-first walk: root and its subdirectories down to depth levels below it, sorted
// ignoring letter case, then the files of each (sorted by name, then those whose names are
// not UTF-8, which the add refuses). callback runs before each directory is listed; false
// from it ends the walk. The walk stays in the tree: links to folders are not followed (root
// itself may be one); a link to a regular file is listed. Entries that are neither regular
// files nor the tree's own folders (FIFO, socket, device, folder link, dangling link) are
// left out and added to *skipped when given.
QStringList ListFilesInTree(const QString &root, int depth, const std::function<bool()> &callback = {},
                            int *skipped = nullptr);
// The notice for items the walk left out ("Items skipped (not regular files): 3"); empty for 0.
QString SkippedItemsText(int skipped);
inline constexpr int FolderScanDepth = 20;

// Sorts names ignoring letter case with the locale's collation; equal names keep their order.
// Each name's collation key is made once, so thousands of names sort quickly.
void SortIgnoringCase(QStringList &names);

// Drops every unsupported name, keeping the order of the rest.
QStringList SupportedOnly(const QStringList &files);

// The pace of the ticks of a long add (the window lets its messages run there): by time, so
// the window reacts at once whatever one file costs, and the ticks stay few however cheap
// files are.
inline constexpr int IntakeTickMs = 40;

class TTickPacer
{
public:
    explicit TTickPacer(int ms = IntakeTickMs) : m_ms(ms) { m_clock.start(); }
    // True when the pace's ms have passed since the start or since it last said true.
    bool Due()
    {
        if (m_clock.elapsed() < m_ms)
            return false;
        m_clock.restart();
        return true;
    }

private:
    int m_ms;
    QElapsedTimer m_clock;
};

// Adds the supported files of a list in order; tick(k) runs before file k whenever the pacer
// says it is due. Names refused as Undecodable are appended to *undecodable when given.
// Returns the number added.
int AddFiles(TFileListModel &model, const QStringList &files, const TAnalysisTools &tools,
             const std::function<void(int)> &tick = {}, QStringList *undecodable = nullptr);
