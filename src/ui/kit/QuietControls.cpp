/*
 * Collects a QSignalBlocker for every input control below root, so their signals stay blocked
 * until this object is destroyed.
 */
#include "ui/kit/QuietControls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>

TQuietControls::TQuietControls(QWidget *root)
{
    // Scroll bars are QAbstractSlider, not QSlider, so they are not blocked.
    const auto isInput = [](const QWidget *w) {
        return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractButton *>(w)
               || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QSlider *>(w)
               || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTabWidget *>(w);
    };
    // findChildren is recursive but excludes root; each blocker restores its widget's previous
    // blocked state on destruction.
    for (QWidget *w : root->findChildren<QWidget *>())
        if (isInput(w))
            m_blockers.emplace_back(w);
}
