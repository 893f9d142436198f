/*
 * Runs FFmpeg with just an input file and turns its report into a TVideoFileInfo, then lets
 * MediaInfo add to it. ParseFFmpegReport feeds every line to headerLine, which takes the duration,
 * start and overall bitrate and keeps the "Stream #" lines. The same pass notes rotation under
 * each video stream. A second pass splits each kept stream line at commas into video, audio or
 * subtitle fields. ProbeVideoFile adds a time limit and derives a missing video stream size.
 */
#include "core/media/FFmpegProbe.h"

#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/lang/AppStrings.h"
#include "core/media/MediaText.h"
#include "core/media/Rotation.h"
#include "core/process/ChildProcess.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// Every "." and "," becomes the locale decimal separator.
QString localeDecimals(QString text)
{
    // Both are mapped so that "29.97" and "29,97" read alike whatever the locale separator is.
    const QString sep = LocaleDecimalSeparator();
    text.replace(QLatin1Char('.'), sep);
    text.replace(QLatin1Char(','), sep);
    return text;
}

// The stream number after "#<input>:" (or the older "#<input>.").
void readStreamIndex(const QString &line, quint8 &index)
{
    // "Stream #0:1(eng): Audio" gives 1; values above 255 are capped to fit quint8, and no match
    // leaves index unchanged.
    static const QRegularExpression re(QStringLiteral("#\\d+[:.](\\d+)"));
    const QRegularExpressionMatch m = re.match(line);
    if (m.hasMatch() && IsIntText(m.captured(1)))
        index = quint8(std::min(ParseIntOr(m.captured(1), 0), 255));
}

// The text after "<kind>: " of a stream line's first part.
bool codecText(QString &part, const QString &kind)
{
    const qsizetype p = part.indexOf(kind);
    if (p < 0)
        return false;
    // Skips the kind and the one character after it, so "Stream #0:0: Video: h264 (High)" leaves
    // "h264 (High)".
    part = part.mid(p + kind.size() + 1).trimmed();
    return true;
}

void takeFrameRate(const QString &part, TVideoStreamInfo &v)
{
    QString f = part;
    // Cuts at each unit present, so "25 fps" and "23.98 tbr" both leave just the number; a value
    // that fails the checks leaves FPS as it was.
    for (const QLatin1String unit : {QLatin1String("fps"), QLatin1String("tbr")}) {
        const qsizetype p = f.indexOf(unit);
        if (p >= 0)
            f = f.left(p).trimmed();
    }
    f = localeDecimals(f);
    if (IsFloatText(f) && IsKnownMeasure(ParseFloatOr(f, -1)))
        v.FPS = ParseFloatOr(f, -1);
}

// v carries the duration in seconds from call to call, and lines counts every stream line,
// including those past MaxStreamLines, which are not stored.
void headerLine(QString line, TVideoFileInfo &info, double &v, int &lines)
{
    const QLatin1String durationKey("Duration:");
    qsizetype p = line.indexOf(durationKey);
    if (p >= 0) {
        line = line.mid(p + durationKey.size());
        p = line.indexOf(QLatin1Char(','));
        if (p >= 0) {
            const QString d = line.left(p).trimmed();
            info.DurationStr = d;
            // "00:01:30.50" gives 90.5 s: Duration 90500, Seconds 90 (half-even rounding of 90.5).
            v = ParseFFmpegTime(d);
            if (!IsKnownMeasure(v))
                v = 0;
            info.Duration = v * 1000;
            info.Seconds = quint32(RoundHalfEven(v));
            line = line.mid(p + 1);

            const QLatin1String startKey("start:");
            p = line.indexOf(startKey);
            if (p >= 0) {
                line = line.mid(p + startKey.size()).trimmed();
                p = line.indexOf(QLatin1Char(','));
                if (p >= 0) {
                    const QString s = localeDecimals(line.left(p));
                    if (IsFloatText(s) && std::isfinite(ParseFloatOr(s, 0))) {
                        const double start = ParseFloatOr(s, 0);
                        info.Start = quint32(std::clamp<qint64>(RoundHalfEven(start), 0, UINT32_MAX));
                        // Seconds becomes the playing time after the start, never below 0:
                        // duration 90.5 with start 1.5 gives 89.
                        v = std::max(0.0, v - start);
                        info.Seconds = quint32(RoundHalfEven(v));
                    }
                }
            }
            const QLatin1String bitrateKey("bitrate:");
            p = line.indexOf(bitrateKey);
            if (p >= 0) {
                QString t = line.mid(p + bitrateKey.size());
                const qsizetype k = t.indexOf(QLatin1String("kb/s"));
                if (k >= 0)
                    t = t.left(k).trimmed();
                if (IsIntText(t)) {
                    // The overall rate less a typical audio share estimates the video rate.
                    qint32 b = ParseIntOr(t, 0);
                    // "bitrate: 1500 kb/s" gives 1440 for the first video stream; 100 or less
                    // stays as it is, and a negative value becomes 0.
                    if (b > 100)
                        b -= 60;
                    info.VideoStreams[0].Bitrate = std::max(b, 0);
                }
            }
        }
    }
    // Only FFmpeg's own stream lines; log messages such as
    // "[aac @ 0x..] Guessed Channel Layout for Input Stream #0.1 : mono" mention streams too.
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1String("Stream #"))) {
        ++lines;
        if (lines <= MaxStreamLines)
            info.StreamsStr[size_t(lines - 1)] = {true, trimmed};
    }
}

// Fills the last counted video stream by part position: codec, pixel format, size, then bitrate or
// frame rate. The caller must have raised NumberOfVideoStreams to between 1 and MaxVideoStreams.
void videoLine(const QString &s, TVideoFileInfo &info)
{
    TVideoStreamInfo &v = info.VideoStreams[size_t(info.NumberOfVideoStreams - 1)];
    readStreamIndex(s, v.StreamIndex);
    QStringList parts;
    SplitTrimmed(s, QLatin1Char(','), parts, true);
    for (int j = 0; j < parts.size(); ++j) {
        QString p = parts.at(j);
        switch (j) {
        case 0:
            if (codecText(p, QStringLiteral("Video:"))) {
                v.Exists = true;
                v.Codec = p;
            }
            break;
        case 1: v.PixelFormat = p; break;
        case 2: {
            // "1920x1080 [SAR 1:1 DAR 16:9]" gives width 1920 and height 1080.
            const qsizetype x = p.indexOf(QLatin1Char('x'));
            if (x >= 0) {
                const QString w = p.left(x);
                QString h = p.mid(x + 1);
                const qsizetype b = h.indexOf(QLatin1Char('['));
                if (b >= 0)
                    h = h.left(b).trimmed();
                if (IsIntText(w))
                    v.Width = quint16(ParseIntOr(w, 0));
                if (IsIntText(h))
                    v.Height = quint16(ParseIntOr(h, 0));
            }
            break;
        }
        // This part holds the bitrate, or the frame rate when the stream has no bitrate, so both
        // are checked.
        case 3: {
            const qsizetype k = p.indexOf(QLatin1String("kb/s"));
            if (k >= 0) {
                p = p.left(k).trimmed();
                if (IsIntText(p)) {
                    const qint32 old = v.Bitrate;
                    const qint32 r = ParseIntOr(p, 0);
                    // A rate of 0 keeps the earlier value, such as the header's estimate for the
                    // first stream.
                    if (r > 0)
                        v.Bitrate = r;
                    // MPEG-1 headers often carry a placeholder rate of this size.
                    if (r >= 10000 && v.Codec == QLatin1String("mpeg1video"))
                        v.Bitrate = old;
                }
            }
            if (p.contains(QLatin1String("tbr")) || p.contains(QLatin1String("fps")))
                takeFrameRate(p, v);
            break;
        }
        case 4: takeFrameRate(p, v); break;
        case 5:
            // Part 5 is read only when parts 3 and 4 gave no frame rate.
            if (v.FPS == 0)
                takeFrameRate(p, v);
            break;
        default: break;
        }
    }
    // 1440 kb/s at 1280x720 and 25 fps gives 1440000 / 23040000 = 0.0625.
    if (v.Bitrate > 0 && v.Width > 0 && v.Height > 0 && v.FPS > 0)
        v.BitsPerPixel = v.Bitrate * 1000.0 / (double(v.Width) * v.Height * v.FPS);
    // 89 s at 25 fps gives 2225 frames; with no frame rate, 0.
    v.Frames = quint32(std::clamp<qint64>(RoundHalfEven(info.Seconds * v.FPS), 0, UINT32_MAX));
}

// Unlike video, bitrate and channel words are looked for in every part, since their position
// varies; the caller must have counted the stream as for videoLine.
void audioLine(const QString &s, TVideoFileInfo &info)
{
    TAudioStreamInfo &a = info.AudioStreams[size_t(info.NumberOfAudioStreams - 1)];
    readStreamIndex(s, a.StreamIndex);
    QStringList parts;
    SplitTrimmed(s, QLatin1Char(','), parts, true);
    for (int j = 0; j < parts.size(); ++j) {
        QString p = parts.at(j);
        if (j == 0 && codecText(p, QStringLiteral("Audio:"))) {
            a.Exists = true;
            a.Codec = p;
            const qsizetype space = p.indexOf(QLatin1Char(' '));
            a.CodecFF = (space >= 0 ? p.left(space) : p).trimmed();
        }
        const qsizetype k = p.indexOf(QLatin1String("kb/s"));
        if (k >= 0) {
            p = p.left(k).trimmed();
            if (IsIntText(p))
                a.Bitrate = std::max(ParseIntOr(p, 0), 0);
        }
        if (j == 3) {
            // Sample format: "s16" gives 16 bits, "s32 (24 bit)" 32; "fltp" nothing.
            QString f = p;
            const qsizetype b = f.indexOf(QLatin1Char('('));
            if (b >= 0)
                f = f.left(b).trimmed();
            if (f.startsWith(QLatin1Char('s')))
                f.remove(0, 1);
            if (IsIntText(f))
                a.BitsPerSample = quint8(ParseIntOr(f, 0));
        }
        // Only "stereo" and "mono" are recognised and the first one found sticks; "5.1" leaves
        // Channels at 0.
        if (a.Channels == 0 && p == QLatin1String("stereo"))
            a.Channels = 2;
        if (a.Channels == 0 && p == QLatin1String("mono"))
            a.Channels = 1;
    }
}

// Subtitle streams are appended without a count or cap; a first part without "Subtitle:" adds
// nothing.
void subtitleLine(const QString &s, TVideoFileInfo &info)
{
    TSubtitleStreamInfo sub;
    readStreamIndex(s, sub.StreamIndex);
    QStringList parts;
    SplitTrimmed(s, QLatin1Char(','), parts, true);
    QString p = parts.value(0);
    if (!codecText(p, QStringLiteral("Subtitle:")))
        return;
    // "subrip (srt)" in newer FFmpeg: the short name is the first word.
    sub.Codec = p.section(QLatin1Char(' '), 0, 0);
    info.SubtitleStreams.append(sub);
}

// A turn noted in the lines under a stream line: the display matrix FFmpeg 5 and later print
// ("displaymatrix: rotation of -90.00 degrees", counter-clockwise), or the older "rotate" tag
// (clockwise). Priority 2 for the matrix, which players follow, 1 for the tag, 0 for neither.
int turnNote(const QString &trimmed, int &clockwise)
{
    static const QRegularExpression matrix(QStringLiteral("^displaymatrix: rotation of (-?[0-9.]+) degrees"));
    static const QRegularExpression tag(QStringLiteral("^rotate\\s*:\\s*(-?[0-9.]+)$"));
    if (const QRegularExpressionMatch m = matrix.match(trimmed); m.hasMatch()) {
        // The matrix's angle is negated so that both notes pass QuarterTurn a clockwise angle.
        clockwise = QuarterTurn(-m.captured(1).toDouble());
        return 2;
    }
    if (const QRegularExpressionMatch m = tag.match(trimmed); m.hasMatch()) {
        clockwise = QuarterTurn(m.captured(1).toDouble());
        return 1;
    }
    return 0;
}

}   // namespace

// "01:02:03.5" gives 3600 + 120 + 3.5 = 3723.5; "05:10" has one colon and gives hours only, 18000;
// seconds that do not parse count as 0.
double ParseFFmpegTime(const QString &text)
{
    QString t = localeDecimals(text);
    t.remove(QLatin1Char(' '));
    qsizetype p = t.indexOf(QLatin1Char(':'));
    if (p < 0)
        return 0;
    const int hours = ParseIntOr(t.left(p), 0);
    t = t.mid(p + 1);
    p = t.indexOf(QLatin1Char(':'));
    if (p < 0)
        return hours * 3600.0;
    const int minutes = ParseIntOr(t.left(p), 0);
    const QString rest = t.mid(p + 1);
    const double seconds = IsFloatText(rest) ? ParseFloatOr(rest, 0) : 0;
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

// With keepBrackets, "h264, yuv420p(tv, bt709), 1920x1080" gives three parts, without it four. A
// ")" without its "(" is ignored, and a "(" left open stops all later splitting.
void SplitTrimmed(const QString &text, QChar separator, QStringList &out, bool keepBrackets)
{
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (keepBrackets && c == QLatin1Char('('))
            ++depth;
        else if (keepBrackets && c == QLatin1Char(')') && depth > 0)
            --depth;
        else if (c == separator && depth == 0) {
            out.append(text.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    const QString rest = text.mid(start).trimmed();
    if (!rest.isEmpty())
        out.append(rest);
}

// info is not cleared first: the stream counts and SubtitleStreams grow from what they already
// hold.
void ParseFFmpegReport(const QStringList &lines, TVideoFileInfo &info)
{
    double v = 0;
    int streamLines = 0;
    // The turn of each video stream, from the lines between its stream line and the next one.
    std::array<int, MaxVideoStreams> turns{}, turnPriority{};
    int videoLines = 0, video = -1;
    for (const QString &line : lines) {
        headerLine(line, info, v, streamLines);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("Stream #"))) {
            // Each stream line sets which video stream (0, 1, ...) the lines after it belong to,
            // or -1 for any other stream, whose side data is then ignored.
            video = trimmed.contains(QLatin1String("Video:")) ? videoLines++ : -1;
        } else if (video >= 0 && video < MaxVideoStreams) {
            int clockwise = 0;
            const int priority = turnNote(trimmed, clockwise);
            // The higher priority wins whatever the order, so a display matrix beats a rotate tag;
            // between two notes of the same priority the first stays.
            if (priority > turnPriority[size_t(video)]) {
                turns[size_t(video)] = clockwise;
                turnPriority[size_t(video)] = priority;
            }
        }
    }
    for (int i = 0; i < MaxVideoStreams; ++i) {
        if (turnPriority[size_t(i)] > 0)
            info.VideoStreams[size_t(i)].Rotation = quint16(turns[size_t(i)]);
    }

    for (const TSTreamInfoStr &entry : info.StreamsStr) {
        if (!entry.StreamExists)
            continue;
        const QString &s = entry.Str1;
        if (s.contains(QLatin1String("Video:"))) {
            // The count stops at 255 to fit its type; streams past MaxVideoStreams are counted but
            // not parsed.
            if (info.NumberOfVideoStreams < 255)
                ++info.NumberOfVideoStreams;
            if (info.NumberOfVideoStreams <= MaxVideoStreams)
                videoLine(s, info);
            continue;
        }
        if (s.contains(QLatin1String("Audio:"))) {
            if (info.NumberOfAudioStreams < 255)
                ++info.NumberOfAudioStreams;
            if (info.NumberOfAudioStreams <= MaxAudioStreams)
                audioLine(s, info);
            continue;
        }
        if (s.contains(QLatin1String("Subtitle:")))
            subtitleLine(s, info);
    }
}

TVideoFileInfo &ProbeVideoFile(TVideoFileInfo &rec, const QString &fileName, const QString &ffmpeg,
                               const QString &libraryPath)
{
    TVideoFileInfo local;
    local.FileName = fileName;
    local.FileSize = MediaFileSize(fileName);
    // rec is overwritten before any check, so an early return leaves only the name and size.
    rec = local;
    if (fileName.isEmpty() || ffmpeg.isEmpty() || !QFileInfo(fileName).isFile() || !QFileInfo(ffmpeg).isFile())
        return rec;

    // The name is one argument, given absolute so that FFmpeg never reads it as an option,
    // as "-" (standard input) or as a protocol ("concat:..."). A stalled read is cut off.
    TChildProcess child;
    child.SetTimeLimit(ProbeTimeoutMs);
    // With no output named, FFmpeg only prints its report on the input and exits.
    child.Start(ffmpeg, {QStringLiteral("-i"), QFileInfo(fileName).absoluteFilePath()});
    child.WaitForFinished();
    local.ProbeTimedOut = child.TimedOut();
    ParseFFmpegReport(child.Output().Lines(), local);

    ReadMediaInfo(fileName, libraryPath, local);

    TVideoStreamInfo &video = local.VideoStreams[0];
    // With exactly one video stream of unknown size, its size is the file size less the audio
    // sizes: 100 MB with 10 MB of audio gives 90 MB, 90 %, clamped to 0..100.
    if (local.NumberOfVideoStreams == 1 && !(video.StreamSize > 0)) {
        qint64 sum = 0;
        const int audios = std::min<int>(local.NumberOfAudioStreams, MaxAudioStreams);
        for (int i = 0; i < audios; ++i)
            sum += local.AudioStreams[size_t(i)].StreamSize;
        if (sum > 0) {
            const qint64 size = local.FileSize - sum;
            video.StreamSize = size;
            video.StreamSizeStr = FormatFileSize(size);
            const qint64 percent = local.FileSize == 0 ? 0 : RoundHalfEven(double(size) * 100 / local.FileSize);
            video.StreamSizeInPercent = quint8(std::clamp<qint64>(percent, 0, 100));
        }
    }
    local.FileName = fileName;
    rec = local;
    return rec;
}

QString ProbeTimedOutText()
{
    // The limit is shown in whole seconds: 30000 ms gives "30".
    return FormatMessageText(AppStrings().Main.AnalysisTimedOut, QString::number(ProbeTimeoutMs / 1000));
}

TVideoFileInfo &ProbeVideoFile(TVideoFileInfo &rec, const QString &fileName, const QString &ffmpeg)
{
    return ProbeVideoFile(rec, fileName, ffmpeg, AppParams.MediaInfoDll);
}
