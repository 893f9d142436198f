/*
 * Stores the file list as a JSON state file and rebuilds the list from it. Saving happens in two
 * steps: SavedRows takes a snapshot of the model, and FileListStateBytes turns that snapshot into
 * indented JSON, so the second step does not need the model. Loading runs ReadFileListState, then
 * ParseFileListState, then RestoreFileList, which appends rows to the model, marks files that are
 * gone as missing, and starts analysis for those still on disk.
 */
#include "core/filelist/FileListState.h"

#include "core/app/AppLayout.h"
#include "core/filelist/RowSettingsJson.h"
#include "core/lang/AppStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QLatin1String FormatName("tavrin-file-list");
// Written into each file, but ParseFileListState checks only the format name.
constexpr int FormatVersion = 1;

}   // namespace

QString FileListStateFile()
{
    return QDir(AppLayout().StateDir).filePath(QStringLiteral("FileList.json"));
}

QList<TSavedRow> SavedRows(const TFileListModel &model)
{
    QList<TSavedRow> rows;
    rows.reserve(model.rowCount());
    for (int i = 0; i < model.rowCount(); ++i) {
        const TFileRow &r = model.Row(i);
        rows.append({model.GetNgFullFileName(i), r.Checked, r.Text[colStatus], r.StatusColor, r.TreeRoot, r.Own});
    }
    return rows;
}

QByteArray FileListStateBytes(const QList<TSavedRow> &rows)
{
    QJsonArray files;
    for (const TSavedRow &r : rows) {
        QJsonObject o{{QStringLiteral("name"), r.FileName},
                      {QStringLiteral("checked"), r.Checked},
                      {QStringLiteral("status"), r.Status}};
        if (r.StatusColor)
            o.insert(QStringLiteral("color"), qint64(*r.StatusColor));
        // Only when set, so lists of files added alone read as before.
        if (!r.TreeRoot.isEmpty())
            o.insert(QStringLiteral("tree"), r.TreeRoot);
        if (r.Own)
            o.insert(QStringLiteral("own"), RowSettingsJson(*r.Own));
        files.append(o);
    }
    const QJsonObject root{{QStringLiteral("format"), FormatName},
                           {QStringLiteral("version"), FormatVersion},
                           {QStringLiteral("files"), files}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray FileListStateBytes(const TFileListModel &model)
{
    return FileListStateBytes(SavedRows(model));
}

QList<TSavedRow> ParseFileListState(const QByteArray &bytes)
{
    // Bytes that are not valid JSON, or not an object, give an empty object, which then fails the
    // format check.
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    if (root.value(QStringLiteral("format")).toString() != FormatName)
        return {};
    QList<TSavedRow> rows;
    for (const QJsonValue &v : root.value(QStringLiteral("files")).toArray()) {
        const QJsonObject o = v.toObject();
        TSavedRow r;
        r.FileName = o.value(QStringLiteral("name")).toString();
        // Entries without a name cannot be restored and are dropped.
        if (r.FileName.isEmpty())
            continue;
        // A missing "checked" counts as checked, which is also the TSavedRow default.
        r.Checked = o.value(QStringLiteral("checked")).toBool(true);
        r.Status = o.value(QStringLiteral("status")).toString();
        const QJsonValue color = o.value(QStringLiteral("color"));
        // isDouble is true for any JSON number, so a colour stored as an integer is read back.
        if (color.isDouble())
            r.StatusColor = quint32(color.toInteger());
        r.TreeRoot = o.value(QStringLiteral("tree")).toString();
        r.Own = RowSettingsFromJson(o.value(QStringLiteral("own")).toObject());
        rows << r;
    }
    return rows;
}

QList<TSavedRow> ReadFileListState(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return ParseFileListState(f.readAll());
}

int RestoreFileList(TFileListModel &model, const QList<TSavedRow> &rows, const TAnalysisTools &tools)
{
    int added = 0;
    for (const TSavedRow &saved : rows) {
        // Cleaned before the duplicate test, so repeats within the saved list are skipped too:
        // AppendRow records each name as it goes in.
        const QString full = QDir::cleanPath(saved.FileName);
        if (model.IsFileOnList(full))
            continue;
        TFileRow row = MakeFileRow(full, saved.Checked);
        if (!saved.Status.isEmpty())
            row.Text[colStatus] = saved.Status;
        row.StatusColor = saved.StatusColor;
        if (!saved.TreeRoot.isEmpty())
            row.TreeRoot = QDir::cleanPath(saved.TreeRoot);
        row.Own = saved.Own;
        const bool there = QFileInfo(full).isFile();
        // A missing file stays on the list unchecked, with size 0 and "Missing" as both status and
        // problem, so the tooltip explains it. It is not analysed.
        if (!there) {
            row.Problem = row.Text[colStatus] = AppStrings().Main.Status_Missing;
            row.StatusColor = AppParams.ColorError;
            row.Checked = false;
            row.Num[colSize] = 0;
        }
        const int at = model.AppendRow(std::move(row));
        ++added;
        // Analysis is given the index AppendRow returned, which is valid only until the rows are
        // reordered.
        if (there)
            AnalyseRow(model, at, full, tools);
    }
    return added;
}
