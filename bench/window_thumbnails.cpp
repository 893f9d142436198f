// Clip pictures in the file list: 1,000 copies of a 2-second clip added through the main window
// with thumbnails on and an empty cache, until every picture has landed, against 1,000 plain
// "ffmpeg -ss 0.2 -i CLIP -frames:v 1 -vf scale=160:-2 OUT.png" calls run two at a time. Then
// the same files added again with the cache filled (a second start). Prints the times, their
// ratio and the longest gap between two runs of a 5 ms timer during the window's adds.
//   bench_window_thumbnails [clips]
// Exits non-zero when a row was left without its picture.
#include "EventLoopGap.h"

#include "core/app/AppParams.h"
#include "core/app/ToolLocator.h"
#include "core/filelist/FileListModel.h"
#include "core/filelist/IntakePool.h"
#include "ui/main/FormMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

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
            const QString out = QStringLiteral("%1/%2.png").arg(outDir).arg(next);
            p->start(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-ss"),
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The picture cache of this run stays out of the user's.
    QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    QTemporaryDir appDir, clipDir, plainDir;
    SetAppDir(appDir.path());
    const QString ffmpeg = GetFFmpegExe(AppParams);
    const QString first = clipDir.filePath(QStringLiteral("clip0000.3gp"));
    if (ffmpeg.isEmpty()
        || QProcess::execute(ffmpeg, {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=176x144:rate=15:duration=2",
                                      "-f", "lavfi", "-i", "sine=duration=2", "-c:v", "h263", "-c:a", "aac", "-ac", "1",
                                      "-ar", "16000", first})
               != 0) {
        std::fprintf(stderr, "FFmpeg not found or failed\n");
        return 2;
    }
    QStringList clips{first};
    for (int i = 1; i < count; ++i) {
        clips << clipDir.filePath(QStringLiteral("clip%1.3gp").arg(i, 4, 10, QLatin1Char('0')));
        QFile::copy(first, clips.last());
    }

    TFormMain w;
    w.FormCreate({});
    w.CreateAuxWindows();
    w.show();
    w.SetShowThumbnails(true);
    QApplication::processEvents();

    const double plain = seconds([&] { plainFFmpeg(ffmpeg, clips, plainDir.path()); });
    TEventLoopGap gap;
    qint64 coldGap = 0, warmGap = 0;
    const double cold = seconds([&] {
        coldGap = gap.measure([&] {
            w.AddFileNames(clips);
            waitForPictures(w);
        });
    });
    bool ok = w.FileList().rowCount() == count;
    for (int i = 0; ok && i < count; ++i)
        ok = !w.FileList().Row(i).Picture.isEmpty();
    w.FileList().Clear();
    QApplication::processEvents();
    const double warm = seconds([&] {
        warmGap = gap.measure([&] {
            w.AddFileNames(clips);
            waitForPictures(w);
        });
    });
    for (int i = 0; ok && i < count; ++i)
        ok = !w.FileList().Row(i).Picture.isEmpty();

    std::printf("%d clips, thumbnails %d px wide\n", count, 160);
    std::printf("plain ffmpeg, 2 at a time  %8.2f s\n", plain);
    std::printf("window, empty cache        %8.2f s  ratio %.2f  longest gap %lld ms\n", cold, cold / plain,
                static_cast<long long>(coldGap));
    std::printf("window, cache filled       %8.2f s  ratio %.2f  longest gap %lld ms\n", warm, warm / plain,
                static_cast<long long>(warmGap));
    return ok ? 0 : 1;
}
