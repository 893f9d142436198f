/*
 * Explains an FFmpeg failure from its output lines. EncoderFailureCause tries a reported write
 * failure first, then the exit signal, then EncoderFailureReason. EncoderFailureReason first looks
 * for known messages in table order, searching each from the last line back. Failing that, it
 * takes the last line that still says something once withoutTag has stripped it and saysNothing
 * has let it through. Any text taken from FFmpeg's own lines is cut to MaxReason characters.
 */
#include "core/conversion/FailureReason.h"

#include "core/conversion/ResultCheck.h"
#include "core/lang/AppStrings.h"
#include "core/process/ChildProcess.h"

#include <QRegularExpression>

namespace {

constexpr qsizetype MaxReason = 200;

// "[mov,mp4,m4a @ 0x55d0c] moov atom not found" -> "moov atom not found".
QString withoutTag(const QString &line)
{
    // Removes one or more leading "[name @ 0xhex]" tags, together with the spaces around them.
    static const QRegularExpression tag(QStringLiteral("^\\s*(\\[[^\\]]*@ 0x[0-9a-fA-F]+\\]\\s*)+"));
    return QString(line).remove(tag).trimmed();
}

bool saysNothing(const QString &raw, const QString &line)
{
    static const QStringList noise{
        QStringLiteral("Conversion failed!"),
        QStringLiteral("Press [q]"),
        QStringLiteral("ffmpeg version"),
        QStringLiteral("built with"),
        QStringLiteral("configuration:"),
        QStringLiteral("Exiting normally"),
        QStringLiteral("Input #"),
        QStringLiteral("Output #"),
        QStringLiteral("Stream mapping:"),
        QStringLiteral("Metadata:"),
        QStringLiteral("Duration:"),
        QStringLiteral("Stream #"),
    };
    // The indentation is checked on raw because line has already been trimmed.
    if (line.isEmpty() || raw.startsWith(QLatin1String("  ")))   // listings are indented
        return true;
    // Progress and statistics lines never explain a failure, even when they come last.
    if (line.startsWith(QLatin1String("frame=")) || line.startsWith(QLatin1String("size="))
        || (line.contains(QLatin1String("time=")) && line.contains(QLatin1String("bitrate="))))
        return true;
    for (const QString &n : noise) {
        if (line.startsWith(n))
            return true;
    }
    return false;
}

struct Known {
    const char *words;   // as FFmpeg prints them
    // Points to a member of the main module strings; it is read at lookup time, so the meaning
    // comes in the current language.
    QString TMainModuleStrings::*meaning;
    // When false, only the fixed words are shown in brackets, not the rest of the line.
    bool wholeLine;   // the line names what it is about ("Unknown encoder 'libfoo'")
};

}   // namespace

QString EncoderFailureReason(const QStringList &lines)
{
    using M = TMainModuleStrings;
    static const Known known[] = {
        {"moov atom not found", &M::ReasonNoIndex, false},
        {"Unknown encoder", &M::ReasonNoEncoder, true},
        {"Encoder not found", &M::ReasonNoEncoder, true},
        {"Error while opening encoder", &M::ReasonEncoderRefused, true},
        {"does not contain any stream", &M::ReasonNoStreams, false},
        {"Output file is empty, nothing was encoded", &M::ReasonNoStreams, false},
        {"Unrecognized option", &M::ReasonBadOption, true},
        {"Invalid data found when processing input", &M::ReasonDamaged, false},
    };
    // The most telling message wins, wherever it stands: the index FFmpeg missed explains the
    // "Invalid data" that follows it.
    for (const Known &k : known) {
        // Table order sets the priority. Line order only picks which occurrence of a message is
        // used: searching from the end, the latest.
        for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
            if (!it->contains(QLatin1String(k.words)))
                continue;
            // For example, "[aac @ 0x1f] Unknown encoder 'libfoo'" gives the ReasonNoEncoder text
            // followed by " (Unknown encoder 'libfoo')".
            const QString words = k.wholeLine ? withoutTag(*it).left(MaxReason) : QString::fromLatin1(k.words);
            return AppStrings().Main.*k.meaning + QStringLiteral(" (") + words + QLatin1Char(')');
        }
    }
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = withoutTag(*it);
        if (!saysNothing(*it, line))
            return line.left(MaxReason);
    }
    // Empty when there are no lines or every line is noise.
    return QString();
}

QString EncoderFailureCause(const QStringList &lines, quint32 exitCode)
{
    if (QString cause = WriteFailureInOutput(lines); !cause.isEmpty())
        return cause;
    if (QString cause = ExitSignalReason(exitCode); !cause.isEmpty())
        return cause;
    return EncoderFailureReason(lines);
}
