#pragma once
// The versions the tools in use report of themselves, for the About box.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

// The first line of "ffmpeg -version" without its copyright part:
// "ffmpeg version 5.1.6-0+deb12u1". Empty when the output has no such line.
QString FFmpegVersionFromOutput(const QByteArray &output);

// Asks an FFmpeg executable for its version without waiting: done(version) runs in the
// context's thread once the program has answered (an empty text when it cannot be run, gives
// no version line or takes longer than a few seconds); never after the context is gone.
// Answers are kept per executable (path, size and time stamp): a second ask answers at once.
void AskFFmpegVersion(const QString &ffmpegExe, QObject *context, const std::function<void(const QString &)> &done);

// The same asked and waited for (tavrin-cli; never the desktop program's main thread), kept
// with the answers AskFFmpegVersion keeps.
QString FFmpegVersion(const QString &ffmpegExe);
// The answer kept for the executable; empty when it was not asked yet or did not answer.
QString KnownFFmpegVersion(const QString &ffmpegExe);

// The version the MediaInfo library in use reports ("MediaInfoLib - v23.04"); the library is
// loaded from libraryPath unless one is loaded already. Empty when there is none.
QString MediaInfoLibraryVersion(const QString &libraryPath);
