#pragma once
// Finds texts a window cannot show whole at its current size: labels, buttons, check boxes,
// group box titles, tab texts, header sections and list entries whose text is wider than the
// room the widget gives it.
#include <QString>
#include <QStringList>

class QWidget;

// One line per clipped text: "<object path>: "<text>" needs N px, has M px".
QStringList ClippedTexts(QWidget *window);
