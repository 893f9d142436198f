/*
 * Builds the plain-text file information report from a TVideoFileInfo record. It holds a header,
 * general figures with a CRC-32 for files up to MaxReportCrcFileSize, a section for each video and
 * audio stream, FFmpeg's data stream rows and MediaInfo's full text. Each section opens with a
 * blank line and a dashed separator. SaveInfoReport brings a report to the same CR LF breaks
 * before writing it atomically.
 */
#include "core/reports/FileInfoReport.h"

#include "core/app/AppText.h"
#include "core/app/TextFile.h"
#include "core/lang/AppStrings.h"
#include "core/media/MediaText.h"
#include "core/reports/FileCrc32.h"
#include "core/reports/FileInfoTexts.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// Both the built and the saved report end every line with this pair.
const QString LineBreak = QStringLiteral("\r\n");

QString SeparatorLine()
{
    return QString(71, QLatin1Char('-'));
}

QString Labelled(const QString &caption, const QString &value)
{
    return caption + QLatin1Char(' ') + value;
}

}   // namespace

bool GetInfoAsText(const TVideoFileInfo &rec, QString &report, QString &errorText)
{
    const TFileInfoModuleStrings &s = AppStrings().FileInfo;
    const QChar space(QLatin1Char(' '));
    QStringList lines;

    lines << FormatMessageText(s.Report_Info, QString::fromLatin1(ProductCaption))
          << QString::fromLatin1(ProductHomePage) << QString() << s.Report_File + QLatin1Char(' ') + rec.FileName
          << QString() << SeparatorLine() << s.Report_GeneralInfo << QString();

    const TGeneralInfoTexts g = GeneralInfoTexts(rec);
    // The size shows the exact byte count, grouped by spaces, followed by a formatted size in
    // brackets.
    lines << Labelled(s.lblFileSize, FormatThousands(rec.FileSize, space) + QStringLiteral(" bytes (")
                                         + FormatFileSize(rec.FileSize) + QLatin1Char(')'));
    // Larger files get no CRC line. A file that cannot be read ends the whole report, with
    // FileCrc32's error text.
    if (rec.FileSize <= MaxReportCrcFileSize) {
        quint32 crc = 0;
        if (!FileCrc32(rec.FileName, crc, errorText))
            return false;
        lines << QStringLiteral("CRC32: ") + Crc32Text(crc);
    }
    lines << Labelled(s.lblDuration, g.Duration) << Labelled(s.lblOverallBitrate, g.OverallBitrate)
          << Labelled(s.lblFormat, g.Format) << Labelled(s.lblEncodedApplication, g.EncodedApplication)
          << Labelled(s.lblNumberOfDataStreams, g.NumberOfDataStreams)
          << Labelled(s.lblNumberOfVideoStreams, g.NumberOfVideoStreams)
          << Labelled(s.lblNumberOfAudioStreams, g.NumberOfAudioStreams);
    // Only when there are any: the report of a file without subtitles keeps its old lines.
    if (!rec.SubtitleStreams.isEmpty())
        lines << Labelled(s.lblNumberOfSubtitleStreams, g.NumberOfSubtitleStreams);

    // There are at most MaxVideoStreams sections, even when the record counts more streams. A
    // heading is numbered only when the file has more than one video stream, so a lone stream's
    // heading has no number.
    const int videoCount = qMin<int>(rec.NumberOfVideoStreams, MaxVideoStreams);
    for (int i = 0; i < videoCount; ++i) {
        const TVideoStreamInfo &v = rec.VideoStreams[i];
        const TVideoStreamTexts t = VideoStreamTexts(v);
        QString heading = s.Report_VideoStream;
        if (rec.NumberOfVideoStreams > 1)
            heading += QLatin1Char(' ') + QString::number(i + 1);
        lines << QString() << SeparatorLine() << heading << QString() << Labelled(s.lblVideoCodec, v.Codec)
              << Labelled(s.lblVideoProfile, t.Profile) << Labelled(s.lblVideoBitrate, t.Bitrate)
              << Labelled(s.lblResolution, t.Resolution) << Labelled(s.lblDisplayAspectRatio, t.DisplayAspectRatio)
              << Labelled(s.lblFPS, t.FPS) << Labelled(s.lblScanType, t.ScanType)
              << Labelled(s.lblPixelFormat, t.PixelFormat) << Labelled(s.lblBitsPerPixel, t.BitsPerPixel)
              << s.lblVideoFrames + t.Frames << Labelled(s.lblVideoStreamSize, t.StreamSize)
              << Labelled(s.lblVideoEncodedLibrary, t.EncodedLibrary) << Labelled(s.lblVideoStreamIndex, t.StreamIndex);
    }

    // Audio sections are capped at MaxAudioStreams and, unlike video, always numbered from 1.
    const int audioCount = qMin<int>(rec.NumberOfAudioStreams, MaxAudioStreams);
    for (int i = 0; i < audioCount; ++i) {
        const TAudioStreamInfo &a = rec.AudioStreams[i];
        const TAudioStreamTexts t = AudioStreamTexts(a);
        lines << QString() << SeparatorLine() << s.Report_AudioStream + QLatin1Char(' ') + QString::number(i + 1)
              << Labelled(s.lblAudioCodec, a.Codec) << Labelled(s.lblAudioProfile, t.Profile)
              << Labelled(s.lblAudioBitrate, t.Bitrate) << Labelled(s.lblChannels, t.Channels)
              << Labelled(s.lblSamplingRate, t.SamplingRate) << Labelled(s.lblBitsPerSample, t.BitsPerSample)
              << s.lblAudioFrames + t.Samples << Labelled(s.lblVideoDelay, t.VideoDelay)
              << Labelled(s.lblAudioLanguage, t.Language) << Labelled(s.lblAudioStreamSize, t.StreamSize)
              << Labelled(s.lblAudioEncodedLibrary, t.EncodedLibrary) << Labelled(s.lblAudioStreamIndex, t.StreamIndex);
    }

    // The data stream section appears only when there are rows. Each row number is right-aligned
    // to two places; for example, row 3 starts with three spaces, then "3: ", then the stream and
    // its details.
    const QList<TDataStreamRow> rows = DataStreamRows(rec);
    if (!rows.isEmpty()) {
        lines << QString() << SeparatorLine() << s.Report_DataStreams + QStringLiteral("   (FFmpeg)");
        for (int k = 0; k < rows.size(); ++k) {
            lines << QStringLiteral("  ") + QString::number(k + 1).rightJustified(2) + QStringLiteral(": ")
                         + rows[k].Stream + QStringLiteral(" - ") + rows[k].Details;
        }
    }

    if (!rec.MediaInfoFull.isEmpty())
        lines << QString() << SeparatorLine() << QStringLiteral("MediaInfo") << QString() << rec.MediaInfoFull;

    // Breaks go between the entries and once more after the last, so the report ends with CR LF.
    report = lines.join(LineBreak) + LineBreak;
    return true;
}

bool SaveInfoReport(const QString &fileName, const QString &report, QString &errorText)
{
    // Splitting and rejoining gives every line the CR LF ending before the text is written.
    const QString text = SplitTextLines(report).join(LineBreak) + LineBreak;
    if (WriteTextFileAtomic(fileName, text))
        return true;
    errorText = FormatMessageText(AppStrings().Main.CantWrite, fileName);
    return false;
}
