// Adding files to the list as the add-folder command does (walk, extension filter, AddToList):
//   1. a folder of 10,000 empty files with supported extensions, analysis depth None;
//   2. 500 copies of a small real clip, analysis depth Quick (MediaInfo in process).
//   bench_filelist_add [empty-count] [clip-count]
// Prints seconds, files per second and the peak resident memory after each step; exits
// non-zero when a file went missing.
#include "core/app/AppParams.h"
#include "core/app/ToolLocator.h"
#include "core/filelist/FileIntake.h"
#include "core/filelist/SupportedExtensions.h"

#include "PhoneClips.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

bool addFolder(const char *label, const QString &folder, TAnalysisTools tools, int expected)
{
    TFileListModel model;
    QElapsedTimer timer;
    timer.start();
    const QStringList files = SupportedOnly(ListFilesInTree(folder, FolderScanDepth));
    const qint64 walkMs = timer.elapsed();
    AddFiles(model, files, tools);
    const double s = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%-28s %6d files  walk %5lld ms  total %7.2f s  %9.0f files/s  peak RSS %ld KiB\n", label,
                model.rowCount(), static_cast<long long>(walkMs), s, model.rowCount() / s, peakKiB());
    return model.rowCount() == expected;
}

}   // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int emptyCount = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int clipCount = argc > 2 ? std::atoi(argv[2]) : 500;
    InitAppParams(AppParams);
    std::printf("start: peak RSS %ld KiB\n", peakKiB());

    QTemporaryDir empty;
    const QStringList &ext = SupportedExtensions();
    for (int i = 0; i < emptyCount; ++i) {
        // A few subfolders, as a real collection has.
        QFile f(empty.filePath(QStringLiteral("d%1/f%2.%3").arg(i % 20).arg(i).arg(ext[i % ext.size()].toLower())));
        QDir().mkpath(QFileInfo(f).path());
        if (!f.open(QIODevice::WriteOnly))
            return 2;
    }
    TAnalysisTools none;
    none.Depth = faNone;
    bool ok = addFolder("empty files, analysis None", empty.path(), none, emptyCount);

    const QString ffmpeg = GetFFmpegExe(AppParams);
    const QString library = GetMediaInfoDll(AppParams);
    if (ffmpeg.isEmpty() || library.isEmpty()) {
        std::fprintf(stderr, "FFmpeg or the MediaInfo library not found: quick step skipped\n");
        return ok ? 0 : 1;
    }
    QTemporaryDir clips;
    if (PhoneClipCopies(ffmpeg, clips.path(), clipCount).isEmpty())
        return 2;
    TAnalysisTools quick;
    quick.Depth = faQuick;
    quick.MediaInfoDll = [&] { return library; };
    ok = addFolder("real clips, analysis Quick", clips.path(), quick, clipCount) && ok;
    return ok ? 0 : 1;
}
