// Lines per second and peak memory of the child process object for a child that floods it
// with progress updates, each ended by a bare CR, as a long encode does; with "lines" as the
// third argument, with distinct LF-ended lines instead (the kept output's budget at work).
// Usage: bench_runner_lines [fake_ffmpeg path] [updates] [cr|lines]
#include "core/process/ChildProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

// The peak resident size of the whole process, which Linux gives in KiB; being a peak, it can only
// rise between the two reads below.
static long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Without a path, the fake is looked for beside the bench binary's build tree.
    const QString fake = argc > 1
                             ? QString::fromLocal8Bit(argv[1])
                             : QCoreApplication::applicationDirPath() + QStringLiteral("/../tests/fakes/fake_ffmpeg");
    const long updates = argc > 2 ? std::atol(argv[2]) : 1000000;
    const bool distinct = argc > 3 && QByteArray(argv[3]) == "lines";
    const QByteArray update =
        "frame= 1234 fps= 25 q=2.0 size=    1024kB time=00:00:49.36 bitrate= 170.0kbits/s speed=1.0x    ";
    // The line ending goes into the script as a backslash escape in text, while real newlines
    // separate the script's own lines.
    const QByteArray ending = distinct ? "\\n" : "\\r";

    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("flood.script"));
    QFile f(script);
    // Three script lines are written: one opening out line, the repeated update, and one closing
    // out line. A failed open or a write that returns -1 ends the run.
    if (!f.open(QIODevice::WriteOnly)
        || f.write("out Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'in.3gp':\\n\nrepeat "
                   + QByteArray::number(qint64(updates)) + ' ' + update + ending
                   + "\nout video:1024kB audio:100kB muxing overhead: 1.0%\\n\n")
               < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(script));
        return 1;
    }
    f.close();
    // The child inherits this environment, which is how the script's path reaches the fake.
    qputenv("FAKE_FFMPEG_SCRIPT", QFile::encodeName(script));

    const long rssBefore = peakRssKb();
    long lines = 0;
    QElapsedTimer clock;
    clock.start();
    TChildProcess child;
    // Each lineRead adds one, whatever the line holds.
    QObject::connect(&child, &TChildProcess::lineRead, [&] { ++lines; });
    QEventLoop loop;
    // This is connected before Start, so a child that ends at once still ends the loop.
    QObject::connect(&child, &TChildProcess::finished, &loop, &QEventLoop::quit);
    child.Start(fake, {});
    loop.exec();
    const quint32 code = child.ExitCode();
    const double seconds = clock.nsecsElapsed() / 1e9;

    std::printf("child exit code      %u\n", code);
    // The +1 is the one-byte ending of each update; the two out lines are not counted.
    std::printf("bytes read           %lld\n", (long long)(updates * (update.size() + 1)));
    std::printf("lines delivered      %ld\n", lines);
    std::printf("entries kept         %lld\n", (long long)child.Output().Count());
    std::printf("lines not kept       %lld\n", (long long)child.Output().Dropped());
    std::printf("time                 %.3f s\n", seconds);
    std::printf("lines per second     %.0f\n", lines / seconds);
    std::printf("MB per second        %.1f\n", updates * (update.size() + 1) / seconds / 1e6);
    std::printf("peak RSS before run  %ld kB\n", rssBefore);
    std::printf("peak RSS after run   %ld kB\n", peakRssKb());
    // Success needs a clean exit and exactly updates + 3 delivered lines; lost or merged lines
    // fail the run.
    return code == 0 && lines == updates + 3 ? 0 : 1;
}
