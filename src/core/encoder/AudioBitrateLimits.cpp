/*
 * Builds a table of the lowest and highest audio bitrate for each codec at each sampling rate,
 * then answers lookups and a text report from it. buildTable crosses six rates with six codecs, so
 * the row for rate r and codec c sits at r*6+c. For each row it marks which standard bitrates fall
 * inside the range. AudioBitrateLimits keeps that table in a function-local static, so
 * GetMaxAudioBitrate and the report read the same rows.
 */
#include "core/encoder/AudioBitrateLimits.h"

#include "core/app/TextFile.h"
#include "core/encoder/ValueLists.h"

namespace {

// Rates, LimitsNames, ReportLabels and the rows and columns of Ranges must keep the same order and
// the count 6 that the loops use.
constexpr int Rates[] = {16000, 22050, 24000, 32000, 44100, 48000};
const char *const LimitsNames[] = {"libmp3lame", "mp2", "ac3", "libfdk_aac", "wmav1", "wmav2"};
const char *const ReportLabels[] = {" MP3: ", " MP2: ", " AC3: ", " AAC: ", "WMA1: ", "WMA2: "};

struct Range {
    int min, max;
};
// Rows: sampling rates; columns: MP3, MP2, AC3, AAC, WMA1, WMA2.
constexpr Range Ranges[6][6] = {
    {{8, 160}, {8, 160}, {16, 320}, {8, 96}, {24, 640}, {24, 640}},
    {{8, 160}, {8, 160}, {16, 320}, {8, 128}, {24, 640}, {24, 640}},
    {{8, 160}, {8, 160}, {16, 320}, {8, 128}, {24, 640}, {24, 640}},
    {{32, 320}, {32, 384}, {32, 640}, {8, 192}, {24, 640}, {24, 640}},
    {{32, 320}, {32, 384}, {32, 640}, {8, 256}, {24, 640}, {24, 640}},
    {{32, 320}, {32, 384}, {32, 640}, {8, 256}, {24, 640}, {24, 640}},
};

std::vector<TAudioBitrateLimits> buildTable()
{
    std::vector<TAudioBitrateLimits> table;
    const QList<int> &standard = StandardAudioBitrates();
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            TAudioBitrateLimits row;
            row.SamplingRate = Rates[r];
            row.Codec = QString::fromLatin1(LimitsNames[c]);
            row.Min = Ranges[r][c].min;
            row.Max = Ranges[r][c].max;
            // Allowed has 22 flags and standard is read at each index, so StandardAudioBitrates
            // must list at least 22 values. Example: at 16000 Hz for AAC (8..96), 96 is allowed
            // and 128 is not.
            for (int i = 0; i < int(row.Allowed.size()); ++i)
                row.Allowed[size_t(i)] = row.Min <= standard[i] && standard[i] <= row.Max;
            table.push_back(row);
        }
    }
    return table;
}

}   // namespace

const std::vector<TAudioBitrateLimits> &AudioBitrateLimits()
{
    // Built on the first call only; C++ runs the initialisation of a function-local static once,
    // even when callers run at the same time.
    static const std::vector<TAudioBitrateLimits> table = buildTable();
    return table;
}

int GetMaxAudioBitrate(const QString &encoderName, int samplingRate, int defResult)
{
    // The table's codec names are lower case, so lower-casing the query ignores letter case. The
    // rate must match exactly: 44000 finds no row and returns defResult.
    const QString name = encoderName.toLower();
    for (const TAudioBitrateLimits &row : AudioBitrateLimits()) {
        if (row.SamplingRate == samplingRate && row.Codec == name)
            return row.Max;
    }
    return defResult;
}

QString AudioBitratesReportText()
{
    const QList<int> &standard = StandardAudioBitrates();
    const auto &table = AudioBitrateLimits();
    QStringList lines;
    for (int r = 0; r < 6; ++r) {
        if (r > 0)
            lines << QString();
        lines << QStringLiteral("Sampling rate: %1").arg(Rates[r]);
        for (int c = 0; c < 6; ++c) {
            // Relies on buildTable's rate-major order to find the row for rate r and codec c.
            const TAudioBitrateLimits &row = table[size_t(r * 6 + c)];
            QString line = QString::fromLatin1(ReportLabels[c]);
            for (int i = 0; i < standard.size(); ++i) {
                const QString cell = row.Allowed[size_t(i)] ? QString::number(standard[i]) : QStringLiteral("-");
                // Each cell is right-aligned to four characters, with "-" for a bitrate outside
                // the row's range, so the columns line up across codecs.
                line += cell.rightJustified(4, QLatin1Char(' '));
            }
            lines << line;
        }
    }
    // The report ends with a newline after its last line.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool SaveAudioBitratesReport(const QString &fileName)
{
    return WriteTextFileAtomic(fileName, AudioBitratesReportText());
}
