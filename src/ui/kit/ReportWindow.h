#pragma once
// The parts the report windows (errors, tools, file information, progress output, command line)
// are built from, so they look and behave alike: a monospace text box, a button row, Esc to
// close, and a save dialog that asks before overwriting.
#include <QString>
#include <memory>

class QAction;
class QFileDialog;
class QPlainTextEdit;
class QPushButton;
class QWidget;

enum class TReportBoxKind { Editable, ReadOnly, ReadOnlyNoWrap };

// A frameless monospace text box with its vertical scroll bar always shown.
QPlainTextEdit *MakeReportBox(QWidget *parent, TReportBoxKind kind);

// A button that triggers action.
QPushButton *ButtonFor(QAction *action, QWidget *parent);

// The row under a report: the buttons at the right.
QWidget *MakeButtonRow(QWidget *parent, std::initializer_list<QPushButton *> buttons);

// The window's Esc action: it closes the window.
QAction *AddCloseOnEsc(QWidget *window);

// Gives an action and its button one text; the tooltip is hint, or the text.
void SetActionText(QAction *action, QPushButton *button, const QString &text, const QString &hint = {});

// A save dialog proposing proposedFile (its folder must exist), with the default suffix
// and name filter given, asking before it replaces a file.
std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget *parent, const QString &proposedFile, const QString &suffix,
                                            const QString &nameFilter);
