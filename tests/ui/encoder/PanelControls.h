#pragma once
// Reaching the panel's controls by name, as a user sees them.
#include "core/conversion/ConversionSettings.h"
#include "ui/encoder/EncoderPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

template <typename W>
W *control(const QWidget &panel, const char *name)
{
    W *w = panel.findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// What every named control of the panel shows, one line per control (the audio track and
// profile lists left out: they are not part of a profile).
inline QStringList shownState(const QWidget &panel)
{
    QStringList lines;
    for (const QWidget *w : panel.findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name == QLatin1String("cbAudioTrackNo") || name == QLatin1String("cbProfile")
            || name.startsWith(QLatin1String("qt_")))
            continue;
        QString value;
        if (auto *c = qobject_cast<const QComboBox *>(w))
            // A typed text leaves the list's index where it was: only the text counts.
            value = c->isEditable() ? c->currentText()
                                    : QString::number(c->currentIndex()) + QLatin1Char('|') + c->currentText();
        else if (auto *b = qobject_cast<const QCheckBox *>(w))
            value = b->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        else if (auto *s = qobject_cast<const QSpinBox *>(w))
            value = QString::number(s->value());
        else if (auto *s = qobject_cast<const QSlider *>(w))
            value = QString::number(s->value());
        else if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
            value = t->toPlainText();
        else if (auto *t = qobject_cast<const QTabWidget *>(w))
            value = QString::number(t->currentIndex());
        else if (auto *l = qobject_cast<const QLabel *>(w))
            value = l->text();
        else
            continue;
        lines << name + QLatin1Char('=') + value + (w->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    }
    lines.sort();
    return lines;
}
