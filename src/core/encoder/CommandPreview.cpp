/*
 * Turns the composed command's preview into one file's preview by putting the given input text
 * into it.
 */
#include "core/encoder/CommandPreview.h"

#include "core/encoder/FFmpegCommand.h"

QString PreviewCommandText(const TEncoderSettings &settings, const TVideoFileInfo &info, const TBuildEnvironment &env,
                           const QString &inputText)
{
    QString text = PreviewCommand(settings, info, env).PreviewText();
    const qsizetype at = text.indexOf(InputFilePlaceholder);
    // Only the first placeholder is replaced; with none found the text comes back as composed.
    if (at >= 0)
        text.replace(at, InputFilePlaceholder.size(), inputText);
    return text;
}

QString PreviewInputText(const QString &fileName)
{
    return QLatin1Char('"') + fileName + QLatin1Char('"');
}
