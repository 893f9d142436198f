/*
 * Builds the texts of the audio track choice for one file and picks the entry to reselect after
 * the list is rebuilt.
 */
#include "core/encoder/AudioTrackList.h"

#include "core/lang/AppStrings.h"
#include "core/media/VideoFileInfo.h"

#include <algorithm>

QStringList AudioTrackEntries(const TVideoFileInfo &info)
{
    const TMainModuleStrings &t = AppStrings().Main;
    QStringList entries{t.Auto + QLatin1Char(' ') + t.FirstAudioTrack};
    // Streams beyond MaxAudioStreams are not listed, even when the file reports more.
    const int count = std::min<int>(info.NumberOfAudioStreams, MaxAudioStreams);
    for (int i = 1; i <= count; ++i) {
        const TAudioStreamInfo &a = info.AudioStreams[size_t(i - 1)];
        // Any codec description containing "(MP3)" is shown simply as MP3.
        const QString codec = a.Codec.contains(QLatin1String("(MP3)")) ? QStringLiteral("MP3") : a.Codec;
        const QString language = a.Language.isEmpty() ? t.AudioLanguageUndefined : a.Language;
        QString text = QString::number(i) + QLatin1String(": ") + codec + QLatin1String(" - ")
                       + QString::number(a.Bitrate) + QLatin1String(" kbit/s") + QLatin1String(" - ") + t.AudioChannels
                       + QLatin1Char(' ') + QString::number(a.Channels) + QLatin1String(" - ") + t.AudioLanguage
                       + QLatin1Char(' ') + language;
        // A bitrate of 0 means unknown, so that part is cut: "1: aac - 0 kbit/s - Channels: 2 …"
        // becomes "1: aac - Channels: 2 …".
        const int unknown = text.indexOf(QLatin1String(" - 0 kbit/s"));
        if (unknown >= 0)
            text.remove(unknown, int(qstrlen(" - 0 kbit/s")));
        entries << text;
    }
    return entries;
}

int RestoredAudioTrackIndex(int remembered, int entryCount)
{
    // A negative or too-large index falls back to 0, the Auto entry; for example, remembered 3
    // with 3 entries gives 0.
    return remembered >= 0 && remembered < entryCount ? remembered : 0;
}
