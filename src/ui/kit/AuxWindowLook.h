#pragma once
// What the auxiliary windows share: a tool window on top with only a close box,
// centred on its owner when first shown, its text box in the monospace font.
#include <QFont>
#include <QWidget>

inline constexpr Qt::WindowFlags AuxWindowFlags =
    Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The monospace font of the application parameters; the system's fixed-width font when that
// one is not installed.
QFont MonospaceFont();

// Moves window to the centre of owner (nothing without an owner).
void CentreOnOwner(QWidget *window, const QWidget *owner);
// Centres window on owner the first time it is shown (nothing without an owner); afterwards
// it opens where the user left it.
void CentreOnFirstShow(QWidget *window, const QWidget *owner);
