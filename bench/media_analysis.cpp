// Analysis speed over a folder of clips: MediaInfo alone on one thread (quick), the quick
// analysis as files are added, on the analysis workers, one per core (pool), and the full probe
// (FFmpeg's report, then MediaInfo).
//   bench_media_analysis quick|pool|full DIR [ffmpeg] [libmediainfo.so.0]
// Prints the file count, the seconds taken and files per second on one line.
#include "core/app/ToolLocator.h"
#include "core/filelist/AnalysisWorkers.h"
#include "core/filelist/IntakeAnalysis.h"
#include "core/media/FFmpegProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (args.size() < 3 || !QStringList({"quick", "pool", "full"}).contains(mode)) {
        std::fprintf(stderr, "usage: %s quick|pool|full DIR [ffmpeg] [libmediainfo.so.0]\n", argv[0]);
        return 2;
    }
    const bool full = mode == QLatin1String("full");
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
    if (mode == QLatin1String("pool")) {
        const QList<bool> withStreams = AnalyseInOrder<bool>(files, library, [&library](const QString &file) {
            const TIntakeAnalysis a = AnalyseAtIntake(file, faQuick, library, {});
            return a.Info.NumberOfVideoStreams + a.Info.NumberOfAudioStreams > 0;
        });
        described = int(withStreams.count(true));
    }
    for (qsizetype i = 0; mode != QLatin1String("pool") && i < files.size(); ++i) {
        TVideoFileInfo info;
        if (full)
            ProbeVideoFile(info, files[i], ffmpeg, library);
        else
            ReadMediaInfo(files[i], library, info);
        described += info.NumberOfVideoStreams + info.NumberOfAudioStreams > 0 ? 1 : 0;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%s: %lld files (%d with streams) in %.2f s, %.1f files/s\n", qPrintable(mode),
                static_cast<long long>(files.size()), described, seconds, files.size() / seconds);
    return described == files.size() ? 0 : 1;
}
