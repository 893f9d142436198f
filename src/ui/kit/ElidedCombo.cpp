/*
 * A combo box that paints its current entry shortened to the edit field's width and uses the full
 * entry as its tooltip only when shortened.
 */
#include "ui/kit/ElidedCombo.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

TElidedCombo::TElidedCombo(QWidget *parent) : QComboBox(parent) {}

QString TElidedCombo::DisplayedText() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The edit field excludes the frame and the arrow, so the text is elided to the room it really
    // has.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, field.width());
}

void TElidedCombo::paintEvent(QPaintEvent *)
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = DisplayedText();
    // Tooltip only when the drawn text differs from the entry, i.e. it was shortened.
    setToolTip(opt.currentText == currentText() ? QString() : currentText());
    QStylePainter painter(this);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    // The box is drawn first, then the label with the shortened text over it.
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}
