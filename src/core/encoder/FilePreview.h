#pragma once
// The command-line preview of one input file as the programs show it: the desktop's preview
// window and "tavrin-cli command" build it the same way, so both show the same text.
#include "core/encoder/CommandBuilder.h"

#include <QString>
#include <QStringList>

// The builders' environment: the given resolution list, the encoders of ffmpegExe, whether
// outputs keep the inputs' dates and metadata, and invalid values told through UserMessages()
// (a warning box on the desktop, stderr in the command-line program).
TBuildEnvironment StandardBuildEnvironment(const QStringList &resolutions, const QString &ffmpegExe, bool keepDates);

// The preview for an analysis made already; without a file name in it "<input_file>" stays.
QString PreviewCommandForAnalysis(const TEncoderSettings &settings, const TBuildEnvironment &env,
                                  const TVideoFileInfo &info);
// The preview for fileName analysed afresh with the FFmpeg probe; with an empty fileName the
// analysis stays empty and "<input_file>" stays. ffmpegExe is the executable used to probe.
QString PreviewCommandForFile(const TEncoderSettings &settings, const TBuildEnvironment &env, const QString &fileName,
                              const QString &ffmpegExe);
