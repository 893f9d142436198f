/*
 * Serves the file grid from a vector of TFileRow, answering each view role from a row's Text and
 * Num arrays or its other fields. Beside the rows it keeps several structures in step: a count of
 * rows per full name for the duplicate test, an Id-to-row hash that is rebuilt lazily after rows
 * move or leave, and the checked count with footer sums over checked rows. Methods that change
 * checks or the set of rows finish by emitting checksChanged so the footer and commands can
 * refresh. Sorting and moving reorder the rows themselves; row numbers stay with their rows until
 * RenumNg.
 */
#include "core/filelist/FileListModel.h"

#include "core/encoder/ClipCut.h"
#include "core/filelist/CellText.h"
#include "core/lang/AppStrings.h"
#include "core/media/MediaText.h"

#include <QCollator>
#include <algorithm>

// Only a trailing '/' counts as a separator: "C:/a" and "C:/a/" with "b.mkv" both give
// "C:/a/b.mkv", and an empty dir gives just "b.mkv".
QString JoinDirAndName(const QString &dir, const QString &name)
{
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')))
        return dir + name;
    return dir + QLatin1Char('/') + name;
}

TFileListModel::TFileListModel(QObject *parent) : QAbstractTableModel(parent) {}

int TFileListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TFileListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FileColumnCount;
}

QString OwnSettingsText(const TFileRow &row)
{
    // A row with Own set but Own->Own false carries edits only, such as a cut or turn, and still
    // converts with the batch's settings, so it shows nothing here.
    if (!row.Own || !row.Own->Own)
        return QString();
    const QString &text = AppStrings().Main.RowOwnSettings;
    return row.Own->Profile.isEmpty() ? text : text + QLatin1String(": ") + row.Own->Profile;
}

QString TFileListModel::DisplayText(const TFileRow &row, int column)
{
    // Number cells are formatted per column. Text cells are stored without their translated parts
    // and composed here, so Retranslate only has to repaint. Any other kind of cell has no text.
    switch (FileColumnInfo(column).Kind) {
    case TCellKind::Number: return NumberCellText(column, row.Num[column]);
    case TCellKind::Text:
        if (column == colAudio)
            return AudioSummaryText(row.Text[colAudio], int(row.Num[colAudioChannels]));
        if (column == colVideo)
            return VideoSummaryText(row.Text[colVideo], row.ShownTurn);
        if (column == colVideoScanType)
            return ScanTypeText(row.Text[colVideoScanType]);
        return row.Text[column];
    default: return {};
    }
}

QVariant TFileListModel::data(const QModelIndex &index, int role) const
{
    // The row bound guards against an index a view still holds after rows have left.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TFileRow &r = m_rows[index.row()];
    const int c = index.column();
    const TCellKind kind = FileColumnInfo(c).Kind;
    switch (role) {
    case Qt::DisplayRole:
        // A cut row shows how long its output will be, marked as cut.
        if (c == colDuration && r.Own && !CutHint(r.Own->Edits, r.Num[c]).isEmpty())
            return QStringLiteral("\u2702 ") + NumberCellText(c, CutDurationMs(r.Own->Edits, r.Num[c]));
        // Otherwise the duration shows uncut, and every other cell shows its DisplayText.
        return DisplayText(r, c);
    case Qt::EditRole:
    case SortValueRole:
        // Image cells hand out their Num value as well, so they have a number to order by.
        if (kind == TCellKind::Number || kind == TCellKind::Image)
            return r.Num[c];
        if (kind == TCellKind::Check)
            return r.Checked;
        return r.Text[c];
    case Qt::CheckStateRole:
        if (kind == TCellKind::Check)
            return r.Checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (kind == TCellKind::Number)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (kind == TCellKind::Check || kind == TCellKind::Image)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        // The file name's tooltip is the full path, with the own-settings line under it when the
        // row has settings of its own.
        if (c == colFileName) {
            const QString own = OwnSettingsText(r);
            return own.isEmpty() ? GetNgFullFileName(index.row())
                                 : GetNgFullFileName(index.row()) + QLatin1Char('\n') + own;
        }
        // A problem found at intake takes the place of the status text as the tooltip.
        if (c == colStatus && !r.Problem.isEmpty())
            return r.Problem;
        // Cut short by the column, the whole text is a hover away.
        if (c == colStatus || c == colDirectory)
            return r.Text[c].isEmpty() ? QVariant() : QVariant(r.Text[c]);
        if (c == colIcon && !r.PictureProblem.isEmpty())
            return r.PictureProblem;
        // Shows the cut hint for a row with own edits; this may be an empty string when nothing is
        // cut.
        if (c == colDuration && r.Own)
            return CutHint(r.Own->Edits, r.Num[c]);
        return {};
    case CheckedRole: return r.Checked;
    case StatusColorRole:
        if (c == colStatus && r.StatusColor)
            return uint(*r.StatusColor);
        return {};
    case FullFileNameRole: return GetNgFullFileName(index.row());
    case PictureRole: return c == colIcon ? r.Picture : QVariant();
    case OwnSettingsRole: return c == colFileName ? OwnSettingsText(r) : QVariant();
    // Rows without their own settings report no turn.
    case TurnRole: return r.Own ? r.Own->Edits.Rotate : 0;
    default: return {};
    }
}

bool TFileListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the check box in colActive can be edited. PartiallyChecked compares unequal to
    // Qt::Checked, so it unchecks the row; true is returned once column and role match.
    if (!index.isValid() || index.column() != colActive || role != Qt::CheckStateRole)
        return false;
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant TFileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= FileColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return FileColumnHeader(section);
    if (role == Qt::ToolTipRole)
        return FileColumnChooserCaption(section);
    return {};
}

Qt::ItemFlags TFileListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == colActive)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void TFileListModel::sort(int column, Qt::SortOrder order)
{
    // With fewer than two rows there is nothing to reorder, so no layout signals are sent.
    if (column < 0 || column >= FileColumnCount || m_rows.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // Sorts a permutation of row indexes, not the rows themselves, so each row is moved only once
    // and old positions can still be mapped for the persistent indexes.
    QVector<int> perm(m_rows.size());
    for (int i = 0; i < perm.size(); ++i)
        perm[i] = i;
    const TCellKind kind = FileColumnInfo(column).Kind;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Numeric mode puts "clip2" before "clip10".
    collator.setNumericMode(true);
    auto less = [&](int a, int b) {
        const TFileRow &x = m_rows[a];
        const TFileRow &y = m_rows[b];
        // Unchecked (false) rows come before checked ones in ascending order.
        if (kind == TCellKind::Check)
            return x.Checked < y.Checked;
        if (kind == TCellKind::Text)
            return collator.compare(x.Text[column], y.Text[column]) < 0;
        // Number and Image columns compare their Num values.
        return x.Num[column] < y.Num[column];
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(perm.begin(), perm.end(), less);
    else
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return less(b, a); });

    QVector<TFileRow> sorted;
    sorted.reserve(m_rows.size());
    // newPlace[old row] = new row, the inverse of perm.
    QVector<int> newPlace(m_rows.size());
    for (int i = 0; i < perm.size(); ++i) {
        sorted.push_back(std::move(m_rows[perm[i]]));
        newPlace[perm[i]] = i;
    }
    m_rows = std::move(sorted);
    // The names, sums and checked count are unchanged by reordering; only the Id-to-row hash goes
    // stale.
    m_idsValid = false;
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before)
        after.push_back(index(newPlace[i.row()], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool TFileListModel::moveRows(const QModelIndex &srcParent, int srcRow, int count, const QModelIndex &dstParent,
                              int dstChild)
{
    // A destination from srcRow up to srcRow + count would leave the rows where they are;
    // beginMoveRows refuses such a move, so it is rejected here first.
    if (srcParent.isValid() || dstParent.isValid() || count <= 0 || srcRow < 0 || srcRow + count > m_rows.size()
        || dstChild < 0 || dstChild > m_rows.size() || (dstChild >= srcRow && dstChild <= srcRow + count))
        return false;
    beginMoveRows({}, srcRow, srcRow + count - 1, {}, dstChild);
    QVector<TFileRow> moving(std::make_move_iterator(m_rows.begin() + srcRow),
                             std::make_move_iterator(m_rows.begin() + srcRow + count));
    m_rows.erase(m_rows.begin() + srcRow, m_rows.begin() + srcRow + count);
    // dstChild counts positions before the block is taken out. Example: srcRow 1, count 2,
    // dstChild 5 gives at = 3, so the two rows land at 3 and 4, just above the row that was at 5.
    const int at = dstChild > srcRow ? dstChild - count : dstChild;
    for (int i = 0; i < count; ++i)
        m_rows.insert(at + i, std::move(moving[i]));
    // colNo is left as it was; the moved rows keep their numbers until RenumNg.
    m_idsValid = false;
    endMoveRows();
    return true;
}

int TFileListModel::AppendRow(TFileRow row)
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    // Numbering follows the append position, so it matches the row order only until a sort or
    // move.
    row.Num[colNo] = at + 1;
    // Ids start at 1 and only increase, even across Clear, so an Id is never given twice and 0
    // never names a row.
    row.Id = ++m_lastId;
    // A stale hash is left stale; RowOfId rebuilds it in full, including this row.
    if (m_idsValid)
        m_ids.insert(row.Id, at);
    // Joined exactly as GetNgFullFileName joins them, so IsFileOnList finds this row by its full
    // name.
    m_names[JoinDirAndName(row.Text[colDirectory], row.Text[colFileName])] += 1;
    if (row.Checked) {
        ++m_checkedCount;
        m_sums.Add(row);
    }
    m_rows.push_back(std::move(row));
    endInsertRows();
    // Emitted even for an unchecked row, since the number of rows the commands see has changed.
    emit checksChanged();
    return at;
}

QString TFileListModel::GetNgFullFileName(int row) const
{
    if (!IsValidRowIndex(row))
        return {};
    return JoinDirAndName(m_rows[row].Text[colDirectory], m_rows[row].Text[colFileName]);
}

QString TFileListModel::GetNgDirectory(int row) const
{
    return IsValidRowIndex(row) ? m_rows[row].Text[colDirectory] : QString();
}

QString TFileListModel::GetNgShortFileName(int row) const
{
    return IsValidRowIndex(row) ? m_rows[row].Text[colFileName] : QString();
}

int TFileListModel::RowOfId(quint64 id) const
{
    // Rebuilt on the first lookup after a sort, move or removal, so a burst of reorders costs one
    // rebuild; m_ids and m_idsValid are mutable so this works on a const model.
    if (!m_idsValid) {
        m_ids.clear();
        for (int i = 0; i < m_rows.size(); ++i)
            m_ids.insert(m_rows[i].Id, i);
        m_idsValid = true;
    }
    return m_ids.value(id, -1);
}

void TFileListModel::ChangeRowSettings(const QList<int> &rows, const std::function<void(TRowSettings &)> &change)
{
    for (int row : rows)
        UpdateRow(row, [&](TFileRow &r) {
            // The settings are shared and const, so they are copied, changed and replaced rather
            // than edited in place. Settings left empty become null, and the row converts with the
            // batch's settings again.
            TRowSettings own = r.Own ? *r.Own : TRowSettings{};
            change(own);
            r.Own = own.IsEmpty() ? nullptr : std::make_shared<const TRowSettings>(std::move(own));
        });
}

void TFileListModel::UpdateRow(int row, const std::function<void(TFileRow &)> &change)
{
    if (!IsValidRowIndex(row))
        return;
    TFileRow &r = m_rows[row];
    const bool wasChecked = r.Checked;
    // The row's old values leave the totals before the change and its new values enter after, so
    // the footer follows any column the change touches.
    if (wasChecked)
        m_sums.Remove(r);
    // Directory, name, Id and number are saved and written back after the change, so a change
    // cannot rename a row or alter its identity; this keeps m_names and m_ids correct without a
    // rebuild.
    const QString dir = r.Text[colDirectory], name = r.Text[colFileName];
    const quint64 id = r.Id;
    const double no = r.Num[colNo];
    change(r);
    r.Text[colDirectory] = dir;
    r.Text[colFileName] = name;
    r.Id = id;
    r.Num[colNo] = no;
    if (r.Checked)
        m_sums.Add(r);
    // Adds -1, 0 or +1, depending on how the change moved the check.
    m_checkedCount += int(r.Checked) - int(wasChecked);
    emit dataChanged(index(row, 0), index(row, FileColumnCount - 1));
    emit rowUpdated(row);
    if (r.Checked != wasChecked)
        emit checksChanged();
}

bool TFileListModel::IsFileOnList(const QString &fullName) const
{
    // Only names with at least one row are in the hash, because removals rebuild it from the
    // remaining rows.
    return m_names.contains(fullName);
}

int TFileListModel::GetNgCheckedCount() const
{
    return m_checkedCount;
}

void TFileListModel::emitColumnChanged(int column, int firstRow, int lastRow)
{
    // An empty list gives lastRow = -1, and then nothing is emitted.
    if (firstRow <= lastRow)
        emit dataChanged(index(firstRow, column), index(lastRow, column));
}

void TFileListModel::SetChecked(int row, bool checked)
{
    // Setting a row to the state it already has sends no signals.
    if (!IsValidRowIndex(row) || m_rows[row].Checked == checked)
        return;
    m_rows[row].Checked = checked;
    m_checkedCount += checked ? 1 : -1;
    checked ? m_sums.Add(m_rows[row]) : m_sums.Remove(m_rows[row]);
    // The whole row: unchecked rows are drawn in other colours.
    emit dataChanged(index(row, 0), index(row, FileColumnCount - 1));
    emit checksChanged();
}

void TFileListModel::SetAllChecked(bool checked)
{
    for (TFileRow &r : m_rows)
        r.Checked = checked;
    m_checkedCount = checked ? int(m_rows.size()) : 0;
    // Every row's check may have changed, so the sums are rebuilt from scratch rather than
    // adjusted row by row.
    recomputeSums();
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, FileColumnCount - 1));
    emit checksChanged();
}

void TFileListModel::SetCheckedRows(const QList<int> &rows, bool checked)
{
    // Invalid rows and rows already in the wanted state are skipped; checksChanged is still
    // emitted once at the end.
    for (int row : rows)
        if (IsValidRowIndex(row) && m_rows[row].Checked != checked) {
            m_rows[row].Checked = checked;
            m_checkedCount += checked ? 1 : -1;
            checked ? m_sums.Add(m_rows[row]) : m_sums.Remove(m_rows[row]);
            emit dataChanged(index(row, 0), index(row, FileColumnCount - 1));
        }
    emit checksChanged();
}

void TFileListModel::InvertChecks()
{
    for (TFileRow &r : m_rows)
        r.Checked = !r.Checked;
    // Example: with 10 rows and 3 checked, 7 are checked afterwards.
    m_checkedCount = int(m_rows.size()) - m_checkedCount;
    recomputeSums();
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, FileColumnCount - 1));
    emit checksChanged();
}

void TFileListModel::SetStatus(int row, const QString &text, std::optional<quint32> color)
{
    if (!IsValidRowIndex(row))
        return;
    m_rows[row].Text[colStatus] = text;
    m_rows[row].StatusColor = color;
    // Only the status cell is repainted; checks and totals are untouched.
    emitColumnChanged(colStatus, row, row);
}

void TFileListModel::RenumNg()
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i].Num[colNo] = i + 1;
    emitColumnChanged(colNo, 0, int(m_rows.size()) - 1);
}

void TFileListModel::RemoveChecked()
{
    // When every row is checked, one model reset replaces the removal of the runs one by one. An
    // empty list also takes this path, and Clear returns at once.
    if (GetNgCheckedCount() == m_rows.size()) {
        Clear();
        return;
    }
    QList<int> checked;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Checked)
            checked << i;
    RemoveRowsAt(checked);
}

void TFileListModel::RemoveRowsAt(const QList<int> &rows)
{
    // Marking rows in a flag vector drops repeats and out-of-range rows and lets the input come in
    // any order.
    QVector<bool> gone(m_rows.size(), false);
    bool any = false;
    for (int r : rows)
        if (IsValidRowIndex(r))
            any = gone[r] = true;
    if (!any)
        return;
    // Runs of rows go in one step each, from the last row to the first.
    for (int i = int(m_rows.size()) - 1; i >= 0;) {
        if (!gone[i]) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && gone[first - 1])
            --first;
        beginRemoveRows({}, first, i);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + i + 1);
        endRemoveRows();
        i = first - 1;
    }
    // After removal the name counts, checked count and sums are rebuilt from the remaining rows,
    // and the Id hash is marked stale; colNo is not renumbered.
    rebuildIndex();
    m_idsValid = false;
    m_checkedCount = 0;
    for (const TFileRow &r : std::as_const(m_rows))
        m_checkedCount += r.Checked ? 1 : 0;
    recomputeSums();
    emit checksChanged();
}

void TFileListModel::Clear()
{
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    m_names.clear();
    m_ids.clear();
    // An empty hash is correct for an empty list, so no rebuild is needed. m_lastId is kept, so
    // results that arrive late for old Ids find no row.
    m_idsValid = true;
    m_checkedCount = 0;
    m_sums.Clear();
    endResetModel();
    emit checksChanged();
}

void TFileListModel::rebuildIndex()
{
    m_names.clear();
    for (int i = 0; i < m_rows.size(); ++i)
        m_names[GetNgFullFileName(i)] += 1;
}

void TFileListModel::recomputeSums()
{
    m_sums.Clear();
    for (const TFileRow &r : std::as_const(m_rows))
        if (r.Checked)
            m_sums.Add(r);
}

void TFileListModel::Retranslate()
{
    // Only the header and the cells composed with translated words at display time (audio, video,
    // scan type) need repainting.
    emit headerDataChanged(Qt::Horizontal, 0, FileColumnCount - 1);
    const int last = int(m_rows.size()) - 1;
    emitColumnChanged(colAudio, 0, last);
    emitColumnChanged(colVideo, 0, last);
    emitColumnChanged(colVideoScanType, 0, last);
}
