/*
 * Builds the file grid widget: a QTableView shows the file list model through a TFileGridLook
 * proxy, with a fixed-width row indicator, a TGridFooter below it and a centred hint over the
 * empty list. Header, selection, click and key events become the grid's signals, stateChanged
 * above all, while a row dragged in the indicator is put back in the header and moved in the model
 * instead. Column widths go through ColumnWidth and SetColumnWidth, which keep a hidden column's
 * width in m_hiddenWidths until it is shown again. The File column takes what the other visible
 * columns leave, with m_fittingFile guarding against its own resize. SetLook applies the program
 * options' look to fonts, row height and switches.
 */
#include "ui/main/FileGrid.h"

#include "core/filelist/FileListModel.h"
#include "core/lang/AppStrings.h"
#include "core/reports/OptionsRules.h"
#include "ui/kit/GridFooter.h"
#include "ui/main/FileGridLook.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A family that is not installed would be drawn in whatever font the system substitutes, and
// the Options window could not show it: the desktop's font stands in.
QString installedFamily(const QString &name)
{
    // QFontDatabase is asked at each call; an empty or unknown name gives the application font's
    // family, so ListFontName then reports that family rather than the name asked for.
    return QFontDatabase::hasFamily(name) ? name : QApplication::font().family();
}

// The widest count the number columns are meant to show whole, in the cells and the footer.
const QString WidestCount = QStringLiteral("10 000");
// These are the columns that fitCountColumns and SetColumnWidth keep at least as wide as
// WidestCount in the view font plus 12 pixels.
constexpr std::array<int, 2> CountColumns = {colNo, colActive};
// The File column gets no narrower than this when the other columns fill the view.
constexpr int MinFileColumnWidth = 64;

}   // namespace

namespace {

// Used for the Directory column only: it keeps every default of QStyledItemDelegate and changes
// just the elide mode, so a long path loses its middle instead of its end.
class TMiddleElided : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideMiddle;
    }
};

// The row indicator is a strip of fixed width: nothing in the rows changes its size. Qt would
// measure it again from up to 200 rows after every change of the list, which with the style
// sheet took a third of the main thread while thousands of files were added.
class TRowIndicator : public QHeaderView
{
public:
    // Sections are clickable so that a click on the strip selects its row; the width itself is
    // fixed by the grid's constructor.
    explicit TRowIndicator(QWidget *parent) : QHeaderView(Qt::Vertical, parent) { setSectionsClickable(true); }
    // The hint is the minimum width, which setFixedWidth sets, and the header's whole length, so
    // no row is measured.
    QSize sizeHint() const override { return {minimumWidth(), length()}; }
};

}   // namespace

// The order matters: the proxy gets the model before the view gets the proxy, the headers are set
// up before the column widths, and SetLook runs last, once the footer exists, since it sets the
// footer's font and visibility.
TFileGrid::TFileGrid(TFileListModel *model, QWidget *parent) : QWidget(parent), m_model(model)
{
    m_look = new TFileGridLook(this);
    m_look->setSourceModel(model);

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("ng"));
    m_view->setModel(m_look);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    // Two clips of one name from different folders differ at the end of the path.
    m_view->setItemDelegateForColumn(colDirectory, new TMiddleElided(m_view));
    // An empty list says how it fills.
    m_emptyHint = new QLabel(m_view->viewport());
    m_emptyHint->setObjectName(QStringLiteral("lblEmptyListHint"));
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setEnabled(false);   // drawn in the grey of a hint
    m_emptyHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The hint follows row inserts, removals and resets of the source model, so it shows only
    // while the model has no rows; each call also refreshes its text and geometry.
    auto followRows = [this] { placeEmptyHint(); };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, followRows);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, followRows);
    connect(m_model, &QAbstractItemModel::modelReset, this, followRows);
    m_view->setAlternatingRowColors(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setIconSize(QSize(16, 16));

    // Selected rows get fixed light highlight colours with black text, one for a focused view and
    // one for an unfocused one, whatever the system palette holds.
    QPalette pal = m_view->palette();
    pal.setColor(QPalette::Active, QPalette::Highlight, QColor(211, 220, 209));
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(229, 229, 229));
    pal.setColor(QPalette::Active, QPalette::HighlightedText, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    m_view->setPalette(pal);

    QHeaderView *h = m_view->horizontalHeader();
    h->setObjectName(QStringLiteral("ngHeader"));
    h->setContextMenuPolicy(Qt::CustomContextMenu);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // No column is marked as sorted at first; sorting is enabled only after this, so turning it on
    // sorts by no column and the rows keep the model's order.
    h->setSortIndicator(-1, Qt::AscendingOrder);
    h->setSortIndicatorShown(true);
    // One header colour for every column, light grey lines.
    h->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #e9eef5; color: #1f2933; border: 0;"
                       " border-right: 1px solid rgb(211,211,211); border-bottom: 1px solid rgb(211,211,211);"
                       " padding: 0 4px; }"));
    m_view->setSortingEnabled(true);

    // The vertical header is replaced before its settings are applied, so the fixed resize mode
    // and 14 pixel width belong to the TRowIndicator whose sizeHint reads them.
    auto *v = new TRowIndicator(m_view);
    m_view->setVerticalHeader(v);
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setFixedWidth(14);
    v->setHighlightSections(true);

    // Each column gets its design width (DefaultColumnWidth when that is 0 or less) before its
    // default visibility, so a column hidden here has that width saved in m_hiddenWidths for when
    // it is shown.
    for (const TFileColumnInfo &c : FileColumns()) {
        h->resizeSection(c.Column, c.DesignWidth > 0 ? c.DesignWidth : DefaultColumnWidth);
        SetColumnVisible(c.Column, c.VisibleByDefault);
    }
    // The status column stands last at design time.
    h->moveSection(h->visualIndex(colStatus), FileColumnCount - 1);

    // Number columns are right-aligned in the footer; every other footer cell is left-aligned.
    m_footer = new TGridFooter(m_view, this);
    QVector<Qt::Alignment> align(FileColumnCount, Qt::AlignLeft);
    for (const TFileColumnInfo &c : FileColumns())
        if (c.Kind == TCellKind::Number)
            align[c.Column] = Qt::AlignRight;
    m_footer->SetAlignments(align);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);

    connect(h, &QHeaderView::customContextMenuRequested, this,
            [this, h](const QPoint &p) { emit headerMenuRequested(h->mapToGlobal(p)); });
    connect(m_view, &QTableView::customContextMenuRequested, this,
            [this](const QPoint &p) { emit bodyMenuRequested(m_view->viewport()->mapToGlobal(p)); });
    // i.row() is a proxy row, which the identity proxy maps one to one to the model's rows.
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == colIcon)
            emit iconCellClicked(i.row());
        emit stateChanged();
    });
    // The proxy is told the sort column so that checked cells in it get a slightly darker
    // background; the sort itself is left to the view and the model.
    connect(h, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder) {
        m_look->SetSortColumn(column);
        emit stateChanged();
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit stateChanged(); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Only rows the model accepts as valid are reported, so a current index that has
                // gone away sends no rowSelected.
                if (m_model->IsValidRowIndex(current.row()))
                    emit rowSelected(current.row());
            });
    connect(v, &QHeaderView::sectionMoved, this, &TFileGrid::onRowMoved);
    // A resize of any column but File refits File; the resize fitFileColumn makes of File itself
    // arrives here as colFileName and is skipped.
    connect(h, &QHeaderView::sectionResized, this, [this](int column) {
        if (column != colFileName)
            fitFileColumn();
    });
    // The view sends its key events and the viewport its resize events through eventFilter below.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    // Header texts change with the language; each change widens columns whose new text no longer
    // fits.
    connect(m_look, &QAbstractItemModel::headerDataChanged, this, &TFileGrid::fitHeaderTexts);

    // wholeFont true makes SetLook set the whole font of cells, headers and footer even when the
    // default size equals the current one.
    SetLook(TGridLook(), true);   // the program options' defaults
}

bool TFileGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport's size drives both the File column, which fills what is left, and the hint's
    // rectangle.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize) {
        fitFileColumn();
        placeEmptyHint();
    }
    // A key release may have moved the current row or the selection, so the commands are asked to
    // update.
    if (watched == m_view && event->type() == QEvent::KeyRelease)
        emit stateChanged();
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QList<int> rows = SelectedRows();
        // Only bare Delete and Space with at least one selected row are taken, and returning true
        // keeps the view from handling them too; any other key, or these with a modifier or no
        // selection, goes on to the view.
        if (key->modifiers() == Qt::NoModifier && !rows.isEmpty()) {
            if (key->key() == Qt::Key_Delete) {
                emit removeSelectedRequested();
                return true;
            }
            if (key->key() == Qt::Key_Space) {
                toggleChecks(rows);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFileGrid::changeEvent(QEvent *event)
{
    // The hint's text comes from AppStrings, so a language change sets it again; geometry and
    // visibility are reset along with it.
    if (event->type() == QEvent::LanguageChange)
        placeEmptyHint();
    QWidget::changeEvent(event);
}

void TFileGrid::placeEmptyHint()
{
    m_emptyHint->setText(AppStrings().Main.EmptyListHint);
    m_emptyHint->setGeometry(m_view->viewport()->rect().adjusted(12, 12, -12, -12));
    // The hint sits 12 pixels inside the viewport on every side.
    m_emptyHint->setVisible(m_model->rowCount() == 0);
}

// Each row flips on its own: with rows 2 and 5 checked and 7 unchecked, 2 and 5 become unchecked
// and 7 checked, in two model calls rather than one per row.
void TFileGrid::toggleChecks(const QList<int> &rows)
{
    QList<int> checked, unchecked;
    for (int r : rows)
        (m_model->IsChecked(r) ? checked : unchecked) << r;
    m_model->SetCheckedRows(checked, false);
    m_model->SetCheckedRows(unchecked, true);
}

// Reading ColumnWidth first keeps a width the user widened past the minimum, and reaches hidden
// columns through m_hiddenWidths; SetColumnWidth then raises it to the widest count in the current
// view font.
void TFileGrid::fitCountColumns()
{
    for (int c : CountColumns)
        SetColumnWidth(c, ColumnWidth(c));   // widened there when too narrow
}

void TFileGrid::fitFileColumn()
{
    // m_fittingFile stops the resize below from coming back through sectionResized; a view that is
    // not visible is skipped, and the viewport's Resize event fits it later.
    if (m_fittingFile || !m_view->isVisible())
        return;
    const QHeaderView *h = m_view->horizontalHeader();
    // Sums every visible column but File. Example: a 900 pixel viewport with 700 pixels of other
    // columns gives File 200; with 880 pixels of others, 20 is raised to MinFileColumnWidth, 64,
    // and the columns overflow the view.
    int others = 0;
    for (int c = 0; c < FileColumnCount; ++c)
        if (c != colFileName && !h->isSectionHidden(c))
            others += h->sectionSize(c);
    m_fittingFile = true;
    m_view->horizontalHeader()->resizeSection(colFileName,
                                              std::max(MinFileColumnWidth, m_view->viewport()->width() - others));
    m_fittingFile = false;
}

void TFileGrid::fitHeaderTexts()
{
    QHeaderView *h = m_view->horizontalHeader();
    const QFontMetrics fm(h->font());
    // The section's padding and border, and room for the sort mark.
    const int extra = 12 + h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h);
    for (int c = 0; c < FileColumnCount; ++c) {
        // File is skipped: its width comes from fitFileColumn, not from its header text.
        if (c == colFileName)
            continue;
        const QString text = m_look->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        if (text.isEmpty())
            continue;
        const int needed = fm.horizontalAdvance(text) + extra;
        // Only widens: a column already wide enough keeps its width, and a hidden column gets the
        // wider width stored for when it is shown.
        if (ColumnWidth(c) < needed)
            SetColumnWidth(c, needed);
    }
}

void TFileGrid::onRowMoved(int, int oldVisual, int newVisual)
{
    // Moving the section back below sends sectionMoved again; m_undoingMove makes that second call
    // return at once.
    if (m_undoingMove)
        return;
    // The header only shows the drag; the model takes the move so that its order stays the
    // order the user sees (saved lists and conversions follow it).
    m_undoingMove = true;
    // The header's visual order is put back first, so visual and logical rows stay equal and the
    // model's row order alone decides what is shown.
    m_view->verticalHeader()->moveSection(newVisual, oldVisual);
    m_undoingMove = false;
    // The destination is the row the moved row lands before, counted before removal: dragging row
    // 2 to visual 5 gives 6, dragging row 5 to 2 gives 2.
    m_model->moveRow({}, oldVisual, {}, newVisual > oldVisual ? newVisual + 1 : newVisual);
    emit stateChanged();
}

// Example: rows 3 and 7 selected with 7 current gives 7; with an unselected row 9 current, it
// gives the first row selectedRows returns.
int TFileGrid::SelectedRow() const
{
    const QItemSelectionModel *sel = m_view->selectionModel();
    const int current = m_view->currentIndex().row();
    if (current >= 0 && sel->isRowSelected(current, {}))
        return current;
    const QModelIndexList rows = sel->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QList<int> TFileGrid::SelectedRows() const
{
    // Rows come in the selection model's order, which need not be ascending.
    QList<int> rows;
    for (const QModelIndex &i : m_view->selectionModel()->selectedRows())
        rows << i.row();
    return rows;
}

void TFileGrid::SelectRow(int row)
{
    if (!m_model->IsValidRowIndex(row))
        return;
    // The current index is set first so that SelectedRow returns this row, then the whole row
    // becomes selected.
    m_view->setCurrentIndex(m_look->index(row, colFileName));
    m_view->selectRow(row);
}

void TFileGrid::ScrollToLastRow()
{
    // Rows are counted in the model and indexed in the proxy, which the identity proxy keeps
    // equal; an empty list does nothing.
    if (m_model->rowCount() > 0)
        m_view->scrollTo(m_look->index(m_model->rowCount() - 1, colFileName));
}

void TFileGrid::SetFooterTexts(const TFooterTexts &texts)
{
    // The texts are copied into a QVector, one text per footer cell.
    m_footer->SetTexts(QVector<QString>(texts.begin(), texts.end()));
}

bool TFileGrid::GridLines() const
{
    return m_view->showGrid();
}
void TFileGrid::SetGridLines(bool on)
{
    m_view->setShowGrid(on);
}
bool TFileGrid::RowIndicator() const
{
    return !m_view->verticalHeader()->isHidden();
}
void TFileGrid::SetRowIndicator(bool on)
{
    m_view->verticalHeader()->setVisible(on);
}
bool TFileGrid::FooterVisible() const
{
    return !m_footer->isHidden();
}
void TFileGrid::SetFooterVisible(bool on)
{
    m_footer->setVisible(on);
}
int TFileGrid::RowHeight() const
{
    return m_view->verticalHeader()->defaultSectionSize();
}

void TFileGrid::SetRowHeight(int h)
{
    QHeaderView *v = m_view->verticalHeader();
    v->setMinimumSectionSize(std::min(h, 12));
    v->setDefaultSectionSize(h);
    // Pictures follow the row height: when shown, they are set again at the new height, which also
    // widens the icon column when needed.
    if (ShowPictures())
        SetShowPictures(true);
}

bool TFileGrid::ShowPictures() const
{
    return m_look->PictureHeight() > 0;
}

void TFileGrid::SetShowPictures(bool on)
{
    // Example: rows 24 high give pictures 20 high and an icon column of at least 20*4/3+6 = 32
    // pixels; rows 12 high or less still get pictures 8 high.
    const int height = std::max(8, RowHeight() - 4);
    m_look->SetPictureHeight(on ? height : 0);
    // Wide enough for a 4:3 picture; narrowing back is left to the user.
    const int width = height * 4 / 3 + 6;
    if (on && m_view->columnWidth(colIcon) < width)
        m_view->setColumnWidth(colIcon, width);
}

bool TFileGrid::AllowRowMoving() const
{
    return m_view->verticalHeader()->sectionsMovable();
}
void TFileGrid::SetAllowRowMoving(bool on)
{
    m_view->verticalHeader()->setSectionsMovable(on);
}
bool TFileGrid::AllowColumnMoving() const
{
    return m_view->horizontalHeader()->sectionsMovable();
}
void TFileGrid::SetAllowColumnMoving(bool on)
{
    m_view->horizontalHeader()->setSectionsMovable(on);
}
QString TFileGrid::ListFontName() const
{
    return m_view->font().family();
}
int TFileGrid::ListFontSize() const
{
    return m_view->font().pointSize();
}
int TFileGrid::HeaderHeight() const
{
    return m_view->horizontalHeader()->height();
}

void TFileGrid::SetListFont(const QString &name, int pointSize)
{
    QFont f(installedFamily(name), pointSize);
    m_view->setFont(f);
    m_view->horizontalHeader()->setFont(f);
    m_footer->setFont(f);
    // The footer is 8 pixels higher than a line of the font; the header's height comes from
    // ListHeaderHeight for the point size.
    m_footer->setFixedHeight(QFontMetrics(f).height() + 8);
    m_look->SetBaseFont(f);
    m_view->horizontalHeader()->setFixedHeight(ListHeaderHeight(pointSize));
    // Both fits run after the fonts are set, since they measure text in them: the count columns in
    // the view font, the header texts in the header font.
    fitCountColumns();
    fitHeaderTexts();
}

void TFileGrid::SetLook(const TGridLook &look, bool wholeFont)
{
    // The name is compared after the same substitution ListFontName reports, so an uninstalled
    // family asked again changes nothing.
    if (wholeFont || look.ListFontSize != ListFontSize())
        SetListFont(look.ListFontName, look.ListFontSize);
    else if (installedFamily(look.ListFontName) != ListFontName())
        SetCellFontName(look.ListFontName);
    // SetRowHeight runs only on a change, since it also remakes the pictures when they are shown.
    if (look.RowHeight != RowHeight())
        SetRowHeight(look.RowHeight);
    SetGridLines(look.GridLines);
    SetRowIndicator(look.RowIndicator);
    SetFooterVisible(look.GridFooter);
    SetAllowRowMoving(look.AllowRowMoving);
    SetAllowColumnMoving(look.AllowColumnMoving);
}

// A hidden section has no size in the header, so its width waits here until it is shown.
void TFileGrid::SetCellFontName(const QString &name)
{
    // The view font's point size is kept and only the family changes; the header font is left as
    // it was.
    QFont f = m_view->font();
    f.setFamily(installedFamily(name));
    m_view->setFont(f);
    m_footer->setFont(f);
    m_look->SetBaseFont(f);
    fitCountColumns();
}

int TFileGrid::ColumnWidth(int column) const
{
    if (!ColumnVisible(column))
        return m_hiddenWidths.value(column, DefaultColumnWidth);
    return m_view->horizontalHeader()->sectionSize(column);
}

// Example: if "10 000" is 40 pixels wide in the view font, asking a count column for 30 gives 52.
void TFileGrid::SetColumnWidth(int column, int width)
{
    // The cell's text margins and the footer's take a few pixels on each side.
    if (std::find(CountColumns.begin(), CountColumns.end(), column) != CountColumns.end())
        width = std::max(width, QFontMetrics(m_view->font()).horizontalAdvance(WidestCount) + 12);
    // A hidden column only stores the width, which SetColumnVisible applies when it is shown; a
    // visible one is resized at once, and any column but File then refits File through
    // sectionResized.
    if (!ColumnVisible(column))
        m_hiddenWidths[column] = width;
    else
        m_view->horizontalHeader()->resizeSection(column, width);
}
int TFileGrid::ColumnPosition(int column) const
{
    return m_view->horizontalHeader()->visualIndex(column);
}

void TFileGrid::SetColumnPosition(int column, int position)
{
    QHeaderView *h = m_view->horizontalHeader();
    // moveSection works on visual indexes, so the column's current visual index is looked up and
    // the target clamped into 0 to FileColumnCount-1.
    h->moveSection(h->visualIndex(column), std::clamp(position, 0, FileColumnCount - 1));
}

bool TFileGrid::ColumnVisible(int column) const
{
    return !m_view->horizontalHeader()->isSectionHidden(column);
}
void TFileGrid::SetColumnVisible(int column, bool visible)
{
    QHeaderView *h = m_view->horizontalHeader();
    // Asking for the visibility a column already has does nothing, so a shown column's width is
    // not replaced by a stored one.
    if (visible == ColumnVisible(column))
        return;
    if (visible) {
        h->showSection(column);
        h->resizeSection(column, m_hiddenWidths.value(column, DefaultColumnWidth));
    } else {
        // The width is saved before hiding so that showing the column again restores it.
        m_hiddenWidths[column] = h->sectionSize(column);
        h->hideSection(column);
    }
    // Showing or hiding a column changes what the others take, so File is refitted.
    fitFileColumn();
}
