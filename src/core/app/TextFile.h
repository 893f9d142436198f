#pragma once
// Reading and writing whole text files (settings, profiles, language files, file lists,
// reports, scripts).
//
// Reading: a byte-order mark decides (UTF-8, UTF-16 LE/BE); without one the bytes are UTF-8
// when they are valid UTF-8, otherwise Windows-1252 (files brought over from Windows).
// Writing: UTF-8 without byte-order mark, atomically (a hidden file renamed over the
// target), so a crash or a full disk never leaves half a file.
#include <QByteArray>
#include <QString>
#include <QStringList>

QString DecodeTextBytes(const QByteArray &bytes);

// The decoded content; *ok (when given) is false when the file cannot be read (missing, not
// a regular file, no permission), and the result is then empty.
QString ReadTextFile(const QString &path, bool *ok = nullptr);

// Writes text as UTF-8 (no BOM) as every file of ours is written (see HiddenFile): a hidden
// file beside path takes its name when whole. Line endings are written as given. Returns false
// when the file could not be written; the old file is then unchanged. A name that leads to
// anything but a regular file, or to one of kept (the command's inputs), is never written.
// *why, when given, receives the reason of a failure in the system's words.
bool WriteTextFileAtomic(const QString &path, const QString &text, QString *why = nullptr,
                         const QStringList &kept = {});
bool WriteBytesAtomic(const QString &path, const QByteArray &bytes, QString *why = nullptr,
                      const QStringList &kept = {});

// Splits text into lines; CR LF, LF and CR each end a line. A final line break does not
// add an empty line.
QStringList SplitTextLines(const QString &text);

// The line break to keep when a file is rewritten: the first one found in text,
// else the platform's ("\n"; "\r\n" on Windows).
QString DetectLineBreak(const QString &text);
