#pragma once
// An editable list for a setting that is Auto or a typed text. The first item is the Auto
// word of the current language; a typed word equal to it in any letter case means Auto.
#include "core/encoder/AutoText.h"

#include <QComboBox>

class TAutoTextCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit TAutoTextCombo(QWidget *parent = nullptr);

    // Replaces the offered items (the first one the Auto word); the shown text is kept.
    void SetItems(const QStringList &items);
    // Shows the value (the Auto item, or the typed text) without telling anyone.
    void SetValue(const TAutoText &value);
    // What the field holds now, read against the current Auto word.
    TAutoText Value() const;

signals:
    // The user chose an item or typed.
    void valueEdited();
};
