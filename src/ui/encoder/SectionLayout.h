#pragma once
// Small helpers the settings panels share to lay out captioned controls in two columns.
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class QWidget;
class TAutoTextCombo;

// Fills a fixed list quietly; the caller selects the entry afterwards.
void SetFixedItems(QComboBox *combo, const QStringList &items);
// value when it names an entry of the list, else -1 (no entry selected).
int ListIndex(const QComboBox *combo, int value);

// Rows of "caption: control" in a grid on parent. A control named "cbX" or "edX" gets its
// caption label named "lblX".
class TFormGrid
{
public:
    explicit TFormGrid(QWidget *parent);

    // Without a caption the list spans both columns.
    QComboBox *fixedList(const QString &name, QLabel **caption = nullptr);
    // A list with long entries: its caption on a line of its own above it, the list across
    // both columns.
    QComboBox *wideList(const QString &name, QLabel **caption);
    TAutoTextCombo *autoList(const QString &name, QLabel **caption);
    // A spin box and its caption, placed by addPair.
    QSpinBox *spin(const QString &name, QLabel **caption, int min, int max, int step);
    QCheckBox *checkBox(const QString &name);
    QLabel *infoLabel(const QString &name);
    // A caption with any control, or a control across every column (caption null).
    void addRow(QLabel *caption, QWidget *control);
    // Two captioned controls side by side on one row, so a narrow section needs no more width
    // than two short pairs.
    void addPair(QLabel *caption1, QWidget *control1, QLabel *caption2, QWidget *control2);
    // Leaves the remaining height empty below the rows.
    void finish();

    QGridLayout *layout() const { return m_layout; }
    QWidget *parent() const { return m_parent; }

private:
    QLabel *caption(const QString &controlName);

    QWidget *m_parent;
    QGridLayout *m_layout;
    int m_row = 0;
};
