// Adding 10,000 empty supported files (every supported extension in turn, 20 subfolders,
// analysis depth None) through the main window, against the core alone on the same files:
//   core      the walk, the extension filter and AddToList for every file, no window
//   folder    TFormMain::AddFolder (the add-folder command after its dialog)
//   dialog    TFormMain::AddFileNames (the add-files dialog's answer)
//   drop      TFormMain::DropNames with the folder, then with the 10,000 names
// The window is shown on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Each
// window step reports its time, the ratio to the core's time for the same input and the
// longest gap between two runs of a 5 ms timer (how long the window could not react).
//   bench_window_intake [count] [rounds]
// Exits non-zero when a file went missing.
#include "EventLoopGap.h"

#include "core/app/AppParams.h"
#include "core/filelist/FileIntake.h"
#include "core/filelist/FileListModel.h"
#include "core/filelist/SupportedExtensions.h"
#include "ui/main/FormMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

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
    AppParams.FileAnalysis = faNone;
    QApplication::processEvents();

    TAnalysisTools none;
    none.Depth = faNone;
    const QStringList names = SupportedOnly(ListFilesInTree(tree.path(), FolderScanDepth));
    TEventLoopGap probe;
    bool ok = true;
    std::printf("%d files, best of %d rounds\n", count, rounds);
    std::printf("%-8s %9s %9s %7s %11s\n", "step", "core s", "window s", "ratio", "longest gap");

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
         [&] { w.AddFolder(tree.path()); }},
        {"dialog", [&] { TFileListModel m; AddFiles(m, names, none); }, [&] { w.AddFileNames(names); }},
        {"drop dir",
         [&] {
             TFileListModel m;
             AddFiles(m, SupportedOnly(ListFilesInTree(tree.path(), FolderScanDepth)), none);
         },
         [&] {
             AppParams.DragAcceptDirectories = true;
             w.DropNames({tree.path()});
         }},
        {"drop", [&] { TFileListModel m; AddFiles(m, names, none); }, [&] { w.DropNames(names); }},
    };
    for (const Step &s : steps) {
        double core = 1e9, window = 1e9;
        qint64 gap = 0;
        for (int r = 0; r < rounds; ++r) {
            core = std::min(core, seconds(s.core));
            w.FileList().Clear();
            QApplication::processEvents();
            qint64 g = 0;
            window = std::min(window, seconds([&] { g = probe.measure(s.window); }));
            gap = std::max(gap, g);
            ok = ok && w.FileList().rowCount() == names.size();
        }
        w.FileList().Clear();
        std::printf("%-8s %9.3f %9.3f %7.2f %8lld ms\n", s.name, core, window, window / core,
                    static_cast<long long>(gap));
    }
    return ok ? 0 : 1;
}
