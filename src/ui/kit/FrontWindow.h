#pragma once
// Dialogs and questions open over the window in front. The auxiliary windows stay on top, so
// a dialog owned by the main window would open behind the progress window during a run or
// behind the command-line preview.
#include <QWidget>

// The window a dialog belongs over: the active window when it stays on top, else a visible
// window that stays on top, else the active window, else fallback.
QWidget *FrontWindow(QWidget *fallback);

// Before it is shown: the dialog stays on top while any window of ours does.
void KeepInFront(QWidget *dialog);

// Moves window so that it does not cover other (below it, else above, right, left, within the
// screen); where none fits it stays where it is.
void MoveClearOf(QWidget *window, const QWidget *other);
