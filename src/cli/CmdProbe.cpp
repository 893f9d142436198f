// tavrin-cli probe FILE...: the full analysis of each file as JSON.
#include "cli/CliCommand.h"
#include "cli/CliFiles.h"
#include "cli/CliSetup.h"
#include "core/app/AppParams.h"
#include "core/filelist/AnalysisWorkers.h"
#include "core/media/FFmpegProbe.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

// Maps each field of the video stream to a JSON key of the same name. BitrateKbps and
// StreamSizeBytes repeat Bitrate and StreamSize under names that carry their units. The qint64
// cast on Frames selects QJsonValue's 64-bit integer constructor.
QJsonObject videoJson(const TVideoStreamInfo &v)
{
    return QJsonObject{
        {QStringLiteral("Exists"), v.Exists},
        {QStringLiteral("Codec"), v.Codec},
        {QStringLiteral("CodecID"), v.CodecID},
        {QStringLiteral("Profile"), v.Profile},
        {QStringLiteral("PixelFormat"), v.PixelFormat},
        {QStringLiteral("DAR"), v.DAR},
        {QStringLiteral("DARStr"), v.DARStr},
        {QStringLiteral("ScanType"), v.ScanType},
        {QStringLiteral("Width"), v.Width},
        {QStringLiteral("Height"), v.Height},
        {QStringLiteral("Bitrate"), v.Bitrate},
        {QStringLiteral("FPS"), v.FPS},
        {QStringLiteral("BitsPerPixel"), v.BitsPerPixel},
        {QStringLiteral("Frames"), qint64(v.Frames)},
        {QStringLiteral("StreamSize"), v.StreamSize},
        {QStringLiteral("StreamSizeStr"), v.StreamSizeStr},
        {QStringLiteral("StreamSizeInPercent"), v.StreamSizeInPercent},
        {QStringLiteral("EncodedLibrary"), v.EncodedLibrary},
        {QStringLiteral("StreamIndex"), v.StreamIndex},
        {QStringLiteral("Rotation"), v.Rotation},
        {QStringLiteral("BitrateKbps"), v.Bitrate},
        {QStringLiteral("StreamSizeBytes"), v.StreamSize},
    };
}

// Built the same way as videoJson, one key per field. BitrateKbps, SamplingRateHz, StreamSizeBytes
// and VideoDelayMs repeat four of the fields under names with their units.
QJsonObject audioJson(const TAudioStreamInfo &a)
{
    return QJsonObject{
        {QStringLiteral("Exists"), a.Exists},
        {QStringLiteral("Codec"), a.Codec},
        {QStringLiteral("CodecID"), a.CodecID},
        {QStringLiteral("CodecFF"), a.CodecFF},
        {QStringLiteral("Profile"), a.Profile},
        {QStringLiteral("SamplingRate"), a.SamplingRate},
        {QStringLiteral("Channels"), a.Channels},
        {QStringLiteral("ChannelsStr"), a.ChannelsStr},
        {QStringLiteral("BitsPerSample"), a.BitsPerSample},
        {QStringLiteral("Frames"), qint64(a.Frames)},
        {QStringLiteral("Bitrate"), a.Bitrate},
        {QStringLiteral("BitrateMode"), a.BitrateMode},
        {QStringLiteral("Language"), a.Language},
        {QStringLiteral("VideoDelay"), a.VideoDelay},
        {QStringLiteral("StreamSize"), a.StreamSize},
        {QStringLiteral("StreamSizeStr"), a.StreamSizeStr},
        {QStringLiteral("StreamSizeInPercent"), a.StreamSizeInPercent},
        {QStringLiteral("EncodedLibrary"), a.EncodedLibrary},
        {QStringLiteral("StreamIndex"), a.StreamIndex},
        {QStringLiteral("DurationMs"), a.DurationMs},
        {QStringLiteral("BitrateKbps"), a.Bitrate},
        {QStringLiteral("SamplingRateHz"), a.SamplingRate},
        {QStringLiteral("StreamSizeBytes"), a.StreamSize},
        {QStringLiteral("VideoDelayMs"), a.VideoDelay},
    };
}

// The entries a source filled: as many as the count says (up to the kept ones), and any
// FFmpeg found beyond a smaller count from MediaInfo.
template <typename Entries>
int filledEntries(const Entries &entries, int count)
{
    // Starts at the count, capped at the array's size, then extends over the following entries
    // while Exists is set. Example: count 2 with entries[2] existing and entries[3] not gives 3. A
    // count of 10 over 8 kept entries gives 8, and the loop does not run.
    int n = std::min<int>(count, int(entries.size()));
    while (n < int(entries.size()) && entries[size_t(n)].Exists)
        ++n;
    return n;
}

// Assembles one file's record. StreamsStr contributes only the Str1 line of entries whose
// StreamExists is set. The stream arrays take only the entries filledEntries counts, and that
// count is re-evaluated on each loop test.
QJsonObject recordJson(const TVideoFileInfo &info)
{
    QJsonArray lines;
    for (const TSTreamInfoStr &s : info.StreamsStr) {
        if (s.StreamExists)
            lines.append(s.Str1);
    }
    QJsonArray video;
    for (int i = 0; i < filledEntries(info.VideoStreams, info.NumberOfVideoStreams); ++i)
        video.append(videoJson(info.VideoStreams[size_t(i)]));
    QJsonArray audio;
    for (int i = 0; i < filledEntries(info.AudioStreams, info.NumberOfAudioStreams); ++i)
        audio.append(audioJson(info.AudioStreams[size_t(i)]));
    // DurationMs adds 0.5 before the integer cast, which rounds a non-negative Duration to the
    // nearest whole number: 1234.6 gives 1235. NumberOfStreams repeats NumberOfDataStreams.
    return QJsonObject{
        {QStringLiteral("FileName"), info.FileName},
        {QStringLiteral("FileSize"), info.FileSize},
        {QStringLiteral("Seconds"), qint64(info.Seconds)},
        {QStringLiteral("Duration"), info.Duration},
        {QStringLiteral("DurationStr"), info.DurationStr},
        {QStringLiteral("Start"), qint64(info.Start)},
        {QStringLiteral("Format"), info.Format},
        {QStringLiteral("FormatInfo"), info.FormatInfo},
        {QStringLiteral("OverallBitrate"), info.OverallBitrate},
        {QStringLiteral("StreamsStr"), lines},
        {QStringLiteral("VideoStreams"), video},
        {QStringLiteral("AudioStreams"), audio},
        {QStringLiteral("NumberOfAudioStreams"), info.NumberOfAudioStreams},
        {QStringLiteral("NumberOfVideoStreams"), info.NumberOfVideoStreams},
        {QStringLiteral("NumberOfDataStreams"), info.NumberOfDataStreams},
        {QStringLiteral("EncodedApplication"), info.EncodedApplication},
        {QStringLiteral("MediaInfoFull"), info.MediaInfoFull},
        // The names with their units; the ones above without stay for one release.
        {QStringLiteral("SizeBytes"), info.FileSize},
        {QStringLiteral("DurationMs"), qint64(info.Duration + 0.5)},
        {QStringLiteral("StartSeconds"), qint64(info.Start)},
        {QStringLiteral("BitrateKbps"), info.OverallBitrate},
        {QStringLiteral("NumberOfStreams"), info.NumberOfDataStreams},
    };
}

// One vocabulary with convert --json: camelCase names, whatever the record's fields are called.
QJsonValue camelCase(const QJsonValue &value)
{
    // Arrays are rebuilt element by element through the same function. Values other than objects
    // and arrays come back unchanged, so only object keys are ever rewritten, at every depth.
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(camelCase(item));
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object;
    const QJsonObject from = value.toObject();
    for (auto it = from.begin(); it != from.end(); ++it) {
        // "FileSize" -> "fileSize", "FPS" -> "fps", "FPSMode" -> "fpsMode".
        QString key = it.key();
        // Counts the leading capitals. If the whole key is capitals, all of them are lowered.
        // Otherwise all but the last are lowered, keeping at least the first, so that last capital
        // starts the next word: "DARStr" has 4 and becomes "darStr". A key starting in lower case
        // has 0, and min(1, 0) leaves it as it is.
        qsizetype upper = 0;
        while (upper < key.size() && key[upper].isUpper())
            ++upper;
        const qsizetype lower = upper == key.size() ? upper : std::max<qsizetype>(1, upper - 1);
        for (qsizetype i = 0; i < std::min(lower, upper); ++i)
            key[i] = key[i].toLower();
        object.insert(key, camelCase(it.value()));
    }
    return object;
}

int runProbe(const CliGlobalOptions &options, const QCommandLineParser &parser)
{
    CliSetup setup;
    // A nonzero status from setup ends the command before any file is probed, and that status is
    // returned as it is.
    if (const int status = cliSetup(options, QStringLiteral("probe"), CliNeedsFFmpeg, setup))
        return status;

    int status = CliOk;
    QJsonArray records;
    const QStringList files = parser.positionalArguments();
    // Every core at work; the records still come in the order of the names.
    const QList<TVideoFileInfo> analyses = AnalyseInOrder<TVideoFileInfo>(
        files, AppParams.MediaInfoDll, [ffmpeg = AppParams.ffmpeg, lib = AppParams.MediaInfoDll](const QString &file) {
            // An unreadable file leaves the default record. The main loop then runs the same check
            // again to decide whether the file gets an error entry instead.
            TVideoFileInfo info;
            const QString full = QFileInfo(file).absoluteFilePath();
            if (inputFileProblem(full).isEmpty())
                ProbeVideoFile(info, full, ffmpeg, lib);
            return info;
        });
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &file = files[i];
        const QString full = QFileInfo(file).absoluteFilePath();
        // A file that cannot be read has no analysis: its record says why instead.
        if (const QString problem = inputFileProblem(full); !problem.isEmpty()) {
            reportFileProblem(file, problem);
            status = CliFileFailed;
            // The error entry holds only "file" and "error". It still takes its place in the
            // array, so entries stay in the order of the names given.
            records.append(QJsonObject{{QStringLiteral("file"), full}, {QStringLiteral("error"), problem}});
            continue;
        }
        const TVideoFileInfo &info = analyses[i];
        // "file" is added after the camelCase pass, under a key that is already lower case.
        QJsonObject record = camelCase(recordJson(info)).toObject();
        record.insert(QStringLiteral("file"), full);
        // A timed-out probe keeps whatever fields were filled, gets an "error" key, and marks the
        // run as failed.
        if (info.ProbeTimedOut) {
            reportFileProblem(file, ProbeTimedOutText());
            record.insert(QStringLiteral("error"), ProbeTimedOutText());
            status = CliFileFailed;
        }
        records.append(record);
    }
    // The whole array is printed once, after every file is handled. The output stays a single JSON
    // document even when some files failed.
    cliOut(QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Indented)));
    return status;
}

const CliCommandRegistrar registrar({
    QStringLiteral("probe"),
    QStringLiteral("FILE..."),
    QStringLiteral("the full analysis of each file as JSON (camelCase names with their units, as\n"
                   "convert --json; \"error\" for a file that cannot be read)"),
    {},
    1,
    -1,
    runProbe,
});

}   // namespace
