/*
 * Draws the profile list's entries through PaintProfileEntry. The delegate paints each row of the
 * open list, and paintEvent paints the selected entry inside the closed box, with the edited mark
 * when SetEdited set it.
 */
#include "ui/encoder/ProfileCombo.h"

#include "core/lang/AppStrings.h"
#include "ui/encoder/ProfileEntryPainter.h"

#include <QStylePainter>

namespace {

// The entry of the defaults stands out.
constexpr int BoldEntry = 1;

}   // namespace

void TProfileItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setFont(option.font);
    // The row index decides boldness, so the defaults entry is bold here as in the closed box.
    PaintProfileEntry(painter, option.rect, index.data(Qt::DisplayRole).toString(), index.row() == BoldEntry,
                      option.state.testFlag(QStyle::State_Selected), option.palette);
    painter->restore();
}

QSize TProfileItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The width comes from the base delegate, and every row gets the fixed ProfileEntryHeight.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ProfileEntryHeight);
}

TProfileCombo::TProfileCombo(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new TProfileItemDelegate(this));
    // A list that drops below the box and shows up to 20 entries, whatever the style's habit.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setMaxVisibleItems(20);
    setMinimumHeight(ProfileEntryHeight + 2);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
}

void TProfileCombo::SetEdited(bool edited)
{
    // Only a real change repaints the box.
    if (edited == m_edited)
        return;
    m_edited = edited;
    update();
}

void TProfileCombo::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The style draws the frame and the arrow without text. The entry itself is then painted into
    // the edit field's rect, or nothing is painted when no entry is selected.
    opt.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    PaintProfileEntry(&painter, field, currentText(), currentIndex() == BoldEntry, false, palette(),
                      m_edited ? AppStrings().Main.cbProfile_Edited : QString());
}
