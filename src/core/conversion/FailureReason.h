#pragma once
// Why FFmpeg failed, in plain words, for the row's result, the error log and tavrin-cli's JSON
// alike: "Damaged: no index (moov atom not found)" rather than a bare exit code.
#include <QString>
#include <QStringList>

// From what the encoder printed: a message we know, as its meaning with FFmpeg's own words in
// brackets, else FFmpeg's last line that says something (progress lines, banners, stream
// listings and "Conversion failed!" are passed over), without the "[demuxer @ 0x...]" tag.
// Empty when nothing it printed says why.
QString EncoderFailureReason(const QStringList &lines);

// Why a pass that ended with exitCode failed: a failed write FFmpeg reported (a full disk),
// else the signal that ended it (a file size limit), else EncoderFailureReason.
QString EncoderFailureCause(const QStringList &lines, quint32 exitCode);
