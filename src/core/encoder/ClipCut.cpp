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
    return e.Start && *e.Start > 0 ? QStringLiteral("-ss ") + CutTimeArgument(*e.Start) : QString();
}

QString lengthArgs(const TClipEdits &e)
{
    return e.End ? QStringLiteral("-t ") + CutTimeArgument(*e.End - e.Start.value_or(0)) : QString();
}

}   // namespace

QString CutTimeArgument(double seconds)
{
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
    return start.isEmpty() || length.isEmpty() ? start + length : start + QLatin1Char(' ') + length;
}

TCutPlacement CutPlacementFor(const QString &vc)
{
    const QStringList words = SplitArguments(vc);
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
    if (edits.End && *edits.End <= start)
        return FormatMessageText(s.CutEndNotAfterStart, FormatClipTime(*edits.End), FormatClipTime(start));
    if (durationMs > 0 && start * 1000 >= durationMs)
        return FormatMessageText(s.CutStartPastEnd, FormatClipTime(start), FormatClipTime(durationMs / 1000));
    return QString();
}

double CutDurationMs(const TClipEdits &edits, double durationMs)
{
    const double start = edits.Start.value_or(0) * 1000;
    double end = edits.End ? *edits.End * 1000 : durationMs;
    if (durationMs > 0)
        end = std::min(end, durationMs);
    return end > start ? end - start : 0;
}

TVideoFileInfo CutFileInfo(const TVideoFileInfo &info, const TClipEdits &edits)
{
    TVideoFileInfo cut = info;
    if (!edits.Start && !edits.End)
        return cut;
    cut.Duration = CutDurationMs(edits, info.Duration);
    cut.Seconds = quint32(std::llround(cut.Duration / 1000));
    for (TVideoStreamInfo &v : cut.VideoStreams) {
        if (info.Duration > 0)
            v.Frames = quint32(std::llround(double(v.Frames) * cut.Duration / info.Duration));
        else if (v.FPS > 0 && cut.Duration > 0)
            v.Frames = quint32(std::llround(v.FPS * cut.Duration / 1000));
    }
    return cut;
}
