/*
 * A label that elides its text to its contents width when painting and sets the full text as
 * tooltip only when shortened.
 */
#include "ui/kit/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

TElidedLabel::TElidedLabel(QWidget *parent) : QLabel(parent) {}

QString TElidedLabel::DisplayedText() const
{
    // contentsRect excludes frame and margins, so elision uses the room really drawn in.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize TElidedLabel::minimumSizeHint() const
{
    // Any width will do: the text is shortened to fit.
    return {0, QLabel::minimumSizeHint().height()};
}

void TElidedLabel::paintEvent(QPaintEvent *event)
{
    // QFrame's paintEvent, not QLabel's, so the full text is not also drawn.
    QFrame::paintEvent(event);   // background and border
    const QString shown = DisplayedText();
    setToolTip(shown == text() ? QString() : text());
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}
