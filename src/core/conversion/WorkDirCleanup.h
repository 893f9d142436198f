#pragma once
// What two-pass encoding leaves behind: the encoder's pass log files in the run's work
// directory, and the directory itself.
#include <QString>
#include <QStringList>

// The pass files the encoders write, in the order they are removed.
const QStringList &PassLogFileNames();

// Deletes the pass files from logDir and then removes logDir (only when empty). When logDir
// is empty the encoder ran in runDir (the program's directory): only the pass files there are
// deleted. Nothing else is touched; failures are ignored.
void ClearLogs(const QString &logDir, const QString &runDir);
