#pragma once
// What a finished encoder left tells beyond its exit code: an output that lasts clearly less
// than its input (a damaged or cut-off input that FFmpeg gave up on quietly), and the cause of
// a failed write named in FFmpeg's own words.
#include <QHash>
#include <QString>
#include <QStringList>

// The output (outputMs) lasts clearly less than the input (inputMs): more than 5 % and more
// than one second shorter. False while either is unknown (0 or less).
bool OutputClearlyShorter(double inputMs, double outputMs);

// The arguments ask FFmpeg for a shorter output on purpose (-t, -to, -ss, -frames, -fs,
// -shortest and their per-stream forms), so a short output is no fault.
bool ArgumentsLimitDuration(const QStringList &args);

// The system's reason for a failed write that FFmpeg printed ("No space left on device",
// "Disk quota exceeded", ...), the last one found; empty when there is none.
QString WriteFailureInOutput(const QStringList &lines);

// Why an encoder that exited 0 still left an unfinished output: FFmpeg reports a failed
// trailer or close ("Error writing trailer of x.mp4: No space left on device") and a full disk,
// and exits 0 all the same. Empty when it reported neither.
QString UnfinishedOutputInOutput(const QStringList &lines);

// The cause says the output's file system is full: every later output there would fail too.
bool OutOfSpace(const QString &cause);

// The file systems a run found full: later outputs there fail at once with the same cause.
class TFullFileSystems
{
public:
    // Notes the output's file system when the cause of its failure tells of a full disk.
    void Note(const QString &output, const QString &cause);
    // Why an output there would fail; empty when nothing is known against it.
    QString CauseFor(const QString &output) const;

private:
    QHash<quint64, QString> m_full;   // by device
};
