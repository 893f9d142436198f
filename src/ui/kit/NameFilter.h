#pragma once
// A file dialog's name filter from a translated description and the patterns that really
// select the files. Descriptions from the language files often carry a pattern text of their
// own ("Batch files (*.BAT)"); that group gives way to the real patterns, so the dialog does
// not show two of them.
#include <QString>

QString DialogNameFilter(const QString &description, const QString &patterns);
