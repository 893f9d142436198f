#pragma once
// The FourCC tags offered for "Force video tag".
#include <QString>
#include <QStringList>

// The 11 tags used when the data file is missing.
QStringList BuiltInFourccTags();
// The tags of the data file: each line "TAG description"; lines without a blank, empty lines
// and tags starting with "//" are skipped. The built-in tags when the file does not exist.
QStringList LoadFourccTags(const QString &fourccTagsFile);
