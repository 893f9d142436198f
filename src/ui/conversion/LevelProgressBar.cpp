/*
 * Paints the bar itself: a light background, then the filled part laid down level by level, then a
 * border, and finally the centred percentage.
 */
#include "ui/conversion/LevelProgressBar.h"

#include <QLinearGradient>
#include <QPainter>

// Each level fills from the previous level's UpTo to its own. The UpTo values must rise, and the
// last must be 100 for a full bar to reach the end.
const TLevelProgressBar::Level TLevelProgressBar::Levels[3] = {
    {70, QColor(211, 223, 208), QColor(202, 214, 197)},
    {90, QColor(185, 205, 180), QColor(174, 197, 169)},
    {100, QColor(156, 185, 149), QColor(138, 174, 134)},
};

namespace {
const QColor BorderColor(157, 175, 152);
const QColor BackgroundColor(247, 247, 247);
}   // namespace

TLevelProgressBar::TLevelProgressBar(QWidget *parent) : QProgressBar(parent)
{
    // The range is fixed at 0 to 100, but paintEvent still scales the value by whatever range is
    // set.
    setRange(0, 100);
    setValue(0);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(12);
    setFont(f);
    setMinimumHeight(20);
}

void TLevelProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), BackgroundColor);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const int span = maximum() - minimum();
    // For example, a range of 0 to 200 with value 50 gives 25; an empty range gives 0.
    const int percent = span > 0 ? (value() - minimum()) * 100 / span : 0;

    int from = 0;
    for (const Level &level : Levels) {
        // At 80: the first level fills 0 to 70, the second fills 70 to 80, and the loop stops
        // before the third.
        if (percent <= from)
            break;
        const int to = qMin(percent, level.UpTo);
        // Both edges are computed on the same percent scale, so neighbouring levels share an edge
        // with no gap between them.
        const int x0 = inner.left() + inner.width() * from / 100;
        const int x1 = inner.left() + inner.width() * to / 100;
        const QRect part(x0, inner.top(), x1 - x0, inner.height());
        QLinearGradient g(part.topLeft(), part.bottomLeft());
        g.setColorAt(0, level.From);
        g.setColorAt(1, level.To);
        p.fillRect(part, g);
        from = level.UpTo;
    }
    p.setPen(BorderColor);
    p.drawRect(outer);
    if (isTextVisible()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(percent));
    }
}
