// Clip pictures in the file list, one way per process so that whole runs can be compared:
//   window   the clips added through the main window with pictures on and an empty cache,
//            until every picture has landed; then the same clips added again with the cache
//            filled (a second start). Prints both times and the longest gap between two runs
//            of a 5 ms timer during each add (how long the window could not react).
//   plain    "ffmpeg -ss 0.2 -i CLIP -frames:v 1 -vf scale=160:-2 OUT.png" for every clip, two
//            processes at a time, niced as the program's are: what the pictures cost without
//            the program.
//   bench_window_thumbnails window|plain DIR [clips]
// DIR holds the clips (copies of one 2-second 3GP clip), made there when missing (default 1000).
// Exits non-zero when a row was left without its picture.
#include "core/app/AppParams.h"
#include "core/app/ToolLocator.h"
#include "core/filelist/FileListModel.h"
#include "core/filelist/IntakePool.h"
#include "ui/main/FormMain.h"

#include "EventLoopGap.h"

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

double seconds(const std::function<void()> &fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return double(t.nsecsElapsed()) / 1e9;
}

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

// The clips in dir: count copies of one 2-second 3GP clip (H.263/AAC), made when missing.
QStringList makeClips(const QString &ffmpeg, const QString &dir, int count)
{
    QDir().mkpath(dir);
    const QString first = dir + QStringLiteral("/clip0000.3gp");
    if (!QFile::exists(first)
        && QProcess::execute(ffmpeg, {"-v",
                                      "error",
                                      "-y",
                                      "-f",
                                      "lavfi",
                                      "-i",
                                      "testsrc=size=176x144:rate=15:duration=2",
                                      "-f",
                                      "lavfi",
                                      "-i",
                                      "sine=duration=2",
                                      "-c:v",
                                      "h263",
                                      "-c:a",
                                      "aac",
                                      "-ac",
                                      "1",
                                      "-ar",
                                      "16000",
                                      first})
               != 0)
        return {};
    QStringList names{first};
    for (int i = 1; i < count; ++i) {
        names << dir + QStringLiteral("/clip%1.3gp").arg(i, 4, 10, QLatin1Char('0'));
        if (!QFile::exists(names.last()))
            QFile::copy(first, names.last());
    }
    return names;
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
    const QStringList clips = ffmpeg.isEmpty() ? QStringList() : makeClips(ffmpeg, dir, count);
    if (clips.isEmpty()) {
        std::fprintf(stderr, "FFmpeg not found or failed\n");
        return 2;
    }
    if (mode == QLatin1String("plain")) {
        std::printf("plain ffmpeg, 2 at a time  %8.2f s\n",
                    seconds([&] { plainFFmpeg(ffmpeg, clips, plainDir.path()); }));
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
        qint64 longest = 0;
        const double t = seconds([&] {
            longest = gap.measure([&] {
                w.AddFileNames(clips);
                waitForPictures(w);
            });
        });
        ok = ok && w.FileList().rowCount() == clips.size();
        for (int i = 0; ok && i < w.FileList().rowCount(); ++i)
            ok = !w.FileList().Row(i).Picture.isEmpty();
        std::printf("window, cache %-6s  %8.2f s  longest gap %lld ms\n", cache, t, static_cast<long long>(longest));
    }
    return ok ? 0 : 1;
}
