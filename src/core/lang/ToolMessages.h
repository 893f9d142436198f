#pragma once
// The missing-tool messages as this system words them. On Windows the described texts; elsewhere
// there is no ZIP archive nor EXE or DLL file to speak of, so the Linux texts name the package
// and the settings file.
#include <QString>

QString FFmpegNotExistsText();
void ShowFFmpegNotExists();
// The MediaInfo library at path cannot be used for reason.
QString MediaInfoUnusableText(const QString &path, const QString &reason);
