// tavrin-cli thumbnail FILE --out X.png [--width N]: the clip's picture, as the file list shows it.
#include "cli/CliCommand.h"
#include "cli/CliFiles.h"
#include "cli/CliSetup.h"
#include "core/app/AppParams.h"
#include "core/media/Thumbnail.h"

#include <QFileInfo>

namespace {

const QCommandLineOption OutOption(QStringLiteral("out"), QStringLiteral("The PNG file to write."),
                                   QStringLiteral("X.png"));
const QCommandLineOption WidthOption(QStringLiteral("width"),
                                     QStringLiteral("The picture's width in pixels (default: the clip's own)."),
                                     QStringLiteral("N"));

// The upper bound used both by the --width check and by its error message.
constexpr int MaxWidth = 8192;

int runThumbnail(const CliGlobalOptions &options, const QCommandLineParser &parser)
{
    if (!parser.isSet(OutOption)) {
        cliErr(QStringLiteral("tavrin-cli thumbnail: --out X.png is needed\n"));
        return CliUsage;
    }
    // Stays 0 when --width is not given. By the option's text, that means the clip's own width.
    int width = 0;
    if (parser.isSet(WidthOption)) {
        bool ok = false;
        width = parser.value(WidthOption).toInt(&ok);
        // Text that is not a number fails toInt. Numbers outside 16 to 8192 are refused as well:
        // "abc" and "10" both give a usage error.
        if (!ok || width < 16 || width > MaxWidth) {
            cliErr(QStringLiteral("tavrin-cli thumbnail: --width takes a number from 16 to %1\n").arg(MaxWidth));
            return CliUsage;
        }
    }
    // The options are checked before setup, so a bad --out or --width is reported as a usage error
    // even when FFmpeg is not found.
    CliSetup setup;
    if (const int status = cliSetup(options, QStringLiteral("thumbnail"), CliNeedsFFmpeg, setup))
        return status;

    // constFirst relies on the registrar's 1-to-1 argument count, which runCommand checks before
    // calling this.
    const QString given = parser.positionalArguments().constFirst();
    const QString clip = readableInputFile(given);
    if (clip.isEmpty())
        return CliFileFailed;
    QString error;
    // The output path is made absolute before it is handed to MakeThumbnail.
    if (!MakeThumbnail(AppParams.ffmpeg, clip, 0, width, QFileInfo(parser.value(OutOption)).absoluteFilePath(),
                       &error)) {
        reportFileProblem(given, error);
        return CliFileFailed;
    }
    return CliOk;
}

const CliCommandRegistrar registrar({
    QStringLiteral("thumbnail"),
    QStringLiteral("FILE"),
    QStringLiteral("writes the clip's picture as PNG: the frame at a tenth of its duration\n"
                   "(the first frame of a clip under 2 s), --width pixels wide"),
    {OutOption, WidthOption},
    1,
    1,
    runThumbnail,
});

}   // namespace
