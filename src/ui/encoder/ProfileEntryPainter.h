#pragma once
// How one entry of the profile list is drawn: its colour codes give a gradient background
// and a text colour, the highlighted entry of the open list is drawn plainly.
#include <QString>

class QPainter;
class QPalette;
class QRect;

void PaintProfileEntry(QPainter *painter, const QRect &rect, const QString &entryText, bool bold,
                       bool highlighted, const QPalette &palette);

// Every entry of the list is this high.
constexpr int ProfileEntryHeight = 22;
