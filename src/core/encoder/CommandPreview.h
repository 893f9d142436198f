#pragma once
// The command-line preview text: the pieces composed as the conversion would run them, with
// placeholders for the file names.
#include "core/encoder/CommandBuilder.h"
#include "core/encoder/FFmpegCommand.h"

#include <QString>

// The preview for one file: the text of PreviewCommand() with inputText (the file's full name
// between double quotes, or the placeholder when no file is selected) in place of the first
// "<input_file>"; a second line keeps its placeholder.
QString PreviewCommandText(const TEncoderSettings &settings, const TVideoFileInfo &info, const TBuildEnvironment &env,
                           const QString &inputText);
// The preview's input text for a selected file: the name between double quotes.
QString PreviewInputText(const QString &fileName);
