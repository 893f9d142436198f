// Adding 10,000 empty supported files (every supported extension in turn, 20 subfolders,
// analysis depth None) through the main window, against the core alone on the same files:
//   core      the walk, the extension filter and AddToList for every file, no window
//   folder    TFormMain::AddFolder (the add-folder command after its dialog)
//   dialog    TFormMain::AddFileNames (the add-files dialog's answer)
//   drop      TFormMain::DropNames with the folder, then with the 10,000 names
// Then 500 copies of a real 2-second clip with analysis depth Quick: the core adds them one
// after another on one thread (AddFiles, MediaInfo in process), the window's add-files answer
// shows the rows at once and its intake pool analyses them. The window adds in slices with its
// event loop running; its time ends when the last row, and the last analysis, has landed.
// The window is shown on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Each
// window step reports its median time over the rounds, the ratio to the core's median for the
// same input, the longest gap between two runs of a 5 ms timer (how long the window could
// not react) and the most the main thread itself worked in one such gap (its CPU time: a gap far
// longer is the machine running other work).
//   bench_window_intake [count] [rounds] [clips]
// Exits non-zero when a file went missing or a clip was left unanalysed.
#include "core/app/AppParams.h"
#include "core/app/ToolLocator.h"
#include "core/filelist/FileIntake.h"
#include "core/filelist/FileListModel.h"
#include "core/filelist/IntakePool.h"
#include "core/filelist/SupportedExtensions.h"
#include "ui/main/FormMain.h"

#include "EventLoopGap.h"
#include "PhoneClips.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs the event loop until the window's adds and their analyses have all landed.
void waitForIntake(TFormMain &w)
{
    QEventLoop loop;
    QObject::connect(&w.Intake(), &TIntakePool::settled, &loop, &QEventLoop::quit);
    if (!w.Intake().Settled())
        loop.exec();
}

}   // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int clipCount = argc > 3 ? std::atoi(argv[3]) : 500;

    QTemporaryDir appDir;
    QTemporaryDir tree;
    SetAppDir(appDir.path());
    const QStringList &ext = SupportedExtensions();
    for (int i = 0; i < count; ++i) {
        QFile f(tree.filePath(QStringLiteral("d%1/f%2.%3").arg(i % 20).arg(i).arg(ext[i % ext.size()].toLower())));
        QDir().mkpath(QFileInfo(f).path());
        if (!f.open(QIODevice::WriteOnly))
            return 2;
    }

    TFormMain w;
    w.FormCreate({});
    w.CreateAuxWindows();
    w.show();
    w.ProgramOptions().SetFileAnalysis(faNone);
    QApplication::processEvents();

    TAnalysisTools none;
    none.Depth = faNone;
    const QStringList names = SupportedOnly(ListFilesInTree(tree.path(), FolderScanDepth));
    TEventLoopGap probe;
    bool ok = true;
    std::printf("%d files, medians of %d rounds\n", count, rounds);
    std::printf("%-8s %9s %9s %7s %11s %10s\n", "step", "core s", "window s", "ratio", "longest gap", "most work");

    struct Step {
        const char *name;
        std::function<void()> core;
        std::function<void()> window;
    };
    const std::vector<Step> steps = {
        {"folder",
         [&] {
             TFileListModel m;
             AddFiles(m, SupportedOnly(ListFilesInTree(tree.path(), FolderScanDepth)), none);
         },
         [&] {
             w.AddFolder(tree.path());
             waitForIntake(w);
         }},
        {"dialog",
         [&] {
             TFileListModel m;
             AddFiles(m, names, none);
         },
         [&] {
             w.AddFileNames(names);
             waitForIntake(w);
         }},
        {"drop dir",
         [&] {
             TFileListModel m;
             AddFiles(m, SupportedOnly(ListFilesInTree(tree.path(), FolderScanDepth)), none);
         },
         [&] {
             w.ProgramOptions().SetDragAcceptDirectories(true);
             w.DropNames({tree.path()});
             waitForIntake(w);
         }},
        {"drop",
         [&] {
             TFileListModel m;
             AddFiles(m, names, none);
         },
         [&] {
             w.DropNames(names);
             waitForIntake(w);
         }},
    };
    const auto run = [&](const Step &s, int expected) {
        std::vector<double> core, window;
        qint64 gap = 0, work = 0;
        for (int r = 0; r < rounds; ++r) {
            core.push_back(SecondsTaken(s.core));
            w.FileList().Clear();
            QApplication::processEvents();
            qint64 g = 0;
            window.push_back(SecondsTaken([&] { g = probe.measure(s.window); }));
            gap = std::max(gap, g);
            work = std::max(work, probe.longestBusy());
            ok = ok && w.FileList().rowCount() == expected;
        }
        std::printf("%-8s %9.3f %9.3f %7.2f %8lld ms %7lld ms\n", s.name, median(core), median(window),
                    median(window) / median(core), static_cast<long long>(gap), static_cast<long long>(work));
    };
    for (const Step &s : steps) {
        run(s, int(names.size()));
        w.FileList().Clear();
    }

    const QString ffmpeg = GetFFmpegExe(AppParams);
    const QString library = GetMediaInfoDll(AppParams);
    QTemporaryDir clipDir;
    const QStringList clips =
        ffmpeg.isEmpty() || library.isEmpty() ? QStringList() : PhoneClipCopies(ffmpeg, clipDir.path(), clipCount);
    if (clips.isEmpty()) {
        std::fprintf(stderr, "FFmpeg or the MediaInfo library not found: quick series skipped\n");
        return ok ? 0 : 1;
    }
    TAnalysisTools quick;
    quick.Depth = faQuick;
    quick.MediaInfoDll = [&] { return library; };
    w.ProgramOptions().SetFileAnalysis(faQuick);
    std::printf("%d real clips, analysis Quick, %d worker threads\n", int(clips.size()), QThread::idealThreadCount());
    run({"quick",
         [&] {
             TFileListModel m;
             AddFiles(m, clips, quick);
         },
         [&] {
             w.AddFileNames(clips);
             waitForIntake(w);
         }},
        int(clips.size()));
    for (int i = 0; i < w.FileList().rowCount(); ++i)
        ok = ok && w.FileList().Row(i).Num[colDuration] > 0;
    return ok ? 0 : 1;
}
