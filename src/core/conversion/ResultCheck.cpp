/*
 * Reads what a finished encoder left: durations compared to spot a clearly short output, arguments
 * that cut the output on purpose, and FFmpeg's printed lines searched from the end for a system
 * write error or a failed trailer or close. TFullFileSystems keeps full-disk causes keyed by the
 * device id of the output's folder, so later outputs on the same file system can be refused with
 * the same cause.
 */
#include "core/conversion/ResultCheck.h"

#include "core/app/RegularFile.h"

#include <QFileInfo>
#include <algorithm>

bool OutputClearlyShorter(double inputMs, double outputMs)
{
    // The negated comparisons reject NaN as well as zero and negative values.
    if (!(inputMs > 0) || !(outputMs > 0))
        return false;
    const double missing = inputMs - outputMs;
    // Both limits must hold: 60000 against 58000 misses 2000 ms, over 1000 but under the 3000 that
    // 5 % gives, so false; 600000 against 560000 misses 40000, over 30000, so true.
    return missing > 1000 && missing > inputMs * 0.05;
}

bool ArgumentsLimitDuration(const QStringList &args)
{
    static const QStringList limits = {
        QStringLiteral("-t"),       QStringLiteral("-to"),     QStringLiteral("-ss"),
        QStringLiteral("-sseof"),   QStringLiteral("-frames"), QStringLiteral("-vframes"),
        QStringLiteral("-aframes"), QStringLiteral("-fs"),     QStringLiteral("-shortest"),
    };
    // The part before ':' drops a stream specifier, so "-frames:v" matches as "-frames"; an
    // argument without a colon is compared whole.
    return std::any_of(args.begin(), args.end(),
                       [](const QString &arg) { return limits.contains(arg.section(QLatin1Char(':'), 0, 0)); });
}

QString WriteFailureInOutput(const QStringList &lines)
{
    // FFmpeg words system errors with the C library's texts in the C locale, whatever ours is.
    static const QStringList causes = {
        QStringLiteral("No space left on device"), QStringLiteral("Disk quota exceeded"),
        QStringLiteral("File too large"),          QStringLiteral("Read-only file system"),
        QStringLiteral("Input/output error"),
    };
    // Walking from the last line returns the last cause printed; within one line the order of the
    // list decides.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        for (const QString &cause : causes) {
            if (line->contains(cause))
                return cause;
        }
    }
    return QString();
}

QString UnfinishedOutputInOutput(const QStringList &lines)
{
    static const QStringList fatal = {QStringLiteral("Error writing trailer"), QStringLiteral("Error closing file")};
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        for (const QString &start : fatal) {
            const qsizetype at = line->indexOf(start);
            if (at < 0)
                continue;
            // A known system text on the failing line is returned as is.
            if (const QString known = WriteFailureInOutput({*line}); !known.isEmpty())
                return known;
            const qsizetype colon = line->lastIndexOf(QLatin1String(": "));
            // Else the text after the last ": " past the match: "Error writing trailer of x.mp4:
            // Invalid argument" gives "Invalid argument"; with no such colon, the line from the
            // match on.
            return colon > at ? line->mid(colon + 2).trimmed() : line->mid(at).trimmed();
        }
    }
    // Without a trailer or close error, only a full-disk cause counts; other write causes give an
    // empty result.
    const QString cause = WriteFailureInOutput(lines);
    return OutOfSpace(cause) ? cause : QString();
}

bool OutOfSpace(const QString &cause)
{
    return cause == QLatin1String("No space left on device") || cause == QLatin1String("Disk quota exceeded");
}

namespace {

// The file system of the output's folder (0 when unknown).
quint64 deviceOf(const QString &output)
{
    TFileId id;
    // A folder whose identity cannot be read gives device 0, so all such folders share one key.
    return FileIdentity(QFileInfo(output).path(), &id) ? id.first : 0;
}

}   // namespace

void TFullFileSystems::Note(const QString &output, const QString &cause)
{
    // Causes other than a full disk are not noted.
    if (OutOfSpace(cause))
        m_full.insert(deviceOf(output), cause);
}

QString TFullFileSystems::CauseFor(const QString &output) const
{
    // With nothing noted, no folder is looked up on disk.
    return m_full.isEmpty() ? QString() : m_full.value(deviceOf(output));
}
