#pragma once
// The argument list that really starts FFmpeg for a conversion, made from the same pieces
// the preview shows. Nothing goes through a shell: each piece is split into words with
// shell-like rules (the user's additional parameters may quote), and the input and output
// names are single arguments whatever characters they hold.
#include "CommandBuilder.h"

#include <QString>
#include <QStringList>

// Splits text into words: blanks separate; '...' keeps everything literally; "..." keeps
// everything but lets \" \\ \$ \` stand for the character; outside quotes a backslash keeps
// the next character. An unclosed quote runs to the end.
QStringList SplitArguments(const QString &text);
// The word as it must be typed to come back from SplitArguments unchanged.
QString QuoteArgument(const QString &word);

// A file name as FFmpeg must get it to read it as a local file, whatever it holds
// (a leading "-", "pipe:", "http:"...): "file:" + name.
QString FFmpegFileArgument(const QString &fileName);

// "-y -i INPUT VC VP AC AP ADV [-preset:v faster] [-pass N] ADD OUTPUT"; empty when a piece
// failed validation.
// passNo 0: one pass; 1 or 2: that pass of a two-pass encoding.
// x264Preset: UsesX264Preset() of the settings the pieces were built from.
QStringList FFmpegConversionArguments(const TCommandPieces &pieces, const QString &inputFile,
                                      const QString &outputFile, int passNo, bool x264Preset);
