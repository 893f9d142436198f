#pragma once
// What several benchmarks share: a folder of phone clips and the wall time of a step.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <functional>

// count copies of one 2-second 3GP clip (H.263/AAC) in dir, made when missing, so that a
// kept folder serves later runs; empty when FFmpeg failed.
inline QStringList PhoneClipCopies(const QString &ffmpeg, const QString &dir, int count)
{
    QDir().mkpath(dir);
    const QString first = dir + QStringLiteral("/clip0000.3gp");
    const QStringList make = {QStringLiteral("-v"),
                              QStringLiteral("error"),
                              QStringLiteral("-y"),
                              QStringLiteral("-f"),
                              QStringLiteral("lavfi"),
                              QStringLiteral("-i"),
                              QStringLiteral("testsrc=size=176x144:rate=15:duration=2"),
                              QStringLiteral("-f"),
                              QStringLiteral("lavfi"),
                              QStringLiteral("-i"),
                              QStringLiteral("sine=duration=2"),
                              QStringLiteral("-c:v"),
                              QStringLiteral("h263"),
                              QStringLiteral("-c:a"),
                              QStringLiteral("aac"),
                              QStringLiteral("-ac"),
                              QStringLiteral("1"),
                              QStringLiteral("-ar"),
                              QStringLiteral("16000"),
                              first};
    if (!QFile::exists(first) && QProcess::execute(ffmpeg, make) != 0)
        return {};
    QStringList names{first};
    for (int i = 1; i < count; ++i) {
        names << dir + QStringLiteral("/clip%1.3gp").arg(i, 4, 10, QLatin1Char('0'));
        if (!QFile::exists(names.last()))
            QFile::copy(first, names.last());
    }
    return names;
}

inline double SecondsTaken(const std::function<void()> &fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return double(t.nsecsElapsed()) / 1e9;
}
