#pragma once
// The tools report: path, size, CRC-32, binary type and version strings of the FFmpeg
// executable and the MediaInfo library.
#include "core/encoder/HardwareState.h"

#include <QString>
#include <optional>

// The width the tools window uses for the labels.
constexpr int ToolsInfoLabelWidth = 18;

// The block of lines (joined by CR LF, no line break at the end) describing one file, each
// line a label right-aligned in labelWidth characters, a space and the value. Empty when
// the file does not exist. When the file cannot be read for its CRC-32 the result is empty
// and *errorText holds the system's message.
QString GetToolFileInfoStr(const QString &fileName, int labelWidth, QString *errorText = nullptr);

// The versions the tools report of themselves; an empty one is not shown.
struct TToolVersionTexts {
    QString FFmpeg;
    QString MediaInfo;
};

// The whole report for the given tool paths (an empty path is a missing tool): "FFmpeg",
// its block, a "Version:" line when versions.FFmpeg is known, the separator, "MediaInfo", its
// block, its "Version:" line, a "Cannot be used:" line with the reason when the library file
// is there but cannot be loaded, the separator; then, when FFmpeg is there, "Hardware encoders"
// with one line per encoder of the table (usable, not usable and why, or checking… while
// hardware is not known yet) and the separator; lines joined by CR LF.
// Empty, with *errorText set, when a tool file cannot be read.
QString GetToolsInfoStr(int labelWidth, const QString &ffmpeg, const QString &mediaInfoDll,
                        QString *errorText = nullptr, const TToolVersionTexts &versions = {},
                        const std::optional<THardwareStates> &hardware = std::nullopt);

// The versions of the given tools, FFmpeg's asked and waited for (tavrin-cli).
TToolVersionTexts ToolVersionsAsked(const QString &ffmpeg, const QString &mediaInfoDll);
// The same without waiting: FFmpeg's only when it has answered before (the desktop program).
TToolVersionTexts ToolVersionsKnown(const QString &ffmpeg, const QString &mediaInfoDll);

// The report for the tools located afresh (refreshes AppParams.ffmpeg and AppParams.MediaInfoDll),
// with the versions and hardware states known without waiting.
QString GetToolsInfoStr(int labelWidth, QString *errorText = nullptr);
