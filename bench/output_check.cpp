// What checking a finished output costs: the container structure read and the scan of the
// encoder's last lines, timed over many rounds on one file (the output of a conversion).
// Usage: bench_output_check FILE [ROUNDS]   (the format follows FILE's extension)
#include "core/conversion/ContainerCheck.h"
#include "core/conversion/ResultCheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_output_check FILE [ROUNDS]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 1000;
    const QString ext = QFileInfo(file).suffix().toLower();
    const TOutputFormat format = ext == QLatin1String("mp4") ? ofMP4 : ext == QLatin1String("mpg") ? ofMPG : ofAVI;
    // An encoder's closing lines, as many as the kept output holds at its end.
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("[libx264 @ 0x55d0c0] frame I:%1 Avg QP:20.00 size: 12345").arg(i);
    int whole = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        whole += ContainerComplete(file, format) && UnfinishedOutputInOutput(lines).isEmpty();
    const double us = double(t.nsecsElapsed()) / 1000.0 / rounds;
    std::printf("%s: %d of %d rounds whole, %.1f us a check\n", argv[1], whole, rounds, us);
    return whole == rounds ? 0 : 1;
}
