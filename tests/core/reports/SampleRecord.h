/*
 * Builds one analysis record for report and window tests. The record is cleared first. Then the
 * file-level fields, one video stream in slot 0, one audio stream in slot 1 and two raw stream
 * lines are set on top of the cleared state.
 */
#pragma once
// An analysis record with every field the window and the report show set to something.
#include "core/media/VideoFileInfo.h"

inline TVideoFileInfo SampleRecord(const QString &fileName = QStringLiteral("/clips/a.3gp"))
{
    TVideoFileInfo rec;
    // Clearing first means every field not set below starts from the cleared values and not from
    // leftovers.
    ClearVideoFileInfo(rec);
    rec.FileName = fileName;
    rec.FileSize = 1536;
    rec.DurationStr = QStringLiteral("00:00:10.01");
    rec.OverallBitrate = 1234;
    rec.Format = QStringLiteral("MPEG-4");
    rec.FormatInfo = QStringLiteral("3GPP Media Release 4");
    rec.EncodedApplication = QStringLiteral("Lavf60");
    rec.NumberOfDataStreams = 2;
    rec.NumberOfVideoStreams = 1;
    rec.NumberOfAudioStreams = 1;
    TVideoStreamInfo &v = rec.VideoStreams[0];
    v.Codec = QStringLiteral("H.263");
    v.CodecID = QStringLiteral("s263");
    v.Profile = QStringLiteral("BaseLine@1.0");
    v.Bitrate = 1098;
    v.Width = 1920;
    v.Height = 1080;
    v.DARStr = QStringLiteral("16:9");
    v.FPS = 29.97;
    v.ScanType = QStringLiteral(" Interlaced ");
    v.PixelFormat = QStringLiteral("yuv420p");
    v.BitsPerPixel = 0.25781;
    v.Frames = 1500;
    v.StreamSize = 900000;
    // The text agrees with StreamSize in KiB: 900000 / 1024 = 878.906, shown as 878.91 KB.
    v.StreamSizeStr = QStringLiteral("878.91 KB");
    v.StreamSizeInPercent = 90;
    v.EncodedLibrary = QStringLiteral("Lavc60");
    v.StreamIndex = 0;
    TAudioStreamInfo &a = rec.AudioStreams[0];
    a.Codec = QStringLiteral("AAC");
    a.CodecID = QStringLiteral("mp4a-40-2");
    a.Profile = QStringLiteral("LC");
    a.Bitrate = 1536;
    a.BitrateMode = QStringLiteral("CBR");
    a.Channels = 2;
    a.SamplingRate = 44100;
    a.BitsPerSample = 16;
    a.Frames = 441000;
    a.VideoDelay = -40;
    a.Language = QStringLiteral("English");
    // 97.66 KB is 100000 / 1024 = 97.656 rounded. With the video's 90 percent, the two percentages
    // add up to 100.
    a.StreamSizeStr = QStringLiteral("97.66 KB");
    a.StreamSizeInPercent = 10;
    a.EncodedLibrary = QStringLiteral("Lavc60 aac");
    a.StreamIndex = 1;
    // The raw lines do not have to agree with the parsed stream fields: the audio line names
    // amr_nb while the stream above says AAC.
    rec.StreamsStr[0] = {true, QStringLiteral("Stream #0:0(und): Video: h263, yuv420p, 1920x1080")};
    rec.StreamsStr[1] = {true, QStringLiteral("Stream #0:1(eng): Audio: amr_nb, 8000 Hz, mono")};
    return rec;
}
