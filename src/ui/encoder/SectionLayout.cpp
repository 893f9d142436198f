/*
 * Lays out the settings sections' captioned controls row by row on a QGridLayout installed on the
 * parent. Each placing helper creates a control, names it and its caption, and advances m_row, so
 * rows follow the order of the calls. spin places nothing and leaves the row to addPair. finish
 * gives the spare height to the row after the last one.
 */
#include "ui/encoder/SectionLayout.h"

#include "ui/encoder/AutoTextCombo.h"
#include "ui/kit/ElidedCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

void SetFixedItems(QComboBox *combo, const QStringList &items)
{
    // Signals are blocked, so emptying and refilling the list reports no index change. The old
    // index is kept only where the new list reaches it: index 4 in a 3-item list becomes -1, and
    // -1 stays -1.
    const QSignalBlocker block(combo);
    const int index = combo->currentIndex();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(index < combo->count() ? index : -1);
}

int ListIndex(const QComboBox *combo, int value)
{
    // Example: with five entries, 3 gives 3, while 5 or -1 gives -1.
    return value >= 0 && value < combo->count() ? value : -1;
}

TFormGrid::TFormGrid(QWidget *parent) : m_parent(parent), m_layout(new QGridLayout(parent))
{
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setHorizontalSpacing(6);
    m_layout->setVerticalSpacing(3);
    // Column 1, the controls, takes the spare width.
    m_layout->setColumnStretch(1, 1);
}

QLabel *TFormGrid::caption(const QString &controlName)
{
    auto *label = new QLabel(m_parent);
    // "lbl" replaces the first two letters of the control name: "cbMpegVersion" gets
    // "lblMpegVersion".
    label->setObjectName(QStringLiteral("lbl") + controlName.mid(2));
    return label;
}

void TFormGrid::addRow(QLabel *caption, QWidget *control)
{
    if (caption) {
        caption->setBuddy(control);
        m_layout->addWidget(caption, m_row, 0);
        m_layout->addWidget(control, m_row, 1);
    } else {
        // A column span of -1 runs to the last column.
        m_layout->addWidget(control, m_row, 0, 1, -1);
    }
    ++m_row;
}

void TFormGrid::addPair(QLabel *caption1, QWidget *control1, QLabel *caption2, QWidget *control2)
{
    caption1->setBuddy(control1);
    caption2->setBuddy(control2);
    m_layout->addWidget(caption1, m_row, 0);
    m_layout->addWidget(control1, m_row, 1);
    m_layout->addWidget(caption2, m_row, 2);
    m_layout->addWidget(control2, m_row, 3);
    // Column 3 stretches too once a pair uses it.
    m_layout->setColumnStretch(3, 1);
    ++m_row;
}

QComboBox *TFormGrid::fixedList(const QString &name, QLabel **label)
{
    auto *combo = new TElidedCombo(m_parent);
    combo->setObjectName(name);
    if (label) {
        *label = caption(name);
        addRow(*label, combo);
    } else {
        addRow(nullptr, combo);
    }
    return combo;
}

QComboBox *TFormGrid::wideList(const QString &name, QLabel **label)
{
    auto *combo = new TElidedCombo(m_parent);
    combo->setObjectName(name);
    *label = caption(name);
    (*label)->setBuddy(combo);
    // The caption and the list each take a full row across columns 0 and 1, so m_row advances by
    // two here. caption must be a valid pointer.
    m_layout->addWidget(*label, m_row++, 0, 1, 2);
    m_layout->addWidget(combo, m_row++, 0, 1, 2);
    return combo;
}

TAutoTextCombo *TFormGrid::autoList(const QString &name, QLabel **label)
{
    auto *combo = new TAutoTextCombo(m_parent);
    combo->setObjectName(name);
    *label = caption(name);
    addRow(*label, combo);
    return combo;
}

QSpinBox *TFormGrid::spin(const QString &name, QLabel **label, int min, int max, int step)
{
    auto *box = new QSpinBox(m_parent);
    box->setObjectName(name);
    box->setRange(min, max);
    box->setSingleStep(step);
    *label = caption(name);
    return box;
}

QCheckBox *TFormGrid::checkBox(const QString &name)
{
    auto *box = new QCheckBox(m_parent);
    box->setObjectName(name);
    addRow(nullptr, box);
    return box;
}

QLabel *TFormGrid::infoLabel(const QString &name)
{
    auto *label = new QLabel(m_parent);
    label->setObjectName(name);
    QFont small = label->font();
    small.setItalic(true);
    label->setFont(small);
    addRow(nullptr, label);
    return label;
}

void TFormGrid::finish()
{
    // m_row is the row after the last control, so this empty row takes up the spare height.
    m_layout->setRowStretch(m_row, 1);
}
