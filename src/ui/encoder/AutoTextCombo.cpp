/*
 * Converts an editable combo box's text to and from TAutoText, reading it against the current
 * language's Auto word. SetItems and SetValue change the box under a QSignalBlocker, so
 * valueEdited, which relays editTextChanged, fires only for the user's own edits.
 */
#include "ui/encoder/AutoTextCombo.h"

#include "core/lang/AppStrings.h"

#include <QLineEdit>
#include <QSignalBlocker>

TAutoTextCombo::TAutoTextCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // Typed values stay exactly as typed: no completion, nothing added to the list.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(this, &QComboBox::editTextChanged, this, [this] { emit valueEdited(); });
}

void TAutoTextCombo::SetItems(const QStringList &items)
{
    const QSignalBlocker block(this);
    // clear() empties the edit text too, so the shown text is saved first and put back after the
    // new items are added.
    const QString shown = currentText();
    clear();
    addItems(items);
    setEditText(shown);
}

void TAutoTextCombo::SetValue(const TAutoText &value)
{
    const QSignalBlocker block(this);
    const QString text = value.Shown(AppStrings().Main.Auto);
    // A non-Auto text that is not in the list gets index -1, and the following setEditText still
    // shows it.
    setCurrentIndex(value.IsAuto ? 0 : findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
}

TAutoText TAutoTextCombo::Value() const
{
    return TAutoText::Typed(currentText(), AppStrings().Main.Auto);
}
