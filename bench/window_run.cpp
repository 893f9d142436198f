// One conversion run through the desktop program's main window, started as the Convert
// command starts it (bench/encoder_flood.sh runs it beside plain FFmpeg and tavrin-cli):
//   bench_window_run FFMPEG OUTDIR FILE...
// Prints the seconds from the command to the end of the run, the longest stretch in which the
// window could not react (the longest gap of a 5 ms timer) and the process's peak resident
// memory. The window is shown on the offscreen platform unless QT_QPA_PLATFORM says otherwise;
// TAVRIN_BENCH_JOBS sets how many files are encoded at once (default: one).
#include "core/app/AppParams.h"
#include "core/filelist/FileListModel.h"
#include "ui/conversion/ConversionController.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FormMain.h"

#include "EventLoopGap.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_window_run FFMPEG OUTDIR FILE...\n");
        return 2;
    }
    QTemporaryDir appDir;   // settings and logs of this run stay out of the user's
    SetAppDir(appDir.path());

    TFormMain w;
    w.FormCreate({});
    w.CreateAuxWindows();
    w.show();
    AppParams.ffmpeg = QString::fromLocal8Bit(argv[1]);
    w.ProgramOptions().SetFileAnalysis(faNone);   // the run analyses, as with files added in a hurry
    // TAVRIN_BENCH_JOBS=2: files encoded side by side, as the options allow.
    if (const int jobs = qEnvironmentVariableIntValue("TAVRIN_BENCH_JOBS"); jobs > 1)
        w.ProgramOptions().SetSimultaneousConversions(jobs);
    TOutputOptions output = w.Conversion().Output();
    output.OutIn = false;
    output.OutDir = QString::fromLocal8Bit(argv[2]);
    output.OutputExists = 1;   // overwrite: reruns compare like with like
    w.Conversion().SetOutput(output);
    for (int i = 3; i < argc; ++i)
        w.AddToList(QString::fromLocal8Bit(argv[i]));
    // The file is selected, as when a user looks at it before pressing Convert: its analysis
    // runs in the background and is left out of the run's figures (tavrin-cli's include one).
    w.Grid()->SelectRow(0);
    QElapsedTimer selection;
    selection.start();
    while (!w.SelectedAnalysis() && selection.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QApplication::processEvents();

    TConversionController *run = &w.Controller();
    QElapsedTimer clock;
    TEventLoopGap gap;
    clock.start();
    gap.start();
    // The program's own event loop, left once the run's end has been handled (a busy
    // processEvents loop would compete with the run for the processor).
    QEventLoop loop;
    QObject::connect(run, &TConversionController::runEnds, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    w.findChild<QAction *>(QStringLiteral("actConvert"))->trigger();   // the Convert command
    loop.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const qint64 longest = gap.stop();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("desktop run: %.2f s, longest gap %lld ms, peak memory %ld MB, statuses: ", seconds,
                static_cast<long long>(longest), usage.ru_maxrss / 1024);
    for (int row = 0; row < w.FileList().rowCount(); ++row)
        std::printf("%s%s", row ? ", " : "", qPrintable(w.FileList().Row(row).Text[colStatus]));
    std::printf("\n");
    return 0;
}
