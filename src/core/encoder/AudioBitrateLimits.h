#pragma once
// Lowest and highest audio bitrate each codec accepts at each standard sampling rate,
// and the report that shows which standard bitrates are allowed.
#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

struct TAudioBitrateLimits {
    int SamplingRate = 0;
    QString Codec;    // limits name: "libmp3lame", "mp2", "ac3", "libfdk_aac", "wmav1", "wmav2"
    qint32 Min = 0;   // kbit/s
    qint32 Max = 0;
    std::array<bool, 22> Allowed{};   // one flag per standard bitrate: Min <= bitrate <= Max
};

// The 36 rows: by sampling rate (16000 .. 48000), within a rate by codec (MP3, MP2, AC3,
// AAC, WMA1, WMA2).
const std::vector<TAudioBitrateLimits> &AudioBitrateLimits();

// The highest bitrate of the row for that codec name (any letter case) and sampling rate;
// defResult when there is no such row.
int GetMaxAudioBitrate(const QString &encoderName, int samplingRate, int defResult);

// The report's text: one block per sampling rate, blocks separated by one empty line.
QString AudioBitratesReportText();
// Writes the report (best effort); false when it could not be written.
bool SaveAudioBitratesReport(const QString &fileName);
