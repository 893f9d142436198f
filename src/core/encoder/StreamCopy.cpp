/*
 * Decides, per file, whether the MP4 output can take the first video stream and the chosen audio
 * track as they are. StreamCopyFor gives up unless the output is MP4 with copying allowed, then
 * asks AdditionalParamsChange which streams the user's extra arguments touch. Each remaining
 * stream must already be in the codec asked for and pass pictureKept or soundKept. Codec checks
 * compare only the first word of the codec text, so MediaInfo's and FFmpeg's names both match.
 */
#include "core/encoder/StreamCopy.h"

#include "core/encoder/FFmpegArguments.h"
#include "core/encoder/ResolutionList.h"
#include "core/lang/AppStrings.h"
#include "core/media/VideoFileInfo.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// The first word of a codec text, lower-cased: "AVC", "h264 (High) (avc1 / 0x...)".
QString codecWord(const QString &codec)
{
    // Takes the text up to the first space: "h264 (High)" gives "h264", "AVC" gives "avc", and an
    // empty text gives an empty word.
    return codec.trimmed().section(QLatin1Char(' '), 0, 0).toLower();
}

// True for the Auto word, or for a typed rate within 0.01 of fps, with a comma read as a decimal
// point ("29,97" matches 29.97); an unknown fps of 0 never matches a typed rate.
bool typedRateIs(const TAutoText &rate, double fps, const QString &autoWord)
{
    if (rate.IsAutoFor(autoWord))
        return true;
    bool ok = false;
    const double typed = rate.Text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && fps > 0 && std::abs(typed - fps) < 0.01;
}

// Resolution 0 keeps the size; 2 and above pick that entry of resolutions, resolved against the
// file; any other value uses the typed width and height.
bool sizeKept(const TEncoderSettings &s, const TVideoFileInfo &info, const QStringList &resolutions)
{
    const TAdvancedSettings &adv = s.Advanced;
    // Callers must ensure the file has a video stream; StreamCopyFor checks NumberOfVideoStreams
    // first.
    const TVideoStreamInfo &v = info.VideoStreams[0];
    if (adv.Resolution == 0)
        return true;
    TResolution r{adv.ResWidth, adv.ResHeight};
    if (adv.Resolution >= 2)
        r = GetResolutionFromText(resolutions.value(adv.Resolution), info);
    return r.Width == v.Width && r.Height == v.Height;
}

bool pictureKept(const TEncoderSettings &s, const TVideoFileInfo &info, const QStringList &resolutions)
{
    const TAdvancedSettings &adv = s.Advanced;
    const TVideoStreamInfo &v = info.VideoStreams[0];
    const bool interlaced = v.ScanType.trimmed().compare(QLatin1String("interlaced"), Qt::CaseInsensitive) == 0;
    // Any crop or rotation breaks the copy, value 1 of Interlacing always does, and value 0 does
    // on an interlaced source.
    return sizeKept(s, info, resolutions) && adv.CropTop + adv.CropBottom + adv.CropLeft + adv.CropRight == 0
           && s.Edits.Rotate == 0 && adv.Interlacing != 1 && !(adv.Interlacing == 0 && interlaced)
           && typedRateIs(s.Mp4.VideoFPS, v.FPS, AppStrings().Main.Auto);
}

bool soundKept(const TAudioSettings &a, const TAudioStreamInfo &in, const QString &autoWord)
{
    // Maps the channel choice to a count: 1 to 1, 2 to 2, 3 to 6. Choices outside 1..3, Auto among
    // them, count as kept, so choice 3 on a 6-channel input keeps it and choice 2 does not.
    static const int channels[] = {0, 1, 2, 6};
    const bool rateKept =
        a.AudioSampling.IsAutoFor(autoWord) || a.AudioSampling.Text.trimmed().toInt() == in.SamplingRate;
    const bool channelsKept = a.AudioChannels <= 0 || a.AudioChannels > 3 || channels[a.AudioChannels] == in.Channels;
    return rateKept && channelsKept && a.Volume == 100 && !a.Loudness;
}

}   // namespace

bool IsH264Stream(const TVideoStreamInfo &v)
{
    const QString w = codecWord(v.Codec);
    return w == QLatin1String("avc") || w == QLatin1String("h264");
}

bool IsHighBitDepthH264(const TVideoStreamInfo &v)
{
    // MediaInfo's profile ("High 10@L5.1") or FFmpeg's codec text ("h264 (High 4:2:2 Intra)").
    static const QRegularExpression beyond(QStringLiteral("High (10|4:2:2|4:4:4)"));
    return beyond.match(v.Profile).hasMatch() || beyond.match(v.Codec).hasMatch();
}

bool IsH265Stream(const TVideoStreamInfo &v)
{
    const QString w = codecWord(v.Codec);
    return w == QLatin1String("hevc") || w == QLatin1String("h265");
}

bool IsAacStream(const TAudioStreamInfo &a)
{
    return codecWord(a.Codec) == QLatin1String("aac") || a.CodecFF.trimmed().toLower() == QLatin1String("aac");
}

TAdditionalChanges AdditionalParamsChange(const QStringList &lines)
{
    // Options that change a stream whatever follows them, and those that name the stream
    // after a colon ("-c:v", "-filter:a"); without one they change both.
    static const QStringList video{QStringLiteral("vf"),     QStringLiteral("s"),       QStringLiteral("r"),
                                   QStringLiteral("aspect"), QStringLiteral("pix_fmt"), QStringLiteral("vcodec")};
    static const QStringList audio{QStringLiteral("af"), QStringLiteral("ar"), QStringLiteral("ac"),
                                   QStringLiteral("acodec"), QStringLiteral("vol")};
    static const QStringList both{QStringLiteral("filter_complex"), QStringLiteral("lavfi"),
                                  QStringLiteral("filter_complex_script")};
    static const QStringList perStream{QStringLiteral("c"), QStringLiteral("codec"), QStringLiteral("filter"),
                                       QStringLiteral("filter_script")};
    TAdditionalChanges changes;
    for (const QString &line : lines) {
        for (const QString &word : SplitArguments(line)) {
            // Only option words count; their values, and a lone "-", are skipped.
            if (!word.startsWith(QLatin1Char('-')) || word.size() < 2)
                continue;
            // "-c:v" gives name "c" and stream "v"; "-filter:a:0" gives "filter" and "a".
            const QString name = word.mid(1).section(QLatin1Char(':'), 0, 0);
            const QString stream = word.section(QLatin1Char(':'), 1, 1);
            if (video.contains(name)) {
                changes.Video = true;
            } else if (audio.contains(name)) {
                changes.Audio = true;
            } else if (both.contains(name)) {
                changes.Video = changes.Audio = true;
            } else if (perStream.contains(name)) {
                // "-c" with no stream marks both, "-c:s" neither.
                changes.Video |= stream.isEmpty() || stream.startsWith(QLatin1Char('v'));
                changes.Audio |= stream.isEmpty() || stream.startsWith(QLatin1Char('a'));
            }
        }
    }
    return changes;
}

TStreamCopy StreamCopyFor(const TEncoderSettings &s, const TVideoFileInfo &info, const QStringList &resolutions)
{
    TStreamCopy copy;
    // Copies nothing unless the output is MP4 with copying allowed.
    if (s.OutputFormat != ofMP4 || !s.Mp4.CopyWhenFits)
        return copy;
    const TAdditionalChanges added = AdditionalParamsChange(s.Advanced.AdditionalParams);

    if (!s.Mp4.DoNotCopyVideo && info.NumberOfVideoStreams >= 1 && !added.Video) {
        const TVideoStreamInfo &v = info.VideoStreams[0];
        const bool h265Asked = IsH265Encoder(Mp4VideoCodecEncoder(s.Mp4.VideoCodec));
        // An H.265 encoder needs an H.265 stream; any other needs H.264 no higher than High.
        const bool codecFits = h265Asked ? IsH265Stream(v) : IsH264Stream(v) && !IsHighBitDepthH264(v);
        copy.Video = codecFits && pictureKept(s, info, resolutions);
    }

    const TAudioSettings &a = s.Audio;
    // Track 0 or below means the first audio track.
    const int track = a.AudioTrack > 0 ? a.AudioTrack : 1;
    if (!a.DoNotCopyAudio && (a.AudioCodec == acAuto || a.AudioCodec == acAac) && !added.Audio
        && track <= info.NumberOfAudioStreams && track <= MaxAudioStreams) {
        const TAudioStreamInfo &in = info.AudioStreams[size_t(track - 1)];
        copy.Audio = IsAacStream(in) && soundKept(a, in, AppStrings().Main.Auto);
    }
    return copy;
}
