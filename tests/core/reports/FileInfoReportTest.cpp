// The file information report: line for line on a crafted record, the CRC-32 limit, and
// real clips analysed with FFmpeg and the MediaInfo library.
#include "core/reports/FileInfoReport.h"

#include "core/app/AppText.h"
#include "core/media/FFmpegProbe.h"
#include "core/reports/FileCrc32.h"
#include "core/reports/FileInfoTexts.h"
#include "core/reports/SampleRecord.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Separator of 71 dashes; the expected report puts one before each section heading.
const QString S(71, QLatin1Char('-'));

// The FFmpeg probe runs its child through Qt's event machinery.
void EnsureCoreApp()
{
    // Only one QCoreApplication may exist in a process, so one is made only when none exists yet.
    // The static argc and argv outlive the object, which Qt requires, and the object is never
    // deleted, so it lasts until the process ends.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_core_reports";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

// Builds the report, checks that it succeeded and ends with CRLF, then splits on CRLF. Splitting
// "A\r\nB\r\n" gives A, B and an empty string, so the last element is dropped. Text holding bare
// \n stays inside one element.
QStringList ReportLines(const TVideoFileInfo &rec)
{
    QString report;
    QString error;
    EXPECT_TRUE(GetInfoAsText(rec, report, error)) << error.toStdString();
    EXPECT_TRUE(report.endsWith(QStringLiteral("\r\n")));
    QStringList lines = report.split(QStringLiteral("\r\n"));
    lines.removeLast();   // after the final line break
    return lines;
}

// A 1536-byte file described by the sample record.
TVideoFileInfo CraftedRecord(const QString &path)
{
    // 1536 bytes gives the size line "1 536 bytes (1.50 KB)", since 1536 / 1024 = 1.50. The real
    // content also lets the CRC line be checked against FileCrc32.
    testsupport::writeFile(path, QByteArray(1536, 'x'));
    return SampleRecord(path);
}

}   // namespace

TEST(FileInfoReport, CraftedRecordLineForLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.3gp"));
    TVideoFileInfo rec = CraftedRecord(path);
    // Bare \n line breaks are not split by ReportLines, so this whole text is expected back as the
    // single last element.
    rec.MediaInfoFull = QStringLiteral("General\nFormat : MPEG-4\n");
    // An empty profile and a zero bits-per-sample still print their labels, as "Profile: " and
    // "Bits per sample: " with nothing after them.
    rec.VideoStreams[0].Profile.clear();
    rec.AudioStreams[0].BitsPerSample = 0;
    quint32 crc = 0;
    QString error;
    // The CRC is computed here and formatted with Crc32Text, so the test holds whatever bytes the
    // file contains.
    ASSERT_TRUE(FileCrc32(path, crc, error));

    // Expected report, one entry per CRLF-ended line. A lone video section is headed without a
    // number, but audio sections are numbered. The audio section has no blank line after its
    // heading. Thousands are grouped with spaces. Each data stream line is numbered from 1 after
    // three spaces, with its two parts joined by " - ".
    const QStringList expected = {
        QLatin1String(ProductCaption) + QStringLiteral(" - Video file information report"),
        QStringLiteral("https://tavrin.example.org/"),
        QString(),
        QStringLiteral("File: ") + path,
        QString(),
        S,
        QStringLiteral("GENERAL INFO"),
        QString(),
        QStringLiteral("File size: 1 536 bytes (1.50 KB)"),
        QStringLiteral("CRC32: ") + Crc32Text(crc),
        QStringLiteral("Duration: 00:00:10.01"),
        QStringLiteral("Overall bitrate: 1 234 kbit/s"),
        QStringLiteral("Format: MPEG-4 (3GPP Media Release 4)"),
        QStringLiteral("Encoded application: Lavf60"),
        QStringLiteral("Number of all data streams: 2"),
        QStringLiteral("Number of video streams: 1"),
        QStringLiteral("Number of audio streams: 1"),
        QString(),
        S,
        QStringLiteral("VIDEO STREAM"),
        QString(),
        QStringLiteral("Video codec: H.263"),
        QStringLiteral("Profile: "),
        QStringLiteral("Bitrate: 1 098 kbit/s"),
        QStringLiteral("Resolution: 1 920 x 1 080"),
        QStringLiteral("Display aspect: 16:9"),
        QStringLiteral("Frames / second: 29.97"),
        QStringLiteral("Scan type: interlaced"),
        QStringLiteral("Pixel format: yuv420p"),
        QStringLiteral("Bits per pixel: 0.258"),
        QStringLiteral("Frames:~ 1 500"),
        QStringLiteral("Stream size: 878.91 KB (90%)"),
        QStringLiteral("Encoded library: Lavc60"),
        QStringLiteral("Stream index: 0"),
        QString(),
        S,
        QStringLiteral("AUDIO STREAM 1"),
        QStringLiteral("Audio codec: AAC"),
        QStringLiteral("Profile: LC"),
        QStringLiteral("Bitrate: 1 536 kbit/s  CBR"),
        QStringLiteral("Channels: 2"),
        QStringLiteral("Sampling rate: 44 100 Hz"),
        QStringLiteral("Bits per sample: "),
        QStringLiteral("Samples:~ 441 000"),
        QStringLiteral("Video delay: -40 ms"),
        QStringLiteral("Language: English"),
        QStringLiteral("Stream size: 97.66 KB (10%)"),
        QStringLiteral("Encoded library: Lavc60 aac"),
        QStringLiteral("Stream index: 1"),
        QString(),
        S,
        QStringLiteral("DATA STREAMS:   (FFmpeg)"),
        QStringLiteral("   1: Stream #0:0(und) - Video: h263, yuv420p, 1920x1080"),
        QStringLiteral("   2: Stream #0:1(eng) - Audio: amr_nb, 8000 Hz, mono"),
        QString(),
        S,
        QStringLiteral("MediaInfo"),
        QString(),
        QStringLiteral("General\nFormat : MPEG-4\n"),
    };
    const QStringList lines = ReportLines(rec);
    // Sizes are compared first, with the whole report in the message. ASSERT stops the test here,
    // so the loop never indexes past the shorter list.
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
}

TEST(FileInfoReport, SectionsFollowTheRecord)
{
    QTemporaryDir dir;
    TVideoFileInfo rec = CraftedRecord(dir.filePath(QStringLiteral("b.3gp")));
    // Two video streams counted, no audio, and empty stream strings. The report should then number
    // its video sections, leave out the audio and FFmpeg sections, and end with the last video
    // section.
    rec.NumberOfVideoStreams = 2;
    rec.NumberOfAudioStreams = 0;
    rec.StreamsStr[0] = {};
    rec.StreamsStr[1] = {};
    const QStringList lines = ReportLines(rec);
    EXPECT_TRUE(lines.contains(QStringLiteral("VIDEO STREAM 1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("VIDEO STREAM 2")));
    EXPECT_FALSE(lines.contains(QStringLiteral("AUDIO STREAM 1")));
    EXPECT_FALSE(lines.contains(QStringLiteral("DATA STREAMS:   (FFmpeg)")));
    EXPECT_FALSE(lines.contains(QStringLiteral("MediaInfo")));
    EXPECT_EQ(lines.last(), QStringLiteral("Stream index: 0"));
    EXPECT_EQ(lines.filter(QStringLiteral("subtitle")).size(), 0);
    // The subtitle count line appears only once SubtitleStreams has an entry. One entry gives a
    // count of 1.
    rec.SubtitleStreams = {{QStringLiteral("subrip"), 2}};
    EXPECT_TRUE(ReportLines(rec).contains(QStringLiteral("Number of subtitle streams: 1")));

    // More streams counted than described: only the described ones get a section.
    rec.NumberOfVideoStreams = 12;
    EXPECT_EQ(ReportLines(rec).filter(QStringLiteral("VIDEO STREAM")).size(), 10);
}

TEST(FileInfoReport, FilesAbove300MiBHaveNoCrcLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.mpg"));
    // Both sides of the limit: a file of exactly MaxReportCrcFileSize gets a CRC line, and one
    // byte more gets none. QStringList::filter with a QString matches a plain substring, so "$" is
    // a literal character here, not a regex anchor.
    for (const qint64 size : {MaxReportCrcFileSize, MaxReportCrcFileSize + 1}) {
        SCOPED_TRACE(size);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(f.resize(size));   // sparse: no disk space needed
        f.close();
        TVideoFileInfo rec;
        // A cleared record with only the name and size set, so the file size alone decides whether
        // a CRC line appears.
        ClearVideoFileInfo(rec);
        rec.FileName = path;
        rec.FileSize = size;
        const QStringList crcLines = ReportLines(rec).filter(QStringLiteral("CRC32: $"));
        EXPECT_EQ(crcLines.size(), size == MaxReportCrcFileSize ? 1 : 0);
    }
}

TEST(FileInfoReport, UnreadableFileGivesNoReport)
{
    QTemporaryDir dir;
    TVideoFileInfo rec;
    ClearVideoFileInfo(rec);
    rec.FileName = dir.filePath(QStringLiteral("missing.3gp"));
    // Seeded with text, but only the failure result and a non-empty error are checked, not what
    // the report holds afterwards.
    QString report = QStringLiteral("old");
    QString error;
    EXPECT_FALSE(GetInfoAsText(rec, report, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(FileInfoReport, SavedReportHasCrLfAfterEveryLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.3gp_info.txt"));
    QString error;
    // The input mixes CRLF report lines with bare \n lines from MediaInfo. Each bare \n must be
    // saved as CRLF and existing CRLFs kept single. The é must come out as the two UTF-8 bytes C3
    // A9.
    ASSERT_TRUE(SaveInfoReport(path, QStringLiteral("Title\r\n\r\nMediaInfo\r\nGeneral\nFormat : é\n"), error));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("Title\r\n\r\nMediaInfo\r\nGeneral\r\nFormat : \xC3\xA9\r\n"));
    // A target in a directory that does not exist must fail and set an error.
    EXPECT_FALSE(SaveInfoReport(dir.filePath(QStringLiteral("no/such/dir/r.txt")), QStringLiteral("x"), error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(FileInfoReport, RealClipWithOneAudioStream)
{
    // Skipped rather than failed when the real tools are not found.
    if (testsupport::realFFmpeg().isEmpty() || testsupport::realMediaInfoLibrary().isEmpty())
        GTEST_SKIP() << "FFmpeg or the MediaInfo library is not installed";
    EnsureCoreApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(path));
    TVideoFileInfo rec;
    ProbeVideoFile(rec, path, testsupport::realFFmpeg(), testsupport::realMediaInfoLibrary());

    const QStringList lines = ReportLines(rec);
    quint32 crc = 0;
    QString error;
    ASSERT_TRUE(FileCrc32(path, crc, error));
    // Fixed positions match the crafted report: 0 title, 1 link, 2 blank, 3 File, 4 blank, 5
    // separator, 6 GENERAL INFO, 7 blank, 8 size, 9 CRC32.
    EXPECT_EQ(lines[3], QStringLiteral("File: ") + path);
    EXPECT_EQ(lines[9], QStringLiteral("CRC32: ") + Crc32Text(crc));
    EXPECT_TRUE(lines.contains(QStringLiteral("VIDEO STREAM")));
    EXPECT_TRUE(lines.contains(QStringLiteral("AUDIO STREAM 1")));
    EXPECT_FALSE(lines.contains(QStringLiteral("AUDIO STREAM 2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Resolution: 176 x 144")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Frames / second: 15.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Channels: 1")));
    // Counts data stream lines: leading spaces, one digit, ": Stream #0:" and a digit. One video
    // plus one audio stream gives 2. The single \d only matches numbers 1 to 9.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^ +\\d: Stream #0:\\d"))).size(), 2);
    EXPECT_TRUE(lines.contains(QStringLiteral("MediaInfo")));

    // The second argument is the 1-based audio stream number and the third the video one. With one
    // stream of each, neither selector is enabled.
    const TFileInfoTexts t = FileInfoTexts(rec, 1, 1);
    EXPECT_FALSE(t.VideoSelector.Enabled);
    EXPECT_FALSE(t.AudioSelector.Enabled);
    EXPECT_EQ(t.General.FileName, QStringLiteral("one.3gp"));
    // Joining the shown directory and name must give back the probed path.
    EXPECT_EQ(FileInfoFullName(t.General.Directory, t.General.FileName), path);
}

TEST(FileInfoReport, RealClipWithTwoAudioStreams)
{
    if (testsupport::realFFmpeg().isEmpty() || testsupport::realMediaInfoLibrary().isEmpty())
        GTEST_SKIP() << "FFmpeg or the MediaInfo library is not installed";
    EnsureCoreApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.mp4"));
    QString log;
    ASSERT_TRUE(testsupport::makeTwoAudioClip(path, &log)) << log.toStdString();
    TVideoFileInfo rec;
    ProbeVideoFile(rec, path, testsupport::realFFmpeg(), testsupport::realMediaInfoLibrary());
    // ASSERT, because the checks below read the second audio stream.
    ASSERT_EQ(rec.NumberOfAudioStreams, 2);

    const QStringList lines = ReportLines(rec);
    EXPECT_TRUE(lines.contains(QStringLiteral("VIDEO STREAM")));
    EXPECT_TRUE(lines.contains(QStringLiteral("AUDIO STREAM 1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("AUDIO STREAM 2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Sampling rate: 16 000 Hz")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Number of audio streams: 2")));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^ +\\d: Stream #0:\\d"))).size(), 3);

    // Audio number 2 maps to selector index 1. Its StreamIndex is "2", the stream's position in
    // the file after video 0 and audio 1.
    const TFileInfoTexts second = FileInfoTexts(rec, 2, 1);
    EXPECT_TRUE(second.AudioSelector.Enabled);
    EXPECT_EQ(second.AudioSelector.ItemIndex, 1);
    EXPECT_EQ(second.Audio.SamplingRate, QStringLiteral("16 000 Hz"));
    EXPECT_EQ(second.Audio.StreamIndex, QStringLiteral("2"));
    EXPECT_EQ(second.VideoSelector.ItemIndex, 0);
    EXPECT_FALSE(second.VideoSelector.Enabled);
}
