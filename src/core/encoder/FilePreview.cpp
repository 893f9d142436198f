/*
 * Builds the preview text of one input file and the environment the builders need.
 * StandardBuildEnvironment fills that environment and routes invalid values to a warning.
 * PreviewCommandForFile probes the file into a cleared analysis and passes it to
 * PreviewCommandForAnalysis, which picks the input text and calls PreviewCommandText.
 */
#include "core/encoder/FilePreview.h"

#include "core/app/UserMessages.h"
#include "core/encoder/CommandPreview.h"
#include "core/media/FFmpegProbe.h"

TBuildEnvironment StandardBuildEnvironment(const QStringList &resolutions, const QString &ffmpegExe, bool keepDates)
{
    TBuildEnvironment env;
    env.Resolutions = resolutions;
    env.Encoders = EncodersOf(ffmpegExe);
    env.KeepMetadata = keepDates;
    // The first argument, a title, is dropped; only the message reaches ShowWarning.
    env.Report = [](const QString &, const QString &message) { ShowWarning(message); };
    return env;
}

QString PreviewCommandForAnalysis(const TEncoderSettings &settings, const TBuildEnvironment &env,
                                  const TVideoFileInfo &info)
{
    // An analysis without a file name keeps the placeholder instead of any name.
    const QString input = info.FileName.isEmpty() ? InputFilePlaceholder : PreviewInputText(info.FileName);
    return PreviewCommandText(settings, info, env, input);
}

QString PreviewCommandForFile(const TEncoderSettings &settings, const TBuildEnvironment &env, const QString &fileName,
                              const QString &ffmpegExe)
{
    TVideoFileInfo info;
    ClearVideoFileInfo(info);
    // An empty name skips the probe, so the cleared analysis has no file name and the placeholder
    // stays.
    if (!fileName.isEmpty())
        ProbeVideoFile(info, fileName, ffmpegExe);
    return PreviewCommandForAnalysis(settings, env, info);
}
