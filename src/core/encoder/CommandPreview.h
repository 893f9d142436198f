#pragma once
// The command-line preview text: the pieces composed as the conversion would run them, with
// placeholders for the file names.
#include "CommandBuilder.h"

#include <QString>

inline const QString InputFilePlaceholder = QStringLiteral("<input_file>");
inline const QString OutputFilePlaceholder = QStringLiteral("<output_file>");

// Pieces that failed validation ("ERROR") become empty.
// One line, or two lines (pass 1, pass 2) separated by an empty line ("\r\n\r\n").
// Runs of three blanks are collapsed once, left to right; placeholders stay.
QString ComposePreviewText(const TCommandPieces &pieces, bool twoPass, bool x264Preset);

// The preview for one file: builds the pieces, composes them, and puts inputText (the file's
// full name between double quotes, or the placeholder when no file is selected) in place
// of the first "<input_file>".
QString PreviewCommandText(const TEncoderSettings &settings, const TVideoFileInfo &info,
                           const TBuildEnvironment &env, const QString &inputText);
// The preview's input text for a selected file: the name between double quotes.
QString PreviewInputText(const QString &fileName);
