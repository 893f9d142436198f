// Analysis speed over a folder of clips: MediaInfo alone (the quick analysis when files are
// added) and the full probe (FFmpeg's report, then MediaInfo).
//   bench_media_analysis quick|full DIR [ffmpeg] [libmediainfo.so.0]
// Prints the file count, the seconds taken and files per second on one line.
#include "core/app/ToolLocator.h"
#include "core/media/FFmpegProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || (args.at(1) != QLatin1String("quick") && args.at(1) != QLatin1String("full"))) {
        std::fprintf(stderr, "usage: %s quick|full DIR [ffmpeg] [libmediainfo.so.0]\n", argv[0]);
        return 2;
    }
    const bool full = args.at(1) == QLatin1String("full");
    InitAppParams(AppParams);
    const QString ffmpeg = args.size() > 3 ? args.at(3) : GetFFmpegExe(AppParams);
    const QString library = args.size() > 4 ? args.at(4) : GetMediaInfoDll(AppParams);
    if (library.isEmpty() || (full && ffmpeg.isEmpty())) {
        std::fprintf(stderr, "MediaInfo library or FFmpeg not found\n");
        return 2;
    }

    const QDir dir(args.at(2));
    QStringList files;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        files << dir.filePath(name);

    // The first file loads the library; that one-off cost is not what is measured.
    TVideoFileInfo warm;
    ReadMediaInfo(files.value(0), library, warm);

    int described = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QString &file : files) {
        TVideoFileInfo info;
        if (full)
            ProbeVideoFile(info, file, ffmpeg, library);
        else
            ReadMediaInfo(file, library, info);
        described += info.NumberOfVideoStreams + info.NumberOfAudioStreams > 0 ? 1 : 0;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%s: %lld files (%d with streams) in %.2f s, %.1f files/s\n", full ? "full" : "quick",
                static_cast<long long>(files.size()), described, seconds, files.size() / seconds);
    return described == files.size() ? 0 : 1;
}
