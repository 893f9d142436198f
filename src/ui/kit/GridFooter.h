#pragma once
// A footer row under a table view: one text per column, kept under its header section
// while columns are resized, moved, hidden or scrolled.
#include <QVector>
#include <QWidget>

class QHeaderView;
class QTableView;

class TGridFooter : public QWidget
{
    Q_OBJECT
public:
    explicit TGridFooter(QTableView *view, QWidget *parent = nullptr);

    // Texts by logical column; alignments likewise (missing: left).
    void SetTexts(const QVector<QString> &texts);
    void SetAlignments(const QVector<Qt::Alignment> &alignments);
    QString Text(int column) const { return column < m_texts.size() ? m_texts[column] : QString(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTableView *m_view;
    QVector<QString> m_texts;
    QVector<Qt::Alignment> m_alignments;
};
