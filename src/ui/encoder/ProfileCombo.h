#pragma once
// The profile list: a drop-down list whose entries are drawn from their colour codes, both
// in the open list and in the closed box. Entry 1 (the defaults) is drawn in bold.
#include <QComboBox>
#include <QStyledItemDelegate>

class TProfileItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class TProfileCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit TProfileCombo(QWidget *parent = nullptr);

    // The closed box marks the selected entry as changed since it was chosen.
    void SetEdited(bool edited);
    bool Edited() const { return m_edited; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_edited = false;
};
