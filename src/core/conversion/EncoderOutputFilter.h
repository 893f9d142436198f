#pragma once
// Removing the encoder's noise (banner, library versions, known harmless warnings) from its
// output before it is shown or logged.
#include <QString>
#include <QStringList>

// True when line is one of the known noise lines that never reach the output box.
bool IsEncoderNoiseLine(const QString &line);

// Walks the lines from last to first: empty lines and noise lines go, a line holding the
// banner glued to a progress line ("...ffmpeg.org)frame=") keeps only the progress part.
void FilterEncoderOutput(QStringList &lines);
