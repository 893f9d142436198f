#pragma once
// How one entry of the profile list is drawn: its colour codes give a gradient background
// and a text colour, the highlighted entry of the open list is drawn plainly.
#include <QString>

class QPainter;
class QPalette;
class QRect;

// editedFormat: "%s" and a mark, in italics, for an entry changed since it was chosen.
void PaintProfileEntry(QPainter *painter, const QRect &rect, const QString &entryText, bool bold, bool highlighted,
                       const QPalette &palette, const QString &editedFormat = QString());

// Every entry of the list is this high.
constexpr int ProfileEntryHeight = 22;
