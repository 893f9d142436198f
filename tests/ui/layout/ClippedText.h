#pragma once
// Finds texts a window cannot show whole at its current size: labels, buttons, check boxes,
// group box titles, tab texts, header sections and list entries whose text is wider than the
// room the widget gives it.
#include <QString>
#include <QStringList>

class QWidget;

// One line per clipped text: "<object path>: "<text>" needs N px, has M px".
QStringList ClippedTexts(QWidget *window);

// Finds controls the user cannot reach whole: cut off by the window or a parent, or (inside a
// scroll area, scrolled into view) still covered by its edge or scroll bar; and scroll areas
// that hide part of their width behind a sideways scroll bar.
// One line per control: "<object path>: shows WxH of its WxH".
QStringList UnreachableControls(QWidget *window);
