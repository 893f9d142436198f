/*
 * Writes a row's grid cells from analysis results: the video columns from the first video stream
 * and the audio columns from the first audio stream. Text that needs translation is stored
 * untranslated and composed when the cell is shown. TurnRows first stores a new turn in the rows'
 * own settings, then refills the video columns from each row's stored analysis, so size, aspect
 * and the shown turn match the new turn.
 */
#include "core/filelist/FileRowFill.h"

#include "core/media/MediaText.h"
#include "core/media/Rotation.h"

#include <limits>

void FillVideoColumns(TFileRow &row, const TVideoStreamInfo &stored)
{
    // The size and aspect as the picture is shown, which is what the output will have.
    const int extra = row.Own ? row.Own->Edits.Rotate : 0;
    const TVideoStreamInfo v = UprightStream(stored, extra);
    row.Text[colVideoCodec] = v.Codec;
    row.Text[colVideoCodecID] = v.CodecID;
    row.Text[colVideoProfile] = v.Profile;

    // A negative bitrate is stored and shown as 0.
    const qint32 b = qMax<qint32>(v.Bitrate, 0);
    row.Num[colVideoBitrate] = b;
    const QString bText = FormatThousands(b, QLatin1Char(' '));

    row.Num[colVideoWidth] = v.Width;
    row.Num[colVideoHeight] = v.Height;
    QString res;
    // The resolution text is left empty unless both width and height are positive.
    if (v.Width > 0 && v.Height > 0)
        res = FormatThousands(v.Width, QLatin1Char(' ')) + QLatin1String(" x ")
              + FormatThousands(v.Height, QLatin1Char(' '));
    row.Text[colVideoResolution] = res;

    row.Text[colVideoDisplayAspect] = v.DARStr;
    row.Num[colVideoFPS] = v.FPS;
    row.Num[colVideoBpp] = v.BitsPerPixel;
    row.Num[colVideoStreamSize] = double(v.StreamSize);

    // Held untranslated: the cell shows it in the language in use (ScanTypeText).
    row.Text[colVideoScanType] = v.ScanType.trimmed().toLower();

    QString summary = v.Codec;
    // A zero bitrate is left out of the summary.
    if (bText != QLatin1String("0"))
        summary += QLatin1String(", ") + bText + QLatin1String(" kbit/s");
    if (!res.isEmpty())
        summary += QLatin1String(", ") + res;
    // Held without the turn, which the cell names in the language in use (VideoSummaryText).
    row.Text[colVideo] = summary;
    // The stream's own rotation combined with the row's extra turn.
    row.ShownTurn = quint16(AddTurns(v.Rotation, extra));
}

void FillAudioColumns(TFileRow &row, const TAudioStreamInfo &a)
{
    QString bText = FormatThousands(a.Bitrate, QLatin1Char(' '));
    if (bText == QLatin1String("0"))
        bText.clear();

    QString codec = a.Codec;
    // The "(Windows Media Audio)" tag is cut from the codec name and the rest trimmed.
    const qsizetype wma = codec.indexOf(QLatin1String("(Windows Media Audio)"));
    if (wma >= 0)
        codec.remove(wma, int(qstrlen("(Windows Media Audio)")));
    codec = codec.trimmed();
    row.Text[colAudioCodecID] = a.CodecID;
    const QString prof = a.Profile;
    // MPEG-1 Layer 3, or any codec name tagged "(MP3)", is shown simply as "MP3".
    if ((codec.contains(QLatin1String("MPEG Audio - Version 1")) && prof == QLatin1String("Layer 3"))
        || codec.contains(QLatin1String("(MP3)")))
        codec = QStringLiteral("MP3");
    row.Text[colAudioProfile] = prof;

    QString summary;
    // With no codec name, the codec cell keeps its earlier text.
    if (!codec.isEmpty()) {
        row.Text[colAudioCodec] = codec;
        summary = codec;
    }
    if (!bText.isEmpty()) {
        summary += QLatin1String(", ") + bText + QLatin1String(" kbit/s");
        if (!a.BitrateMode.isEmpty())
            summary += QLatin1Char(' ') + a.BitrateMode;
    }
    // A summary that starts without a codec name would begin with ", ": for example an empty codec
    // with bitrate 128 gives "128 kbit/s".
    if (summary.startsWith(QLatin1String(", ")))
        summary.remove(0, 2);
    // Held without the channels, whose label the cell adds in the language in use
    // (AudioSummaryText).
    row.Text[colAudio] = summary;

    row.Num[colAudioBitrate] = a.Bitrate;
    row.Num[colAudioChannels] = a.Channels;
    row.Num[colAudioSampling] = a.SamplingRate;
    row.Num[colAudioStreamSize] = double(a.StreamSize);
}

void TurnRows(TFileListModel &model, const QList<int> &rows, int degrees)
{
    // The turn is stored first, because FillVideoColumns reads it back from Own when the cells are
    // refilled.
    model.ChangeRowSettings(rows, [degrees](TRowSettings &row) { row.Edits.Rotate = degrees; });
    for (const int row : rows)
        model.UpdateRow(row, [](TFileRow &r) {
            // Rows with no stored analysis or no video stream keep their cells as they were.
            if (r.Analysis && r.Analysis->Compact.NumberOfVideoStreams > 0)
                FillVideoColumns(r, r.Analysis->Compact.VideoStreams.value(0));
        });
}

void FillAnalysisColumns(TFileRow &row, const TVideoFileInfo &rec)
{
    row.Num[colDuration] = rec.Duration;
    if (rec.NumberOfVideoStreams > 0)
        FillVideoColumns(row, rec.VideoStreams[0]);
    if (rec.NumberOfAudioStreams > 0)
        FillAudioColumns(row, rec.AudioStreams[0]);
}
