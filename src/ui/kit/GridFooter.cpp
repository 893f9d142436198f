/*
 * A widget drawn under a table view with one text per logical column. It repaints on every header
 * resize, move or geometry change and on horizontal scrolling, and on paint it reads each
 * section's current position and width from the header, so the texts stay aligned with their
 * columns. Texts and alignments are set separately; a column with an empty text or a hidden
 * section draws nothing.
 */
#include "ui/kit/GridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

TGridFooter::TGridFooter(QTableView *view, QWidget *parent) : QWidget(parent), m_view(view)
{
    QHeaderView *h = view->horizontalHeader();
    auto refresh = [this] { update(); };
    connect(h, &QHeaderView::sectionResized, this, refresh);
    connect(h, &QHeaderView::sectionMoved, this, refresh);
    connect(h, &QHeaderView::geometriesChanged, this, refresh);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, refresh);
    // One text line plus 8 pixels of padding.
    setFixedHeight(fontMetrics().height() + 8);
}

void TGridFooter::SetTexts(const QVector<QString> &texts)
{
    // Unchanged texts cause no repaint.
    if (texts == m_texts)
        return;
    m_texts = texts;
    update();
}

void TGridFooter::SetAlignments(const QVector<Qt::Alignment> &alignments)
{
    m_alignments = alignments;
    update();
}

void TGridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    QHeaderView *h = m_view->horizontalHeader();
    // The footer is no ancestor of the viewport: compare both in the window's coordinates.
    const int offset = m_view->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    for (int col = 0; col < m_texts.size(); ++col) {
        // Columns beyond the text list are never drawn; sectionViewportPosition takes the logical
        // index, so moved columns follow.
        if (m_texts[col].isEmpty() || h->isSectionHidden(col))
            continue;
        // Starts at y=1, below the top separator line.
        const QRect cell(offset + h->sectionViewportPosition(col), 1, h->sectionSize(col), height() - 1);
        const Qt::Alignment a = col < m_alignments.size() ? m_alignments[col] : Qt::AlignLeft;
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(cell.adjusted(4, 0, -4, 0), int(a | Qt::AlignVCenter),
                   p.fontMetrics().elidedText(m_texts[col], Qt::ElideRight, cell.width() - 8));
        p.setPen(pal.color(QPalette::Midlight));
        // A short separator at the cell's right edge, 2 pixels in from top and bottom.
        p.drawLine(cell.right(), 2, cell.right(), height() - 3);
    }
}
