#pragma once
// The file grid: a table view over the file list model with its look (check boxes, icons,
// colours of unchecked rows and status texts), a footer row, row moving by the row
// indicator, the header/body context-menu requests, and the keys Delete (remove the selected
// rows) and Space (toggle their check boxes).
#include "core/app/ProgramOptions.h"
#include "core/filelist/FileListFooter.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QTableView;
class TFileListModel;
class TFileGridLook;
class TGridFooter;

class TFileGrid : public QWidget
{
    Q_OBJECT
public:
    TFileGrid(TFileListModel *model, QWidget *parent = nullptr);

    QTableView *View() const { return m_view; }
    TGridFooter *Footer() const { return m_footer; }
    TFileListModel *Model() const { return m_model; }

    // The grid's selected row: the current row when it is selected, else the first selected
    // row; -1 when none.
    int SelectedRow() const;
    QList<int> SelectedRows() const;
    void SelectRow(int row);
    void ScrollToLastRow();
    void SetFooterTexts(const TFooterTexts &texts);

    // The look shown; the program options own it (SetLook).
    bool GridLines() const;
    bool RowIndicator() const;
    bool FooterVisible() const;
    int RowHeight() const;
    // The icon column shows the clips' pictures, as high as the rows, instead of file icons.
    void SetShowPictures(bool on);
    bool ShowPictures() const;
    bool AllowRowMoving() const;
    bool AllowColumnMoving() const;
    QString ListFontName() const;   // the family shown (the desktop's for one not installed)
    int ListFontSize() const;
    int HeaderHeight() const;
    // The grid follows the program options' look. A new size (or wholeFont) sets the font of
    // cells and headers, the header 22 high below 14 points, else 34; a new name alone reaches
    // the cells only (the headers keep theirs), as the Options window's font list has always
    // done.
    void SetLook(const TGridLook &look, bool wholeFont = false);

    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    int ColumnPosition(int column) const;
    void SetColumnPosition(int column, int position);
    bool ColumnVisible(int column) const;
    void SetColumnVisible(int column, bool visible);

signals:
    void headerMenuRequested(const QPoint &globalPos);
    void bodyMenuRequested(const QPoint &globalPos);
    void iconCellClicked(int row);
    // Click, key release, sort, check-box toggle or selection change: the commands may change.
    void stateChanged();
    // The current row changed to a valid row.
    void rowSelected(int row);
    // Delete pressed with rows selected.
    void removeSelectedRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Shown over the empty list, in the current language.
    void placeEmptyHint();
    void SetGridLines(bool on);
    void SetRowIndicator(bool on);
    void SetFooterVisible(bool on);
    void SetRowHeight(int h);
    void SetAllowRowMoving(bool on);
    void SetAllowColumnMoving(bool on);
    void SetListFont(const QString &name, int pointSize);
    void SetCellFontName(const QString &name);
    void onRowMoved(int logical, int oldVisual, int newVisual);
    // Space: each selected row's check box changes.
    void toggleChecks(const QList<int> &rows);
    // The count columns (row number, check box) show "10 000" whole, cells and footer.
    void fitCountColumns();
    // The File column takes the width the other visible columns leave in the view.
    void fitFileColumn();
    // Widens the columns whose header text (in the current language and font) is cut.
    void fitHeaderTexts();

    TFileListModel *m_model;
    TFileGridLook *m_look;
    QTableView *m_view;
    QLabel *m_emptyHint;
    TGridFooter *m_footer;
    bool m_undoingMove = false;
    bool m_fittingFile = false;
    QHash<int, int> m_hiddenWidths;
};
