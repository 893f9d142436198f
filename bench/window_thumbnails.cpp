// Clip pictures in the file list, one way per process so that whole runs can be compared:
//   window   the clips added through the main window with pictures on and an empty cache,
//            until every picture has landed; then the same clips added again with the cache
//            filled (a second start). Prints both times and the longest gap between two runs
//            of a 5 ms timer during each add (how long the window could not react), with the
//            main thread's own CPU time in its busiest gap.
//   plain    "ffmpeg -ss 0.2 -i CLIP -frames:v 1 -vf scale=160:-2 OUT.png" for every clip, two
//            processes at a time, niced as the program's are: what the pictures cost without
//            the program. Its gap is the same timer's beside nothing but those FFmpegs: how
//            steadily the machine runs a program at all.
//   bench_window_thumbnails window|plain DIR [clips]
// DIR holds the clips (copies of one 2-second 3GP clip), made there when missing (default 1000).
// Exits non-zero when a row was left without its picture.
#include "core/app/AppParams.h"
#include "core/app/ToolLocator.h"
#include "core/filelist/FileListModel.h"
#include "core/filelist/IntakePool.h"
#include "ui/main/FormMain.h"

#include "EventLoopGap.h"
#include "PhoneClips.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

// Runs the event loop until the window's adds, analyses and pictures have all landed.
void waitForPictures(TFormMain &w)
{
    QEventLoop loop;
    QObject::connect(&w.Intake(), &TIntakePool::thumbnailsDone, &loop, &QEventLoop::quit);
    QObject::connect(&w.Intake(), &TIntakePool::settled, &loop, [&] {
        if (w.Intake().ThumbnailsPending() == 0)
            loop.quit();
    });
    if (!w.Intake().Settled() || w.Intake().ThumbnailsPending() > 0)
        loop.exec();
}

// FFmpeg's own pictures of every clip, two processes at a time.
void plainFFmpeg(const QString &ffmpeg, const QStringList &clips, const QString &outDir)
{
    qsizetype next = 0;
    int running = 0;
    QEventLoop loop;
    std::function<void()> startNext = [&] {
        while (running < 2 && next < clips.size()) {
            auto *p = new QProcess;
            // At the priority the program gives its picture FFmpegs, so a busy machine weighs
            // on both ways alike.
            p->setChildProcessModifier([] { ::setpriority(PRIO_PROCESS, 0, 10); });
            const QString out = QStringLiteral("%1/%2.png").arg(outDir).arg(next);
            p->start(ffmpeg,
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-ss"),
                      QStringLiteral("0.2"), QStringLiteral("-i"), clips[next++], QStringLiteral("-frames:v"),
                      QStringLiteral("1"), QStringLiteral("-vf"), QStringLiteral("scale=160:-2"), out});
            ++running;
            QObject::connect(p, &QProcess::finished, &loop, [&, p] {
                p->deleteLater();
                --running;
                startNext();
                if (running == 0)
                    loop.quit();
            });
        }
    };
    startNext();
    if (running > 0)
        loop.exec();
}

}   // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The picture cache of this run stays out of the user's, and starts empty.
    QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argc < 3 || (mode != QLatin1String("window") && mode != QLatin1String("plain"))) {
        std::fprintf(stderr, "usage: bench_window_thumbnails window|plain DIR [clips]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[2]);
    const int count = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1000;

    QTemporaryDir appDir, plainDir;
    SetAppDir(appDir.path());
    const QString ffmpeg = GetFFmpegExe(AppParams);
    const QStringList clips = ffmpeg.isEmpty() ? QStringList() : PhoneClipCopies(ffmpeg, dir, count);
    if (clips.isEmpty()) {
        std::fprintf(stderr, "FFmpeg not found or failed\n");
        return 2;
    }
    if (mode == QLatin1String("plain")) {
        TEventLoopGap gap;
        const double t = SecondsTaken([&] { gap.measure([&] { plainFFmpeg(ffmpeg, clips, plainDir.path()); }); });
        std::printf("plain ffmpeg, 2 at a time  %8.2f s  %s\n", t, gap.Summary().constData());
        return 0;
    }

    TFormMain w;
    w.FormCreate({});
    w.CreateAuxWindows();
    w.show();
    w.ProgramOptions().SetShowThumbnails(true);
    QApplication::processEvents();
    TEventLoopGap gap;
    bool ok = true;
    for (const char *cache : {"empty", "filled"}) {
        w.FileList().Clear();
        QApplication::processEvents();
        const double t = SecondsTaken([&] {
            gap.measure([&] {
                w.AddFileNames(clips);
                waitForPictures(w);
            });
        });
        ok = ok && w.FileList().rowCount() == clips.size();
        for (int i = 0; ok && i < w.FileList().rowCount(); ++i)
            ok = !w.FileList().Row(i).Picture.isEmpty();
        std::printf("window, cache %-6s  %8.2f s  %s\n", cache, t, gap.Summary().constData());
    }
    return ok ? 0 : 1;
}
