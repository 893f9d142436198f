#pragma once
// A clip's picture: one frame, taken by FFmpeg at a tenth of the duration (the first frame of
// a clip under two seconds), scaled to a width and written as PNG. People know their phone
// clips by their pictures, not by names like VID_20090501_102030.3gp.
#include <QString>
#include <QStringList>

// Clips shorter than this show their first frame: a tenth of them is too close to the start
// to differ, and seeking may land past the only key frame.
constexpr qint64 ThumbnailShortClipMs = 2000;
// A thumbnail that has not come out by then is given up.
constexpr int ThumbnailTimeLimitMs = 30000;

// Where in a clip of durationMs (0 or less: unknown) the frame is taken, in milliseconds.
qint64 ThumbnailSeekMs(qint64 durationMs);

// FFmpeg's arguments writing the frame at seekMs of file, scaled to width pixels (0: the
// clip's own size, the height keeping the picture's shape), as PNG to pngFile.
QStringList ThumbnailArguments(const QString &file, qint64 seekMs, int width, const QString &pngFile);

// Makes the thumbnail of file into pngFile (replaced only when a frame came out; never the
// clip itself or anything but a regular file, see HiddenFile) with FFmpeg
// at low priority, asking FFmpeg for the duration first when durationMs is unknown (0 or
// less). Blocks: for worker threads and the command line. False with *error (FFmpeg's last
// words, or why there is no frame or the picture cannot be written) when no picture came out.
bool MakeThumbnail(const QString &ffmpeg, const QString &file, qint64 durationMs, int width, const QString &pngFile,
                   QString *error);

// Makes the picture of the frame at seekMs of file (the first frame when seekMs is past the
// clip's last one) as MakeThumbnail makes its frame: for a picture of a chosen moment.
bool MakeFramePicture(const QString &ffmpeg, const QString &file, qint64 seekMs, int width, const QString &pngFile,
                      QString *error);

// The file is a PNG from its signature to its end chunk (not cut short).
bool IsWholePng(const QString &file);
