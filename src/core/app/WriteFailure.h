#pragma once
// Files the program cannot write: why, and telling the user once.
//
// A read-only program folder or a full disk must never lose settings without a word; but
// one unwritable folder is one message, not one per file.
#include <QString>

// Why fileName cannot be written now: it is not a regular file, its folder cannot be created,
// a file cannot be created in it, or the file itself is read-only; the system's reason
// ("Permission denied"). Empty when writing there works. Creates the folder when it is missing.
QString WriteFailureReason(const QString &fileName);

// "Cannot write "FILE": reason" (the reason may be empty), without the closing full stop.
QString CannotWriteText(const QString &fileName, const QString &reason);

// Tells the user (UserMessages) that fileName could not be written, why, and what follows
// (consequence, may be empty). Only the first failure in a folder is told; files of the
// layout's ConfigDir count as one folder. Returns whether a message was shown.
bool ReportWriteFailure(const QString &fileName, const QString &reason, const QString &consequence = {});

// Forgets what was told (tests).
void ResetWriteFailureReports();
