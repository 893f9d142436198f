#pragma once
// The hint after a profile name that names no profile: the nearest names there are.
#include <QString>
#include <QStringList>

// Up to three of names nearest to given (letter case ignored; by edits needed, a name that
// contains it counting as near), nearest first; none when nothing is close.
QStringList nearestNames(const QString &given, const QStringList &names);
// " (did you mean "A" or "B"? see 'tavrin-cli profile --list')" for a name that is not a file;
// empty for a path.
QString profileHint(const QString &given);
