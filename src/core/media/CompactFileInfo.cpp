/*
 * Converts between the fixed stream arrays of TVideoFileInfo and the trimmed lists of
 * TCompactFileInfo; the shared TFileSummary part is copied by assigning through that base.
 */
#include "core/media/CompactFileInfo.h"

namespace {

template <typename T, size_t N>
QList<T> usedEntries(const std::array<T, N> &fixed)
{
    qsizetype used = qsizetype(N);
    // Only trailing default entries are dropped, so positions stay the same: slots [a, empty, b,
    // empty] give [a, empty, b].
    while (used > 0 && fixed[size_t(used - 1)] == T())
        --used;
    return QList<T>(fixed.begin(), fixed.begin() + used);
}

template <typename T, size_t N>
void putEntries(const QList<T> &entries, std::array<T, N> &fixed)
{
    // A list longer than the array is cut at N; slots past the list keep their default value.
    std::copy_n(entries.begin(), std::min(entries.size(), qsizetype(N)), fixed.begin());
}

}   // namespace

TCompactFileInfo CompactFileInfo(const TVideoFileInfo &info)
{
    TCompactFileInfo compact;
    static_cast<TFileSummary &>(compact) = info;
    compact.StreamsStr = usedEntries(info.StreamsStr);
    compact.VideoStreams = usedEntries(info.VideoStreams);
    compact.AudioStreams = usedEntries(info.AudioStreams);
    return compact;
}

TVideoFileInfo FullFileInfo(const TCompactFileInfo &compact, const QString &mediaInfoText)
{
    TVideoFileInfo info;
    static_cast<TFileSummary &>(info) = compact;
    putEntries(compact.StreamsStr, info.StreamsStr);
    putEntries(compact.VideoStreams, info.VideoStreams);
    putEntries(compact.AudioStreams, info.AudioStreams);
    info.MediaInfoFull = mediaInfoText;
    return info;
}
