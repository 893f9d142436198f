/*
 * Turns an analysis record into the display strings of the file information window.
 * GeneralInfoTexts, VideoStreamTexts and AudioStreamTexts each fill one group of labels, and
 * FileInfoTexts combines them with the two stream selectors and the data stream rows. Grouped
 * numbers use a space between thousands, and decimals use the locale's separator. The path helpers
 * split a full name into the name and directory link texts, and FileInfoFullName rebuilds a full
 * name from those two texts. No state is kept: each call works from its arguments alone.
 */
#include "core/reports/FileInfoTexts.h"

#include "core/lang/AppStrings.h"
#include "core/media/MediaText.h"
#include "core/media/Rotation.h"

namespace {

// Passed to FormatThousands as the grouping character for every grouped number in this file.
const QChar Space(QLatin1Char(' '));

// On Windows both slash kinds end a path part; elsewhere only the forward slash does, so a
// backslash there stays part of the name.
bool IsSeparator(QChar c)
{
#ifdef Q_OS_WIN
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
#else
    return c == QLatin1Char('/');
#endif
}

// Returns -1 when there is no separator. Callers add 1, so -1 becomes position 0: a bare name is
// all name part, with an empty directory part.
qsizetype LastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (IsSeparator(path.at(i)))
            return i;
    }
    return -1;
}

// "0.00"-style: fixed decimals, the locale's separator, no grouping.
QString FixedDecimals(double value, int decimals)
{
    // The 'f' format always writes a dot, so the dot is swapped for the locale's separator
    // afterwards; with 2 decimals, 25 gives "25.00", or "25,00" under a comma locale.
    QString text = QString::number(value, 'f', decimals);
    return text.replace(QLatin1Char('.'), LocaleDecimalSeparator());
}

QString CodecWithId(const QString &codec, const QString &id)
{
    // An empty ID adds nothing: "h264" with ID "avc1" gives "h264 (ID: avc1)", and without an ID
    // just "h264".
    return id.isEmpty() ? codec : codec + QStringLiteral(" (ID: ") + id + QLatin1Char(')');
}

// Items are "1" to count. A streamNo outside 1..count selects nothing (-1), and the list is only
// enabled when there are two or more streams; count 3 with streamNo 2 gives items 1, 2, 3 and
// index 1.
TStreamSelectorState Selector(int count, int streamNo)
{
    TStreamSelectorState s;
    for (int i = 1; i <= count; ++i)
        s.Items << QString::number(i);
    s.ItemIndex = streamNo >= 1 && streamNo <= count ? streamNo - 1 : -1;
    s.Enabled = count > 1;
    return s;
}

}   // namespace

TGeneralInfoTexts GeneralInfoTexts(const TVideoFileInfo &rec)
{
    TGeneralInfoTexts g;
    g.FileName = FileNamePart(rec.FileName);
    g.Directory = DirectoryPart(rec.FileName);
    // The rounded, human-readable size comes first, then the exact byte count grouped by spaces.
    g.FileSize = FormatFileSize(rec.FileSize) + QStringLiteral(" (") + FormatThousands(rec.FileSize, Space)
                 + QStringLiteral(" bytes)");
    g.Duration = rec.DurationStr;
    g.OverallBitrate = FormatThousands(rec.OverallBitrate, Space) + QStringLiteral(" kbit/s");
    g.Format =
        rec.FormatInfo.isEmpty() ? rec.Format : rec.Format + QStringLiteral(" (") + rec.FormatInfo + QLatin1Char(')');
    g.EncodedApplication = rec.EncodedApplication;
    g.NumberOfDataStreams = QString::number(rec.NumberOfDataStreams);
    g.NumberOfVideoStreams = QString::number(rec.NumberOfVideoStreams);
    g.NumberOfAudioStreams = QString::number(rec.NumberOfAudioStreams);
    // The subtitle count is the size of the stored list, unlike the other three counts, which are
    // stored numbers.
    g.NumberOfSubtitleStreams = QString::number(rec.SubtitleStreams.size());
    return g;
}

TVideoStreamTexts VideoStreamTexts(const TVideoStreamInfo &stored)
{
    // Every field below is read from UprightStream's result, not from stored itself.
    const TVideoStreamInfo v = UprightStream(stored);
    TVideoStreamTexts t;
    t.Codec = CodecWithId(v.Codec, v.CodecID);
    t.Profile = v.Profile;
    // A bitrate below 1 leaves the text empty instead of showing "0 kbit/s".
    if (v.Bitrate >= 1)
        t.Bitrate = FormatThousands(v.Bitrate, Space) + QStringLiteral(" kbit/s");
    t.Resolution = FormatThousands(v.Width, Space) + QStringLiteral(" x ") + FormatThousands(v.Height, Space);
    // A non-empty rotation note is appended in parentheses after width x height.
    if (const QString turn = RotationNote(v.Rotation); !turn.isEmpty())
        t.Resolution += QStringLiteral(" (") + turn + QLatin1Char(')');
    t.DisplayAspectRatio = v.DARStr;
    t.FPS = FixedDecimals(v.FPS, 2);
    t.ScanType = ScanTypeText(v.ScanType);
    t.PixelFormat = v.PixelFormat;
    if (v.BitsPerPixel > 0)
        t.BitsPerPixel = FixedDecimals(v.BitsPerPixel, 3);
    // The frame count carries "~ " to mark it as approximate.
    t.Frames = QStringLiteral("~ ") + FormatThousands(v.Frames, Space);
    if (v.StreamSize >= 1)
        t.StreamSize =
            v.StreamSizeStr + QStringLiteral(" (") + QString::number(v.StreamSizeInPercent) + QStringLiteral("%)");
    t.EncodedLibrary = v.EncodedLibrary;
    t.StreamIndex = QString::number(v.StreamIndex);
    return t;
}

TAudioStreamTexts AudioStreamTexts(const TAudioStreamInfo &a)
{
    TAudioStreamTexts t;
    t.Codec = CodecWithId(a.Codec, a.CodecID);
    t.Profile = a.Profile;
    // Emptiness is judged on the formatted text: when it is "0", Bitrate stays empty; otherwise
    // the bitrate mode follows after two spaces.
    const QString bitrate = FormatThousands(a.Bitrate, Space);
    if (bitrate != QLatin1String("0"))
        t.Bitrate = bitrate + QStringLiteral(" kbit/s  ") + a.BitrateMode;
    t.Channels = QString::number(a.Channels);
    const QString sampling = FormatThousands(a.SamplingRate, Space);
    if (sampling != QLatin1String("0"))
        t.SamplingRate = sampling + QStringLiteral(" Hz");
    if (a.BitsPerSample != 0)
        t.BitsPerSample = QString::number(a.BitsPerSample);
    t.Samples = QStringLiteral("~ ") + FormatThousands(a.Frames, Space);
    t.VideoDelay = QString::number(a.VideoDelay) + QStringLiteral(" ms");
    t.Language = a.Language;
    // Both an empty size text and "0" leave StreamSize empty.
    if (!a.StreamSizeStr.isEmpty() && a.StreamSizeStr != QLatin1String("0"))
        t.StreamSize =
            a.StreamSizeStr + QStringLiteral(" (") + QString::number(a.StreamSizeInPercent) + QStringLiteral("%)");
    t.EncodedLibrary = a.EncodedLibrary;
    t.StreamIndex = QString::number(a.StreamIndex);
    return t;
}

TDataStreamRow SplitStreamLine(const QString &line)
{
    const qsizetype first = line.indexOf(QLatin1Char(':'));
    // Searching from first + 1 skips the first colon. When there is no colon at all, the second
    // search is not made.
    const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(':'), first + 1);
    if (second < 0)
        return {QString(), line};
    return {line.left(second).trimmed(), line.mid(second + 1).trimmed()};
}

QList<TDataStreamRow> DataStreamRows(const TVideoFileInfo &rec)
{
    QList<TDataStreamRow> rows;
    for (const TSTreamInfoStr &s : rec.StreamsStr) {
        // Entries whose StreamExists is false are skipped; only Str1 of each entry is used.
        if (s.StreamExists)
            rows.append(SplitStreamLine(s.Str1));
    }
    return rows;
}

TFileInfoTexts FileInfoTexts(const TVideoFileInfo &rec, int audioStreamNo, int videoStreamNo)
{
    // Only negative numbers are turned into 1. A zero is kept, so it selects nothing and leaves
    // that stream's texts empty.
    if (audioStreamNo < 0)
        audioStreamNo = 1;
    if (videoStreamNo < 0)
        videoStreamNo = 1;
    TFileInfoTexts t;
    t.General = GeneralInfoTexts(rec);
    t.AudioSelector = Selector(rec.NumberOfAudioStreams, audioStreamNo);
    t.VideoSelector = Selector(rec.NumberOfVideoStreams, videoStreamNo);
    // Streams counted beyond those the record describes have no details to show.
    if (videoStreamNo >= 1 && videoStreamNo <= qMin<int>(rec.NumberOfVideoStreams, MaxVideoStreams))
        t.Video = VideoStreamTexts(rec.VideoStreams[videoStreamNo - 1]);
    // The same bounds as for video: the number must be within both the counted streams and
    // MaxAudioStreams before AudioStreams is indexed.
    if (audioStreamNo >= 1 && audioStreamNo <= qMin<int>(rec.NumberOfAudioStreams, MaxAudioStreams))
        t.Audio = AudioStreamTexts(rec.AudioStreams[audioStreamNo - 1]);
    t.DataStreams = DataStreamRows(rec);
    return t;
}

QString FileNamePart(const QString &fullName)
{
    return fullName.mid(LastSeparator(fullName) + 1);
}

QString DirectoryPart(const QString &fullName)
{
    // dir keeps its trailing separator; with no separator at all it is empty.
    const QString dir = fullName.left(LastSeparator(fullName) + 1);
    // A leading pair stays: it starts a network path.
    const qsizetype keep = dir.size() >= 2 && IsSeparator(dir.at(0)) && IsSeparator(dir.at(1)) ? 2 : 0;
    QString rest = dir.mid(keep);
    // Collapses each run of one repeated separator, removing in place without advancing i, so a
    // third copy is caught too: "a//b///" becomes "a/b/". On Windows, "/\" is two different
    // characters, and both stay.
    for (qsizetype i = 0; i + 1 < rest.size();) {
        if (IsSeparator(rest.at(i)) && rest.at(i + 1) == rest.at(i))
            rest.remove(i + 1, 1);
        else
            ++i;
    }
    return dir.left(keep) + rest;
}

QString FileInfoFullName(const QString &directoryText, const QString &fileNameText)
{
    QString dir = directoryText;
    // Drops one trailing separator, then a trailing "/."; so "C:/Videos/./" and "C:/Videos/" both
    // give "C:/Videos".
    if (!dir.isEmpty() && IsSeparator(dir.back()))
        dir.chop(1);
    if (dir.size() >= 2 && dir.back() == QLatin1Char('.') && IsSeparator(dir.at(dir.size() - 2)))
        dir.chop(2);
    // When chopping left nothing, as for "/" or "/.", the first character is kept as the root: "/"
    // with "a.mkv" gives "/a.mkv".
    if (dir.isEmpty() && !directoryText.isEmpty())
        return directoryText.left(1) + fileNameText;   // the root directory
    if (dir.isEmpty())
        return fileNameText;
    // The joining separator is always a forward slash, whatever the directory text used.
    return dir + QLatin1Char('/') + fileNameText;
}

QString InfoReportFileName(const QString &fullName)
{
    // The suffix goes after the whole name, extension included: "clip.mp4" gives
    // "clip.mp4_info.txt".
    return fullName + QStringLiteral("_info.txt");
}
