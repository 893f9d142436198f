#pragma once
// The analysis record of one media file: a plain value, cleared, filled by the FFmpeg probe
// and by MediaInfo, read and thrown away. Nothing keeps it per row of the file list: a row
// keeps the compact form (CompactFileInfo.h).
#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

constexpr int MaxVideoStreams = 10;   // video streams described (more are only counted)
constexpr int MaxAudioStreams = 48;   // audio streams described (more are only counted)
constexpr int StreamLineSlots = 64;   // size of TVideoFileInfo::StreamsStr
constexpr int MaxStreamLines = 63;    // FFmpeg stream lines kept (slot 63 stays unused)

// One stream line of FFmpeg's report on the input.
struct TSTreamInfoStr {
    bool StreamExists = false;   // the entry holds a line
    QString Str1;                // the whole line, trimmed; contains "Stream #"
    bool operator==(const TSTreamInfoStr &) const = default;
};

struct TVideoStreamInfo {
    bool Exists = false;   // found in FFmpeg's report
    QString Codec;
    QString CodecID;
    QString Profile;
    QString PixelFormat;   // as FFmpeg prints it
    double DAR = 0;        // display aspect ratio (width / height)
    QString DARStr;
    QString ScanType;
    quint16 Width = 0;
    quint16 Height = 0;
    qint32 Bitrate = 0;   // kbit/s
    double FPS = 0;
    double BitsPerPixel = 0;
    quint32 Frames = 0;
    qint64 StreamSize = 0;   // bytes
    QString StreamSizeStr;
    quint8 StreamSizeInPercent = 0;   // 0..100
    QString EncodedLibrary;
    quint8 StreamIndex = 0;   // stream number as FFmpeg counts it
    // How the player turns the picture, degrees clockwise: 0, 90, 180 or 270. Width and
    // Height stay as stored; UprightStream (Rotation.h) gives them as shown.
    quint16 Rotation = 0;
    bool operator==(const TVideoStreamInfo &) const = default;
};

struct TAudioStreamInfo {
    bool Exists = false;   // found in FFmpeg's report
    QString Codec;
    QString CodecID;
    QString CodecFF;   // FFmpeg's short codec name
    QString Profile;
    qint32 SamplingRate = 0;   // Hz
    quint8 Channels = 0;
    QString ChannelsStr;
    quint8 BitsPerSample = 0;
    quint32 Frames = 0;   // samples
    qint32 Bitrate = 0;   // kbit/s
    QString BitrateMode;
    QString Language;
    qint32 VideoDelay = 0;   // ms
    qint64 StreamSize = 0;   // bytes
    QString StreamSizeStr;
    quint8 StreamSizeInPercent = 0;
    QString EncodedLibrary;
    quint8 StreamIndex = 0;
    qint32 DurationMs = 0;
    bool operator==(const TAudioStreamInfo &) const = default;
};

struct TSubtitleStreamInfo {
    QString Codec;   // FFmpeg's short codec name: "subrip", "dvd_subtitle", ...
    quint8 StreamIndex = 0;
    bool operator==(const TSubtitleStreamInfo &) const = default;
};

// What an analysis says of the file as a whole: everything but the stream records and the
// library's text report, so that a record kept per row of the file list can share it.
struct TFileSummary {
    QString FileName;      // full path (not limited to 511 characters)
    qint64 FileSize = 0;   // bytes
    quint32 Seconds = 0;   // playing time after the start offset, rounded
    double Duration = 0;   // ms
    QString DurationStr;
    quint32 Start = 0;   // start offset in seconds, rounded
    QString Format;
    QString FormatInfo;
    qint32 OverallBitrate = 0;                    // kbit/s
    quint8 NumberOfAudioStreams = 0;              // may exceed the entries kept
    quint8 NumberOfVideoStreams = 0;              // may exceed the entries kept
    quint16 NumberOfDataStreams = 0;              // streams of every kind, the container not counted
    QList<TSubtitleStreamInfo> SubtitleStreams;   // in FFmpeg's order
    QString EncodedApplication;
    bool ProbeTimedOut = false;   // FFmpeg's report was cut off by the probe's time limit
    bool operator==(const TFileSummary &) const = default;
};

struct TVideoFileInfo : TFileSummary {
    std::array<TSTreamInfoStr, StreamLineSlots> StreamsStr;
    std::array<TVideoStreamInfo, MaxVideoStreams> VideoStreams;
    std::array<TAudioStreamInfo, MaxAudioStreams> AudioStreams;
    QString MediaInfoFull;   // the library's whole text report
    bool operator==(const TVideoFileInfo &) const = default;
};

// Sets every field, line entry and stream entry to zero, false or the empty text.
void ClearVideoFileInfo(TVideoFileInfo &info);

// Adds what the MediaInfo library at libraryPath knows about fileName to info. Fields for
// which the library delivers nothing usable keep their values; a missing library, an empty
// file or one the library cannot open leave the record untouched. withText: the library's
// whole text report goes into MediaInfoFull too (it costs time, and only the file
// information window shows it).
void ReadMediaInfo(const QString &fileName, const QString &libraryPath, TVideoFileInfo &info, bool withText = true);
// The library's whole text report on fileName, as ReadMediaInfo puts it into MediaInfoFull.
QString MediaInfoText(const QString &fileName, const QString &libraryPath);

// The size of a file in bytes; 0 when it cannot be read.
qint64 MediaFileSize(const QString &fileName);
