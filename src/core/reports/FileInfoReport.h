#pragma once
// The plain-text file information report (copied to the clipboard, saved as a text file,
// printed by tavrin-cli info).
#include "core/media/VideoFileInfo.h"

#include <QString>

// Files larger than this get no CRC32 line (300 MiB).
constexpr qint64 MaxReportCrcFileSize = 314572800;

// The report for rec, every line ended by CR LF; labels come from the current string table.
// False, with the system's message in errorText, when the file cannot be read for its CRC-32.
bool GetInfoAsText(const TVideoFileInfo &rec, QString &report, QString &errorText);

// Writes the report as text lines, CR LF after each (the MediaInfo part included), UTF-8
// without byte-order mark, replacing the file atomically. False with a message on failure.
bool SaveInfoReport(const QString &fileName, const QString &report, QString &errorText);
