/*
 * Decides which lines of an encoder's output are kept. Blank lines are dropped. When a banner is
 * glued in front of progress text, it is cut off. Lines that match a noise prefix
 * (case-insensitive), a noise fragment, or both parts of a noise pair are dropped.
 * TEncoderOutput::Add applies the filter and lets a line replace the last one kept; if a replacing
 * line is filtered out, the last line is removed instead.
 */
#include "core/conversion/EncoderOutputFilter.h"

#include <QLatin1StringView>
#include <QStringMatcher>
#include <array>
#include <vector>

namespace {

// Compared without regard to letter case; the leading blanks belong to the rule.
constexpr std::array<QLatin1StringView, 19> NoisePrefixes = {
    QLatin1StringView("FFmpeg version"),
    QLatin1StringView("  configuration:"),
    QLatin1StringView("  built with gcc"),
    QLatin1StringView("  libavutil "),
    QLatin1StringView("  libavcodec "),
    QLatin1StringView("  libavformat "),
    QLatin1StringView("  libavdevice "),
    QLatin1StringView("  libswscale"),
    QLatin1StringView("  libpostproc"),
    QLatin1StringView("  built on "),
    QLatin1StringView("  libavcore "),
    QLatin1StringView("  libavfilter "),
    QLatin1StringView("  libswresample "),
    QLatin1StringView("Unable to parse option value"),
    QLatin1StringView("Multiple frames in a packet from stream"),
    QLatin1StringView("[mpeg4 @ 01478BD0]"),
    QLatin1StringView("-async is forwarded"),
    QLatin1StringView("Press [q] to stop"),
    QLatin1StringView("Past duration"),
};

// Exact case.
constexpr std::array<QLatin1StringView, 21> NoiseFragments = {
    QLatin1StringView("Note: libopencore_amrnb supports dtx"),
    QLatin1StringView("The requested thread algorithm is not supported with this thread library."),
    QLatin1StringView("Buffering several frames is not supported. Please consume all available"),
    QLatin1StringView("Warning, extension is not"),
    QLatin1StringView("ff asf skip"),
    QLatin1StringView("ff asf bad header"),
    QLatin1StringView("freeing incomplete packet size"),
    QLatin1StringView("Last message repeated"),
    QLatin1StringView("Invalid and inefficient vfw-avi packed B frames detected"),
    QLatin1StringView("Invalid data found when processing input"),
    QLatin1StringView("Header missing"),
    QLatin1StringView("start time is not set in estimate_timings_from_pts"),
    QLatin1StringView("Consider increasing the value for the"),
    QLatin1StringView("Application provided invalid, non monotonically increasing"),
    QLatin1StringView("Non-monotonous DTS in output stream"),
    QLatin1StringView("Queue input is backward in time"),
    QLatin1StringView("Not yet implemented in FFmpeg, patches welcome"),
    QLatin1StringView("Update your FFmpeg version to the newest one from Git"),
    QLatin1StringView("Using AVStream.codec to pass codec parameters to muxers is deprecated"),
    QLatin1StringView("video_delay is larger in decoder than demuxer 1 > 0."),
    QLatin1StringView("If you want to help, upload a sample"),
};

// A pair matches only when both parts occur somewhere in the line, in either order.
struct FragmentPair {
    QLatin1StringView first;
    QLatin1StringView second;
};

// Both parts, exact case.
constexpr std::array<FragmentPair, 8> NoisePairs = {{
    {QLatin1StringView("h263 @"), QLatin1StringView("warning, clipping")},
    {QLatin1StringView("vcd"), QLatin1StringView("buffer underflow")},
    {QLatin1StringView("mpeg4"), QLatin1StringView("Error at MB:")},
    {QLatin1StringView("mpeg4"), QLatin1StringView("concealing")},
    {QLatin1StringView("mpeg @"), QLatin1StringView("Invalid timestamps")},
    {QLatin1StringView("mpegts"), QLatin1StringView("hdmv_pgs_subtitle")},
    {QLatin1StringView("amrnb"), QLatin1StringView("Corrupt bitstream")},
    {QLatin1StringView("warning"), QLatin1StringView("dct coefficients to")},
}};

// Ends in ProgressStart, so a search for ProgressStart from where this match begins always finds
// it inside the match.
const QLatin1StringView BannerGluedToProgress("ffmpeg.org)frame=");
const QLatin1StringView ProgressStart("frame=");

// Every line of an encoder's output is looked at: the patterns are prepared once, so a line
// is skipped through rather than tried at every position for every pattern.
struct NoiseMatchers {
    std::vector<QStringMatcher> fragments;
    std::vector<std::pair<QStringMatcher, QStringMatcher>> pairs;
};

// Built on the first call; a function-local static is initialised once, even across threads.
const NoiseMatchers &noiseMatchers()
{
    static const NoiseMatchers matchers = [] {
        NoiseMatchers m;
        for (QLatin1StringView fragment : NoiseFragments)
            m.fragments.emplace_back(QString(fragment));
        for (const FragmentPair &pair : NoisePairs)
            m.pairs.emplace_back(QStringMatcher(QString(pair.first)), QStringMatcher(QString(pair.second)));
        return m;
    }();
    return matchers;
}

}   // namespace

// For example, a line holding both "mpeg4" and "concealing" anywhere is noise, whereas "MPEG4 ...
// concealing" is not, because pairs are case-sensitive.
bool IsEncoderNoiseLine(const QString &line)
{
    for (QLatin1StringView prefix : NoisePrefixes) {
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    const NoiseMatchers &m = noiseMatchers();
    for (const QStringMatcher &fragment : m.fragments) {
        if (fragment.indexIn(line) >= 0)
            return true;
    }
    for (const auto &[first, second] : m.pairs) {
        if (first.indexIn(line) >= 0 && second.indexIn(line) >= 0)
            return true;
    }
    return false;
}

std::optional<QString> FilteredEncoderLine(const QString &line)
{
    // Lines of only whitespace are dropped.
    if (line.trimmed().isEmpty())
        return std::nullopt;
    QString kept = line;
    // For "...ffmpeg.org)frame= 10 fps=...", kept becomes "frame= 10 fps=...". The search is
    // case-sensitive.
    if (const qsizetype glued = line.indexOf(BannerGluedToProgress); glued >= 0)
        kept = line.mid(line.indexOf(ProgressStart, glued));
    // The check runs on the cut text, so a glued progress line is not dropped by a banner prefix
    // such as "FFmpeg version".
    if (IsEncoderNoiseLine(kept))
        return std::nullopt;
    return kept;
}

// A dropped line that should have replaced the last line removes that line instead. With no lines
// stored, it changes nothing. A replacing line into an empty buffer is appended.
TOutputChange TEncoderOutput::Add(const QString &line, bool replacesLast)
{
    const std::optional<QString> kept = FilteredEncoderLine(line);
    if (!kept) {
        if (!replacesLast || m_lines.IsEmpty())
            return TOutputChange::None;
        m_lines.RemoveLast();
        return TOutputChange::RemovedLast;
    }
    const bool replaces = replacesLast && !m_lines.IsEmpty();
    m_lines.Put(*kept, replaces);
    return replaces ? TOutputChange::ReplacedLast : TOutputChange::Appended;
}

// The generation rises on each clear, so a reader that compares it can tell the lines were
// cleared.
void TEncoderOutput::Clear()
{
    m_lines.Clear();
    ++m_generation;
}
