/*
 * Turns a clip's cut into FFmpeg arguments, checks the cut and measures it, and derives the
 * output's file info, the Trim dialog's reading and the times of its pictures. CutPlacementFor
 * looks at the video codec arguments to decide whether the start goes before or after the input.
 * CutBeforeInputArgs and CutAfterInputArgs then divide startArgs and lengthArgs between those two
 * places. ReadCutEntry parses both fields with ParseClipTime, rejects them through CutRefusal and
 * reports the kept length from CutDurationMs; CutFileInfo uses the same length to scale frame
 * counts.
 */
#include "core/encoder/ClipCut.h"

#include "core/app/AppText.h"
#include "core/encoder/FFmpegArguments.h"
#include "core/lang/AppStrings.h"
#include "core/media/VideoFileInfo.h"

#include <algorithm>
#include <cmath>

namespace {

QString startArgs(const TClipEdits &e)
{
    // A start of 0 needs no -ss, so it is left out.
    return e.Start && *e.Start > 0 ? QStringLiteral("-ss ") + CutTimeArgument(*e.Start) : QString();
}

QString lengthArgs(const TClipEdits &e)
{
    // -t counts from the start, so the length is end minus start, with a missing start taken as 0.
    // Example: start 2, end 10 gives "-t 8".
    return e.End ? QStringLiteral("-t ") + CutTimeArgument(*e.End - e.Start.value_or(0)) : QString();
}

}   // namespace

QString CutTimeArgument(double seconds)
{
    // Negative seconds become 0; trailing zeros and a bare dot are cut, so 12.500 gives "12.5" and
    // 7.000 gives "7".
    QString text = QString::number(std::max(0.0, seconds), 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString CutBeforeInputArgs(const TClipEdits &edits, TCutPlacement placement)
{
    return placement == TCutPlacement::BeforeInput ? startArgs(edits) : QString();
}

QString CutAfterInputArgs(const TClipEdits &edits, TCutPlacement placement)
{
    const QString start = placement == TCutPlacement::AfterInput ? startArgs(edits) : QString();
    const QString length = lengthArgs(edits);
    // The two parts are joined with one blank only when both are present, so no stray blank is
    // left.
    return start.isEmpty() || length.isEmpty() ? start + length : start + QLatin1Char(' ') + length;
}

TCutPlacement CutPlacementFor(const QString &vc)
{
    const QStringList words = SplitArguments(vc);
    // The loop stops one word short of the end because each match also reads the word after it.
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if ((words[i] == QLatin1String("-c:v") || words[i] == QLatin1String("-vcodec")
             || words[i] == QLatin1String("-codec:v"))
            && words[i + 1] == QLatin1String("copy"))
            return TCutPlacement::BeforeInput;
    }
    return TCutPlacement::AfterInput;
}

QString CutRefusal(const TClipEdits &edits, double durationMs)
{
    const TMainModuleStrings &s = AppStrings().Main;
    const double start = edits.Start.value_or(0);
    // This check comes first, so an end at or before the start is refused even while the duration
    // is unknown.
    if (edits.End && *edits.End <= start)
        return FormatMessageText(s.CutEndNotAfterStart, FormatClipTime(*edits.End), FormatClipTime(start));
    // The start is in seconds and the duration in ms. Example: a start of 60 on a 60000 ms clip is
    // refused.
    if (durationMs > 0 && start * 1000 >= durationMs)
        return FormatMessageText(s.CutStartPastEnd, FormatClipTime(start), FormatClipTime(durationMs / 1000));
    return QString();
}

double CutDurationMs(const TClipEdits &edits, double durationMs)
{
    const double start = edits.Start.value_or(0) * 1000;
    // Without an end, the clip's duration is used. With an unknown duration and no end, end stays
    // 0 and the result is 0. Example: start 2, end 10 on a 60000 ms clip gives 8000.
    double end = edits.End ? *edits.End * 1000 : durationMs;
    if (durationMs > 0)
        end = std::min(end, durationMs);
    return end > start ? end - start : 0;
}

TVideoFileInfo CutFileInfo(const TVideoFileInfo &info, const TClipEdits &edits)
{
    TVideoFileInfo cut = info;
    // Without a start or an end, the info comes back unchanged, even when the edit has a turn.
    if (!edits.Start && !edits.End)
        return cut;
    cut.Duration = CutDurationMs(edits, info.Duration);
    cut.Seconds = quint32(std::llround(cut.Duration / 1000));
    for (TVideoStreamInfo &v : cut.VideoStreams) {
        // Frame counts scale by the kept share of the duration: 1500 frames over 60000 ms, cut to
        // 8000 ms, gives 200. Without a known duration, the count is worked out from the FPS
        // instead.
        if (info.Duration > 0)
            v.Frames = quint32(std::llround(double(v.Frames) * cut.Duration / info.Duration));
        else if (v.FPS > 0 && cut.Duration > 0)
            v.Frames = quint32(std::llround(v.FPS * cut.Duration / 1000));
    }
    return cut;
}

TCutEntry ReadCutEntry(const QString &start, const QString &end, double durationMs)
{
    const TMainModuleStrings &s = AppStrings().Main;
    TClipEdits e;
    // Both fields are handled alike through a pointer to member; an empty field leaves that bound
    // unset.
    for (const auto &[text, field] : {std::pair(start, &TClipEdits::Start), std::pair(end, &TClipEdits::End)}) {
        if (text.trimmed().isEmpty())
            continue;
        e.*field = ParseClipTime(text);
        if (!(e.*field))
            return {std::nullopt, s.Trim_BadTime};
    }
    if (const QString refusal = CutRefusal(e, durationMs); !refusal.isEmpty())
        return {std::nullopt, refusal};
    const double kept = CutDurationMs(e, durationMs);
    // A kept length of 0 (unknown duration and no end) shows no text.
    return {e, kept > 0 ? FormatMessageText(s.Trim_OutputLength, FormatClipTime(kept / 1000)) : QString()};
}

qint64 CutStartPictureMs(const TClipEdits &edits)
{
    return qint64(std::llround(edits.Start.value_or(0) * 1000));
}

qint64 CutEndPictureMs(const TClipEdits &edits, double durationMs)
{
    // A tenth of a second before the clip's end: the last frame may end there.
    const double last = std::max(0.0, durationMs - 100);
    const double end = edits.End ? *edits.End * 1000 : last;
    // With a known duration, the picture is held no later than 100 ms before the clip's end. With
    // an unknown one, the typed end is used as it is, or 0 without an end.
    return qint64(std::llround(durationMs > 0 ? std::min(end, last) : end));
}

QString CutHint(const TClipEdits &edits, double durationMs)
{
    if (!edits.Start && !edits.End)
        return QString();
    // Without an end, the clip's duration stands in, turned from ms into seconds.
    const double end = edits.End ? *edits.End : durationMs / 1000;
    return FormatMessageText(AppStrings().Main.Trim_CutHint, FormatClipTime(edits.Start.value_or(0)),
                             FormatClipTime(end));
}
