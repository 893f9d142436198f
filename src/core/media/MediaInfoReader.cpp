/*
 * Turns the MediaInfo library's text answers into the analysis record. ReadMediaInfo and
 * MediaInfoText open the file through openWithLibrary, which gives back no object when the path,
 * the file or the library cannot be used. ReadMediaInfoAnswers then asks its questions through a
 * TMediaInfoGet function, so a table can answer in place of the library. It counts streams by
 * kind, then fills the general fields, each video stream and each audio stream, in that order, up
 * to the record's limits. A number is taken only when its text parses; otherwise the record keeps
 * what it held.
 */
#include "core/media/MediaInfoReader.h"

#include "core/media/MediaInfoDll.h"
#include "core/media/MediaText.h"
#include "core/media/Rotation.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

namespace {

// The library's decimal point (and a comma some builds print) becomes the locale's.
QString normaliseDecimal(QString text)
{
    // Only the first "." and then the first "," are replaced, so "23.976" in a comma locale
    // becomes "23,976".
    const QString sep = LocaleDecimalSeparator();
    qsizetype p = text.indexOf(QLatin1Char('.'));
    if (p >= 0)
        text.replace(p, 1, sep);
    p = text.indexOf(QLatin1Char(','));
    if (p >= 0)
        text.replace(p, 1, sep);
    return text;
}

// "1.23 MiB (85%)": binary suffixes shown the way the rest of the program writes them.
QString normaliseSuffix(QString text)
{
    // Each search ignores case but writes the program's spelling, and only the first match of each
    // pair is replaced: "1.23 MiB (85%)" becomes "1.23 MB (85%)".
    static const char *const pairs[][2] = {{"MiB", "MB"}, {"KiB", "KB"}, {"GiB", "GB"}};
    for (const auto &pair : pairs) {
        const qsizetype p = text.indexOf(QLatin1String(pair[0]), 0, Qt::CaseInsensitive);
        if (p >= 0)
            text.replace(p, 3, QLatin1String(pair[1]));
    }
    return text;
}

// Fills the stream's byte count and splits its text form at "(": "1.23 MB (85%)" gives "1.23 MB"
// and 85. A percent outside 0..100 is clamped, and text without "(" is kept whole with the percent
// left as it was.
template <typename Stream>
void readStreamSize(const TMediaInfoGet &get, int kind, int i, Stream &s)
{
    bool ok = false;
    const qint64 size = get(kind, i, QStringLiteral("StreamSize")).toLongLong(&ok);
    if (ok)
        s.StreamSize = size;
    const QString text = normaliseSuffix(get(kind, i, QStringLiteral("StreamSize/String")));
    const qsizetype p = text.indexOf(QLatin1Char('('));
    if (p < 0) {
        s.StreamSizeStr = text;
        return;
    }
    s.StreamSizeStr = text.left(p).trimmed();
    QString percent = text.mid(p + 1);
    const qsizetype q = percent.indexOf(QLatin1String("%)"));
    if (q >= 0)
        percent.remove(q, 2);
    if (IsIntText(percent))
        s.StreamSizeInPercent = quint8(std::clamp(ParseIntOr(percent, 0), 0, 100));
}

// A count of streams, kept in the record's 8 bits without wrapping round.
quint8 count8(qint32 c)
{
    return quint8(std::clamp(c, 0, 255));
}

void readGeneral(const TMediaInfoGet &answer, TVideoFileInfo &info)
{
    const auto get = [&](const char *p) { return answer(miGeneral, 0, QLatin1String(p)); };
    // A general stream count of zero, or one that cannot be read, means the library found nothing,
    // and every general field stays as it was.
    if (ParseIntOr(get("StreamCount"), 0) <= 0)
        return;
    info.Format = get("Format");
    info.FormatInfo = get("Format/Info");
    const QString overall = get("OverallBitRate");
    // The library reports bits per second: "1500000" becomes 1500 (kbit/s), and a negative value
    // becomes 0.
    if (IsIntText(overall))
        info.OverallBitrate = std::max(ParseIntOr(overall, 0), 0) / 1000;
    info.EncodedApplication = get("Encoded_Application");
    // The application is preferred, and the encoding library is used only when no application is
    // named.
    if (info.EncodedApplication.isEmpty())
        info.EncodedApplication = get("Encoded_Library");
}

void readVideo(const TMediaInfoGet &answer, int i, TVideoFileInfo &info)
{
    // i must be below the size of VideoStreams; the caller caps it at MaxVideoStreams.
    TVideoStreamInfo &v = info.VideoStreams[size_t(i)];
    const auto get = [&](const char *p) { return answer(miVideo, i, QLatin1String(p)); };

    const QString fmt = get("Format");
    const QString ver = get("Format_Version");
    QString id = get("CodecID/Hint");
    if (id.isEmpty())
        id = get("CodecID");
    v.CodecID = id;
    // Format "AVC" with version "2" gives "AVC - 2"; without a version the format stands alone.
    v.Codec = ver.isEmpty() ? fmt : fmt + QStringLiteral(" - ") + ver;
    v.Profile = get("Format_Profile");

    const QString bitrate = get("BitRate");
    if (IsIntText(bitrate))
        v.Bitrate = ParseIntOr(bitrate, 0) / 1000;
    // Whatever the answer, a negative bitrate is kept at 0.
    if (v.Bitrate < 0)
        v.Bitrate = 0;

    const QString width = get("Width");
    if (IsIntText(width))
        v.Width = quint16(ParseIntOr(width, 0));
    const QString height = get("Height");
    if (IsIntText(height))
        v.Height = quint16(ParseIntOr(height, 0));

    const QString dar = normaliseDecimal(get("DisplayAspectRatio"));
    if (IsFloatText(dar))
        v.DAR = ParseFloatOr(dar, 0);
    v.DARStr = normaliseDecimal(get("DisplayAspectRatio/String"));

    const QString fps = normaliseDecimal(get("FrameRate"));
    // A rate that is NaN, infinite or not above 0 leaves FPS as it was.
    if (IsFloatText(fps) && IsKnownMeasure(ParseFloatOr(fps, -1)))
        v.FPS = ParseFloatOr(fps, -1);

    const QString frames = get("FrameCount");
    if (IsIntText(frames)) {
        qint64 n = ParseIntOr(frames, 0);
        // A negative count is replaced by FPS times the record's duration in seconds, rounded half
        // to even: 25 fps over 4000 ms gives 100. Without a duration the count is 0.
        if (n < 0)
            n = info.Duration > 0 ? RoundHalfEven(v.FPS * info.Duration / 1000) : 0;
        v.Frames = quint32(std::max<qint64>(n, 0));
    }

    // Worked out from bitrate, size and rate first: 5000 kbit/s at 1920x1080 and 25 fps gives
    // 5,000,000 / 51,840,000, about 0.0965. The library's own figure, when it is usable, replaces
    // it.
    const double pixelsPerSecond = double(v.Width) * v.Height * v.FPS;
    if (v.Bitrate > 0 && v.Width > 0 && v.Height > 0 && v.FPS > 0 && pixelsPerSecond != 0)
        v.BitsPerPixel = v.Bitrate * 1000.0 / pixelsPerSecond;
    const QString bpp = normaliseDecimal(get("Bits-(Pixel*Frame)"));
    if (IsFloatText(bpp) && IsKnownMeasure(ParseFloatOr(bpp, -1)))
        v.BitsPerPixel = ParseFloatOr(bpp, -1);

    // Degrees clockwise as shown ("90.000"); none for a picture shown as stored.
    const QString rotation = normaliseDecimal(get("Rotation"));
    // Through QuarterTurn, "90.000" gives 90 and "-90" gives 270.
    if (IsFloatText(rotation))
        v.Rotation = quint16(QuarterTurn(ParseFloatOr(rotation, 0)));

    v.ScanType = get("ScanType/String");
    readStreamSize(answer, miVideo, i, v);
    // The application comes first, and the text form of the encoding library second.
    v.EncodedLibrary = get("Encoded_Application");
    if (v.EncodedLibrary.isEmpty())
        v.EncodedLibrary = get("Encoded_Library/String");
}

// "128000 / 64000" (variable rate reported as a range) averages the two; 0 when unreadable.
qint32 audioBitrate(const QString &b)
{
    // Without a slash the whole text is parsed. With one, both sides must be integers: "128000 /
    // 64000" gives 96000. The sum is taken in 64 bits, so two large values cannot overflow before
    // halving.
    const qsizetype slash = b.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return ParseIntOr(b, 0);
    const QString first = b.left(slash).trimmed();
    const QString second = b.mid(slash + 1).trimmed();
    if (!IsIntText(first) || !IsIntText(second))
        return 0;
    return qint32((qint64(ParseIntOr(first, 0)) + ParseIntOr(second, 0)) / 2);
}

void readAudio(const TMediaInfoGet &answer, int i, TVideoFileInfo &info)
{
    // i must be below the size of AudioStreams; the caller caps it at MaxAudioStreams.
    TAudioStreamInfo &a = info.AudioStreams[size_t(i)];
    const auto get = [&](const char *p) { return answer(miAudio, i, QLatin1String(p)); };
    // Assigns only when the text is an integer, cast to the field's own type; otherwise the field
    // keeps its value.
    const auto getInt = [&](const char *p, auto &field) {
        const QString t = get(p);
        if (IsIntText(t))
            field = std::remove_reference_t<decltype(field)>(ParseIntOr(t, 0));
    };

    const QString fmt = get("Format");
    const QString ver = get("Format_Version");
    QString codecInfo = get("CodecID/Hint");
    // A hint that is only a number, like an empty one, is replaced by the codec info text.
    if (IsIntText(codecInfo))
        codecInfo = get("CodecID/Info");
    if (codecInfo.isEmpty())
        codecInfo = get("CodecID/Info");
    a.CodecID = get("CodecID");
    if (codecInfo == fmt)
        codecInfo.clear();
    // An info equal to the format was dropped above. Format "F", version "2" and info "I" give "F
    // - 2 (I)".
    a.Codec = fmt;
    if (!ver.isEmpty())
        a.Codec += QStringLiteral(" - ") + ver;
    if (!codecInfo.isEmpty())
        a.Codec += QStringLiteral(" (") + codecInfo + QLatin1Char(')');

    a.DurationMs = 0;
    const QString duration = get("Duration");
    if (IsIntText(duration)) {
        const qint32 d = std::max(ParseIntOr(duration, 0), 0);
        // The first audio stream with a duration sets the record's duration and its text when none
        // above 0 is known yet; each stream still keeps its own.
        if (!(info.Duration > 0)) {
            info.Duration = d;
            info.DurationStr = FormatDurationMs(RoundHalfEven(info.Duration));
        }
        a.DurationMs = d;
    }

    a.Profile = get("Format_Profile");
    // Bits per second become kbit/s: 96000 gives 96.
    const qint32 r = audioBitrate(get("BitRate"));
    if (r > 0)
        a.Bitrate = r / 1000;
    if (a.Bitrate < 0)
        a.Bitrate = 0;
    a.BitrateMode = get("BitRate_Mode");
    // A constant-rate stream of 63 kbit/s is a 64 kbit/s stream measured short.
    if (a.BitrateMode.compare(QLatin1String("CBR"), Qt::CaseInsensitive) == 0 && a.Bitrate % 2 != 0)
        a.Bitrate += 1;

    // The original channel count is preferred; the plain count is asked for only when that leaves
    // 0.
    getInt("Channel(s)_Original", a.Channels);
    if (a.Channels == 0)
        getInt("Channel(s)", a.Channels);
    a.ChannelsStr = get("Channel(s)/String");
    getInt("SamplingRate", a.SamplingRate);
    getInt("BitDepth", a.BitsPerSample);
    getInt("SamplingCount", a.Frames);
    getInt("Video_Delay", a.VideoDelay);
    a.Language = get("Language/String");
    readStreamSize(answer, miAudio, i, a);
    a.EncodedLibrary = get("Encoded_Library");
    if (a.EncodedLibrary.isEmpty())
        a.EncodedLibrary = get("Encoded_Library/String");
}

}   // namespace

namespace {

// An object of the library at libraryPath with fileName open; none when either cannot be used.
std::unique_ptr<TMediaInfoObject> openWithLibrary(const QString &fileName, const QString &libraryPath)
{
    // A path that leads nowhere is named once, as any library that cannot be used.
    if (libraryPath.isEmpty())
        return {};
    // A file whose size reads 0 is never handed to the library.
    if (MediaFileSize(fileName) == 0)
        return {};
    // A library without every entry point is treated as no library at all.
    if (!LoadMediaInfoLibrary(libraryPath) || !MediaInfoEntryPointsComplete())
        return {};
    // An object whose Open fails is destroyed on return, and its destructor closes and deletes it.
    auto mi = std::make_unique<TMediaInfoObject>();
    if (!mi->Open(fileName))
        return {};
    return mi;
}

QString informText(TMediaInfoObject &mi)
{
    // The option is global to the library, so it is set before each report and every report is
    // made with it at 0, whatever an earlier call set.
    TMediaInfoObject::SetGlobalOption(QStringLiteral("Complete"), QStringLiteral("0"));
    return mi.Inform();
}

}   // namespace

void ReadMediaInfo(const QString &fileName, const QString &libraryPath, TVideoFileInfo &info, bool withText)
{
    // With no object the record is left untouched.
    const std::unique_ptr<TMediaInfoObject> mi = openWithLibrary(fileName, libraryPath);
    if (!mi)
        return;
    if (withText)
        info.MediaInfoFull = informText(*mi);
    // The lambda holds mi by reference and is used only during this call, while mi lives.
    ReadMediaInfoAnswers(
        [&mi](int kind, int number, const QString &parameter) { return mi->Get(kind, number, parameter); }, info);
}

QString MediaInfoText(const QString &fileName, const QString &libraryPath)
{
    const std::unique_ptr<TMediaInfoObject> mi = openWithLibrary(fileName, libraryPath);
    return mi ? informText(*mi) : QString();
}

void ReadMediaInfoAnswers(const TMediaInfoGet &get, TVideoFileInfo &info)
{
    // Every kind's count is summed, the general one included.
    int dataStreams = 0;
    for (int kind = miGeneral; kind <= miMenu; ++kind) {
        const QString c = get(kind, 0, QStringLiteral("StreamCount"));
        if (!IsIntText(c))
            continue;
        const qint32 n = ParseIntOr(c, 0);
        dataStreams += n;
        if (kind == miVideo)
            info.NumberOfVideoStreams = count8(n);
        else if (kind == miAudio)
            info.NumberOfAudioStreams = count8(n);
    }
    // The sum adds to any count the record already held and is clamped to 16 bits; the one general
    // stream is then taken off. A file with one general, one video, two audio and one text stream
    // gives 5, then 4.
    info.NumberOfDataStreams = quint16(std::clamp(info.NumberOfDataStreams + dataStreams, 0, 65535));
    if (info.NumberOfDataStreams > 0)
        info.NumberOfDataStreams -= 1;   // the container itself

    readGeneral(get, info);
    // The counts are asked for again for the loops and capped at the record's arrays; a count that
    // cannot be read gives no streams.
    const int videos = std::min(ParseIntOr(get(miVideo, 0, QStringLiteral("StreamCount")), 0), MaxVideoStreams);
    for (int i = 0; i < videos; ++i)
        readVideo(get, i, info);
    const int audios = std::min(ParseIntOr(get(miAudio, 0, QStringLiteral("StreamCount")), 0), MaxAudioStreams);
    for (int i = 0; i < audios; ++i)
        readAudio(get, i, info);
}
