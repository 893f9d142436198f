#pragma once
// File names whose bytes are not UTF-8. Qt turns such bytes into U+FFFD when it decodes a
// name (arguments, dropped URLs) and leaves such entries out of its directory listings, so
// the text it hands over names no file, or another one. Such a name is refused rather than
// converted under a wrong name or passed over in silence.
#include <QString>
#include <QStringList>

// True when path is what Qt made of bytes that are not UTF-8: it holds the replacement
// character and, encoded back, names nothing on disk. A name that really holds U+FFFD
// encodes back to itself and is found.
bool IsUndecodableName(const QString &path);

// The entries of dir, other than folders, whose names are not UTF-8, decoded as Qt decodes
// them (each then passes IsUndecodableName). Qt's own listing leaves them out.
QStringList UndecodableNamesIn(const QString &dir);
