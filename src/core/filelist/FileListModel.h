#pragma once
// The rows of the file grid. Each row holds what the grid shows, written once when the file is
// added; only the check box, the row number and the status change afterwards. The model's row
// order is the order the user sees: sorting and moving rows reorder the rows themselves.
#include "core/encoder/RowSettings.h"
#include "core/filelist/FileColumns.h"
#include "core/filelist/FooterSums.h"
#include "core/media/ConversionAnalysis.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>

struct TFileRow {
    bool Checked = true;
    std::array<QString, FileColumnCount> Text;         // text columns (colFileName, colDirectory, ...)
    std::array<double, FileColumnCount> Num{};         // number columns (colNo, colSize, ...)
    std::optional<quint32> StatusColor;                // TColor of the status text (red lowest); none: normal
    std::shared_ptr<const TStoredAnalysis> Analysis;   // what the intake found, for the run to reuse
    QString Problem;          // why the file cannot be converted, found at intake; shown as the status's tooltip
    QString Picture;          // the clip's thumbnail (a PNG file), once made
    QString PictureProblem;   // why no thumbnail came out
    QString TreeRoot;         // the folder the file was added from as part of its tree; empty for a file added alone
    std::shared_ptr<const TRowSettings> Own;   // the row's own settings; null: the batch's
    quint16 ShownTurn = 0;   // degrees the output turns the stored picture; the video summary names it
    quint64 Id = 0;          // given by the model; never reused, so late results find their row or none
};

// What a row with encoder settings of its own shows of them: "Own settings: PROFILE", or
// "Own settings" when no profile is named; empty for a row of the batch (a cut or turn alone
// leaves the batch's settings).
QString OwnSettingsText(const TFileRow &row);

class TFileListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Roles {
        SortValueRole = Qt::UserRole,   // the number a number cell holds, or the cell text
        CheckedRole,                    // bool, any column
        StatusColorRole,                // uint TColor (red lowest) on colStatus when set, else invalid
        FullFileNameRole,               // the row's full file name, any column
        PictureRole,                    // the thumbnail's PNG file on colIcon, empty until made
        OwnSettingsRole,                // on colFileName: what a row with settings of its own converts with
        TurnRole,                       // int: the row's own turn of the picture (0, 90, 180, 270)
    };

    explicit TFileListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stable: rows that compare equal keep their order; row numbers are kept.
    void sort(int column, Qt::SortOrder order) override;
    bool moveRows(const QModelIndex &srcParent, int srcRow, int count, const QModelIndex &dstParent,
                  int dstChild) override;

    // Appends a row; colNo becomes the new row count. Returns the row index.
    int AppendRow(TFileRow row);
    const TFileRow &Row(int row) const { return m_rows[row]; }
    bool IsValidRowIndex(int row) const { return row >= 0 && row < m_rows.size(); }
    // The row holding this identity now, or -1 once it has left the list.
    int RowOfId(quint64 id) const;
    // Changes a row's cells, check or status in place (never its name); the totals follow.
    void UpdateRow(int row, const std::function<void(TFileRow &)> &change);

    // Changes the own settings of these rows; a row left with nothing of its own converts with
    // the batch's settings again.
    void ChangeRowSettings(const QList<int> &rows, const std::function<void(TRowSettings &)> &change);

    // Directory and file name joined by one separator; empty for an invalid row.
    QString GetNgFullFileName(int row) const;
    QString GetNgDirectory(int row) const;
    QString GetNgShortFileName(int row) const;
    // True when a row has exactly this full name.
    bool IsFileOnList(const QString &fullName) const;

    bool IsChecked(int row) const { return m_rows[row].Checked; }
    int GetNgCheckedCount() const;
    // Totals over the checked rows, kept current by every change.
    const TFooterSums &FooterSums() const { return m_sums; }
    void SetChecked(int row, bool checked);
    void SetAllChecked(bool checked);
    void SetCheckedRows(const QList<int> &rows, bool checked);
    void InvertChecks();

    // Status text and its colour (nullopt: the grid's normal text colour).
    void SetStatus(int row, const QString &text, std::optional<quint32> color = std::nullopt);

    // colNo := 1 .. RowCount in the current order.
    void RenumNg();
    void RemoveChecked();
    // Removes these rows (any order, repeats ignored); the others keep their numbers.
    void RemoveRowsAt(const QList<int> &rows);
    void Clear();

    // Header texts and the cells holding a translated word follow the language in use.
    void Retranslate();

    // The text a cell shows (number columns formatted, others as held).
    static QString DisplayText(const TFileRow &row, int column);

signals:
    // A check box changed (user or command); the footer and the commands depend on it.
    void checksChanged();
    // UpdateRow changed a row: the footer's totals may have moved.
    void rowUpdated(int row);

private:
    void emitColumnChanged(int column, int firstRow, int lastRow);
    void rebuildIndex();
    void recomputeSums();

    QVector<TFileRow> m_rows;
    QHash<QString, int> m_names;         // full name -> number of rows holding it
    mutable QHash<quint64, int> m_ids;   // Id -> row, made again after rows move or leave
    mutable bool m_idsValid = true;
    quint64 m_lastId = 0;
    int m_checkedCount = 0;
    TFooterSums m_sums;
};

// Joins a directory and a name with exactly one separator.
QString JoinDirAndName(const QString &dir, const QString &name);
