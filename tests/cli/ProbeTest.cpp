// tavrin-cli probe with the real FFmpeg and the real MediaInfo library on clips made here.
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture for the probe command, run on clips written into a per-test temporary folder. It skips
// the test when either real tool is missing. Its helpers pass the real tool paths unless a test
// supplies its own, and TearDown checks that no FFmpeg child process outlives the test.
class ProbeCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both tools are needed because the expectations mix FFmpeg fields such as pixelFormat
        // with MediaInfo fields such as format and mediaInfoFull. GTEST_SKIP in SetUp keeps the
        // test body from running.
        if (testsupport::realFFmpeg().isEmpty() || testsupport::realMediaInfoLibrary().isEmpty())
            GTEST_SKIP() << "needs FFmpeg and the MediaInfo library";
        // Every clip path goes through this folder, so the test stops here if it could not be
        // made.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // Every FFmpeg the probes started has ended.
        for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            // A /proc/PID/cmdline file holds the arguments separated by NUL bytes.
            // QByteArray::contains searches across them, so a clip path passed as one argument is
            // still found whole.
            const QByteArray cmdline = testsupport::readFile(QStringLiteral("/proc/%1/cmdline").arg(pid));
            // Streaming constData() prints only up to the first NUL, which is the program name of
            // the process that is still running.
            EXPECT_FALSE(cmdline.contains(dir.path().toUtf8())) << cmdline.constData();
        }
    }
    // Only joins the name to the temporary folder. The file need not exist, which the missing-file
    // tests rely on.
    QString path(const QString &name) const { return dir.filePath(name); }

    // Runs the probe; the records and the exit status.
    QJsonArray probe(const QStringList &files, int *status = nullptr, const QStringList &options = {})
    {
        // The caller's options come first, and a default is added only when its flag is not
        // already an element. For example, {"--mediainfo", "none"} gives "--mediainfo none
        // --ffmpeg <real> probe <files>".
        QStringList args = options;
        if (!options.contains(QStringLiteral("--ffmpeg")))
            args << QStringLiteral("--ffmpeg") << testsupport::realFFmpeg();
        if (!options.contains(QStringLiteral("--mediainfo")))
            args << QStringLiteral("--mediainfo") << testsupport::realMediaInfoLibrary();
        // Global options go before the command word and the file names go after it.
        args << QStringLiteral("probe") << files;
        const testsupport::ProcessResult r = testsupport::runProgram(testsupport::cliPath(), args);
        // A crash fails the test in every case, even when the caller asks for the exit status.
        EXPECT_FALSE(r.crashed) << r.err.constData();
        // When a status pointer is given, the exit code is handed back unchecked. Otherwise any
        // nonzero exit fails the test and shows stderr.
        if (status)
            *status = r.exitCode;
        else
            EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        // Output that does not parse, or is not an array, gives a null document whose array() is
        // empty. The callers' size checks then catch it.
        return QJsonDocument::fromJson(r.out).array();
    }
    QJsonObject probeOne(const QString &file, const QStringList &options = {})
    {
        // Exactly one record is expected. If there is none, at(0) yields an undefined value and
        // toObject gives an empty object, so the field checks fail rather than crash.
        const QJsonArray records = probe({file}, nullptr, options);
        EXPECT_EQ(records.size(), 1);
        return records.at(0).toObject();
    }

    // QTemporaryDir deletes the folder and every clip in it when the fixture is destroyed, which
    // happens after TearDown.
    QTemporaryDir dir;
};

// Returns the i-th entry of videoStreams. A missing array or index gives an empty object, whose
// fields then read as absent.
QJsonObject video(const QJsonObject &rec, int i = 0)
{
    return rec[QStringLiteral("videoStreams")].toArray().at(i).toObject();
}
QJsonObject audio(const QJsonObject &rec, int i = 0)
{
    return rec[QStringLiteral("audioStreams")].toArray().at(i).toObject();
}
// Missing or non-number fields give -1, so an absent key cannot pass a check for 0 such as
// numberOfVideoStreams == 0.
int number(const QJsonObject &o, const char *key)
{
    return o[QLatin1String(key)].toInt(-1);
}
// Missing or non-string fields give an empty string.
QString text(const QJsonObject &o, const char *key)
{
    return o[QLatin1String(key)].toString();
}

}   // namespace

TEST_F(ProbeCli, PhoneClipWithH263AndAac)
{
    const QString clip = path(QStringLiteral("phone.3gp"));
    // A 3-second clip, so the duration and frame checks below have exact targets.
    ASSERT_TRUE(testsupport::make3gpClip(clip, 3));
    const QJsonObject rec = probeOne(clip);
    EXPECT_EQ(text(rec, "fileName"), clip);
    // The size is compared as a 64-bit integer with what the file system reports.
    EXPECT_EQ(rec[QStringLiteral("fileSize")].toInteger(), QFileInfo(clip).size());
    EXPECT_EQ(number(rec, "seconds"), 3);
    EXPECT_EQ(text(rec, "format"), QStringLiteral("MPEG-4"));
    EXPECT_EQ(number(rec, "numberOfVideoStreams"), 1);
    EXPECT_EQ(number(rec, "numberOfAudioStreams"), 1);
    EXPECT_EQ(number(rec, "numberOfDataStreams"), 2);
    EXPECT_FALSE(text(rec, "mediaInfoFull").isEmpty());
    EXPECT_EQ(rec[QStringLiteral("streamsStr")].toArray().size(), 2);

    const QJsonObject v = video(rec);
    EXPECT_TRUE(v[QStringLiteral("exists")].toBool());
    EXPECT_EQ(text(v, "codec"), QStringLiteral("H.263"));
    EXPECT_EQ(number(v, "width"), 176);
    EXPECT_EQ(number(v, "height"), 144);
    EXPECT_DOUBLE_EQ(v[QStringLiteral("fps")].toDouble(), 15);
    // 3 seconds at 15 fps gives 45 frames.
    EXPECT_EQ(number(v, "frames"), 45);
    EXPECT_GT(number(v, "bitrate"), 0);
    EXPECT_TRUE(text(v, "pixelFormat").startsWith(QLatin1String("yuv420p")));
    EXPECT_GT(number(v, "streamSize"), 0);
    // Stream indexes count across all streams in the file, so the video is 0 and the audio that
    // follows is 1.
    EXPECT_EQ(number(v, "streamIndex"), 0);

    const QJsonObject a = audio(rec);
    EXPECT_TRUE(text(a, "codec").startsWith(QLatin1String("AAC")));
    // codec and codecFF spell the same codec differently: "AAC..." against "aac".
    EXPECT_EQ(text(a, "codecFF"), QStringLiteral("aac"));
    EXPECT_EQ(number(a, "channels"), 1);
    EXPECT_EQ(number(a, "samplingRate"), 8000);
    EXPECT_EQ(number(a, "streamIndex"), 1);
    // The audio duration may differ from 3000 ms by up to 100 ms.
    EXPECT_NEAR(number(a, "durationMs"), 3000, 100);
}

TEST_F(ProbeCli, AudioOnlyAndTwoAudioStreams)
{
    const QString music = path(QStringLiteral("music.m4a"));
    // An audio-only file: a 2-second sine at 22050 Hz, encoded as AAC.
    ASSERT_TRUE(testsupport::makeClip(music, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                              QStringLiteral("sine=sample_rate=22050:duration=2"),
                                              QStringLiteral("-c:a"), QStringLiteral("aac")}));
    const QString dual = path(QStringLiteral("dual.mkv"));
    ASSERT_TRUE(testsupport::makeClip(
        dual, {QStringLiteral("-f"),      QStringLiteral("lavfi"),
               QStringLiteral("-i"),      QStringLiteral("testsrc=size=160x120:rate=10:duration=2"),
               QStringLiteral("-f"),      QStringLiteral("lavfi"),
               QStringLiteral("-i"),      QStringLiteral("sine=duration=2"),
               QStringLiteral("-f"),      QStringLiteral("lavfi"),
               QStringLiteral("-i"),      QStringLiteral("sine=frequency=880:duration=2"),
               QStringLiteral("-map"),    QStringLiteral("0"),
               QStringLiteral("-map"),    QStringLiteral("1"),
               QStringLiteral("-map"),    QStringLiteral("2"),
               QStringLiteral("-c:v"),    QStringLiteral("mpeg4"),
               QStringLiteral("-c:a"),    QStringLiteral("mp2"),
               QStringLiteral("-ac:a:1"), QStringLiteral("2")}));
    // One run with two files gives the records in argument order.
    const QJsonArray records = probe({music, dual});
    ASSERT_EQ(records.size(), 2);

    const QJsonObject m = records.at(0).toObject();
    EXPECT_EQ(number(m, "numberOfVideoStreams"), 0);
    EXPECT_EQ(number(m, "numberOfAudioStreams"), 1);
    EXPECT_EQ(m[QStringLiteral("videoStreams")].toArray().size(), 0);
    EXPECT_EQ(number(audio(m), "samplingRate"), 22050);
    EXPECT_EQ(number(m, "seconds"), 2);

    const QJsonObject d = records.at(1).toObject();
    EXPECT_EQ(number(d, "numberOfVideoStreams"), 1);
    EXPECT_EQ(number(d, "numberOfAudioStreams"), 2);
    // With the video at index 0, the two audio streams take indexes 1 and 2.
    EXPECT_EQ(number(audio(d, 0), "streamIndex"), 1);
    EXPECT_EQ(number(audio(d, 1), "streamIndex"), 2);
    EXPECT_EQ(number(audio(d, 0), "channels"), 1);
    EXPECT_EQ(number(audio(d, 1), "channels"), 2);
    EXPECT_EQ(text(audio(d, 1), "codecFF"), QStringLiteral("mp2"));
}

TEST_F(ProbeCli, InterlacedMpeg2)
{
    const QString clip = path(QStringLiteral("tv.mpg"));
    // -flags +ilme+ildct encodes interlaced fields and -top 1 sets top field first, so the scan
    // type reads "Interlaced".
    ASSERT_TRUE(testsupport::makeClip(
        clip, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
               QStringLiteral("testsrc=size=720x576:rate=25:duration=1"), QStringLiteral("-c:v"),
               QStringLiteral("mpeg2video"), QStringLiteral("-b:v"), QStringLiteral("4000k"), QStringLiteral("-flags"),
               QStringLiteral("+ilme+ildct"), QStringLiteral("-top"), QStringLiteral("1")}));
    const QJsonObject v = video(probeOne(clip));
    EXPECT_TRUE(text(v, "codec").startsWith(QLatin1String("MPEG Video")));
    EXPECT_EQ(text(v, "scanType"), QStringLiteral("Interlaced"));
    EXPECT_EQ(number(v, "width"), 720);
    EXPECT_DOUBLE_EQ(v[QStringLiteral("fps")].toDouble(), 25);
    EXPECT_TRUE(text(v, "pixelFormat").startsWith(QLatin1String("yuv420p")));
    // A value cut just before a trailing comma would still pass the startsWith check above, so
    // that case is ruled out on its own.
    EXPECT_FALSE(text(v, "pixelFormat").endsWith(QLatin1String(",")));
}

TEST_F(ProbeCli, EmptyAndNonMediaFilesGiveBareRecords)
{
    const QString empty = path(QStringLiteral("empty.3gp"));
    const QString notes = path(QStringLiteral("notes.3gp"));
    ASSERT_TRUE(testsupport::writeFile(empty, QByteArray()));
    // 27 bytes repeated 50 times gives a 1350-byte text file. Its .3gp name alone must not make it
    // count as media.
    ASSERT_TRUE(testsupport::writeFile(notes, QByteArray("just some text, not a clip\n").repeated(50)));
    const QJsonArray records = probe({empty, notes});
    ASSERT_EQ(records.size(), 2);
    for (const QJsonValue &r : records) {
        const QJsonObject rec = r.toObject();
        EXPECT_EQ(number(rec, "numberOfVideoStreams"), 0);
        EXPECT_EQ(number(rec, "numberOfAudioStreams"), 0);
        EXPECT_EQ(rec[QStringLiteral("streamsStr")].toArray().size(), 0);
        // Neither file gives a duration, so both report 0.
        EXPECT_EQ(rec[QStringLiteral("duration")].toDouble(), 0);
    }
    // The empty file reports its real size of 0 rather than a missing field.
    EXPECT_EQ(records.at(0).toObject()[QStringLiteral("fileSize")].toInteger(), 0);
    EXPECT_TRUE(text(records.at(0).toObject(), "mediaInfoFull").isEmpty());   // never opened
}

TEST_F(ProbeCli, AwkwardNamesAreOneArgument)
{
    const QString source = path(QStringLiteral("source.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(source, 1));
    // Each name is joined to the temporary folder, so the CLI gets absolute paths whose last part
    // holds spaces, quotes, a leading dash, a bare dash, a colon or non-ASCII letters.
    const QStringList names = {QStringLiteral("with spaces.3gp"), QStringLiteral("it's \"quoted\".3gp"),
                               QStringLiteral("-i.3gp"),          QStringLiteral("-"),
                               QStringLiteral("concat:x.3gp"),    QStringLiteral("Видео 日本.3gp")};
    QStringList files;
    for (const QString &name : names) {
        // QFile::copy refuses to overwrite an existing file, so the names must all differ.
        ASSERT_TRUE(QFile::copy(source, path(name))) << name.toStdString();
        files << path(name);
    }
    const QJsonArray records = probe(files);
    // There is one record per name, in the same order, and each record's fileName is the full path
    // as it was given.
    ASSERT_EQ(records.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names.at(i).toStdString());
        const QJsonObject rec = records.at(i).toObject();
        EXPECT_EQ(text(rec, "fileName"), files.at(i));
        EXPECT_EQ(text(video(rec), "pixelFormat").left(7), QStringLiteral("yuv420p"));   // FFmpeg read it
        EXPECT_EQ(text(rec, "format"), QStringLiteral("MPEG-4"));                        // MediaInfo read it
    }
}

// Letters beyond ASCII are read whatever the user's locale, by MediaInfo and FFmpeg alike.
TEST_F(ProbeCli, NamesBeyondAsciiUnderEveryLocale)
{
    const QString source = path(QStringLiteral("source.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(source, 1));
    QStringList files;
    for (const QString &name : {QStringLiteral("été.3gp"), QStringLiteral("клип.3gp"), QStringLiteral("a – b.3gp")}) {
        files << path(name);
        ASSERT_TRUE(QFile::copy(source, files.last()));
    }
    const QByteArray before = qgetenv("LC_ALL");
    // The same files are probed under a UTF-8 locale and under the plain "C" locale, whose
    // character set is ASCII.
    for (const char *locale : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        // This changes the test process's own environment for the rest of the loop. The old value
        // is put back after the loop.
        qputenv("LC_ALL", locale);
        const QJsonArray records = probe(files);
        ASSERT_EQ(records.size(), files.size());
        for (int i = 0; i < files.size(); ++i) {
            const QJsonObject rec = records.at(i).toObject();
            EXPECT_EQ(text(rec, "fileName"), files.at(i));
            EXPECT_EQ(text(rec, "format"), QStringLiteral("MPEG-4")) << files.at(i).toStdString();
            EXPECT_EQ(text(video(rec), "pixelFormat").left(7), QStringLiteral("yuv420p"));
        }
        // The file-information report reads them the same way.
        const testsupport::ProcessResult info =
            testsupport::runProgram(testsupport::cliPath(), {"--ffmpeg", testsupport::realFFmpeg(), "--mediainfo",
                                                             testsupport::realMediaInfoLibrary(), "info", files.at(1)});
        EXPECT_EQ(info.exitCode, 0) << info.err.constData();
        EXPECT_TRUE(info.out.contains("MPEG-4")) << info.out.constData();
    }
    if (before.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", before);
}

TEST_F(ProbeCli, ToolOptions)
{
    const QString clip = path(QStringLiteral("phone.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(clip, 1));

    // Without MediaInfo, or with a library lacking an entry point, FFmpeg's side stands alone.
    for (const QString &library :
         {QStringLiteral("none"), testsupport::fakeMediaInfoPartialPath(), path(QStringLiteral("missing.so"))}) {
        SCOPED_TRACE(library.toStdString());
        const QJsonObject rec = probeOne(clip, {QStringLiteral("--mediainfo"), library});
        // An empty format means the MediaInfo fields are absent.
        EXPECT_EQ(text(rec, "format"), QString());
        // The codec then comes as "h263", not the "H.263" the first test gets with MediaInfo
        // present.
        EXPECT_EQ(text(video(rec), "codec").left(4), QStringLiteral("h263"));
        EXPECT_EQ(number(rec, "numberOfVideoStreams"), 1);
    }

    int status = 0;
    probe({clip}, &status, {QStringLiteral("--ffmpeg"), path(QStringLiteral("no-ffmpeg"))});
    // An unusable FFmpeg ends the probe with status 3.
    EXPECT_EQ(status, 3);

    // A missing file first gives status 1, but both records are still written. The missing file's
    // record reports size 0.
    const QJsonArray records = probe({path(QStringLiteral("missing.3gp")), clip}, &status);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0).toObject()[QStringLiteral("fileSize")].toInteger(), 0);
    EXPECT_EQ(number(records.at(1).toObject(), "numberOfVideoStreams"), 1);
}

TEST_F(ProbeCli, UnusableLibraryIsNamedOnceOnStderrAndTheProbeGoesOn)
{
    const QString clip = path(QStringLiteral("phone.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(clip, 1));
    QString cut, fifo;
    // Writes two unusable libraries into the temporary folder; a third, missing path is added
    // below.
    ASSERT_TRUE(testsupport::makeUnusableMediaInfoLibraries(dir.path(), &cut, &fifo));
    const QString missing = path(QStringLiteral("nonexistent.so"));
    for (const QString &library : {cut, fifo, missing}) {
        SCOPED_TRACE(library.toStdString());
        const QStringList args = {QStringLiteral("--ffmpeg"), testsupport::realFFmpeg(), QStringLiteral("--mediainfo"),
                                  library};
        const testsupport::ProcessResult r = testsupport::runProgram(
            testsupport::cliPath(), args + QStringList{QStringLiteral("probe"), clip, clip}, 60000);
        ASSERT_FALSE(r.crashed) << r.err.constData();
        // An unusable library does not fail the run, unlike a missing file.
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        const QJsonArray records = QJsonDocument::fromJson(r.out).array();
        ASSERT_EQ(records.size(), 2);
        // The second record is checked, after the library was first found unusable.
        EXPECT_EQ(number(records.at(1).toObject(), "numberOfVideoStreams"), 1);   // FFmpeg's part
        EXPECT_TRUE(text(records.at(1).toObject(), "mediaInfoFull").isEmpty());
        const QStringList lines = QString::fromUtf8(r.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << r.err.constData();
        // The single line names the library path followed by " cannot be used".
        EXPECT_TRUE(lines[0].contains(library + QStringLiteral(" cannot be used"))) << r.err.constData();

        if (library == missing)
            continue;   // the tools report shows a missing library as absent
        const testsupport::ProcessResult tools =
            testsupport::runProgram(testsupport::cliPath(), args + QStringList{QStringLiteral("tools")}, 60000);
        EXPECT_TRUE(tools.out.contains("Cannot be used:")) << tools.out.constData();
    }
}

// Analysed side by side, the records still come in the order of the names, each its own file's.
TEST_F(ProbeCli, ManyFilesKeepTheirOrder)
{
    const QString shortClip = path(QStringLiteral("short.3gp"));
    const QString longClip = path(QStringLiteral("long.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(shortClip, 1));
    ASSERT_TRUE(testsupport::make3gpClip(longClip, 3));
    QStringList files;
    QList<int> seconds;
    // Twelve copies are made. Indexes 0, 3, 6 and 9 are 3-second clips and the rest are 1-second
    // clips.
    for (int i = 0; i < 12; ++i) {
        const bool isLong = i % 3 == 0;
        files << path(QStringLiteral("clip %1.3gp").arg(i));
        ASSERT_TRUE(QFile::copy(isLong ? longClip : shortClip, files.last()));
        seconds << (isLong ? 3 : 1);
    }
    // Inserting at 5 shifts the later copies down one place, giving 13 names. The parallel seconds
    // list marks the missing one with 0.
    files.insert(5, path(QStringLiteral("missing.3gp")));
    seconds.insert(5, 0);

    int status = 0;
    const QJsonArray records = probe(files, &status);
    EXPECT_EQ(status, 1);   // the missing one
    ASSERT_EQ(records.size(), files.size());
    for (int i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject rec = records.at(i).toObject();
        // These records name the file under "file" and report failures under "error".
        EXPECT_EQ(text(rec, "file"), files[i]);
        if (seconds[i] == 0)
            EXPECT_FALSE(text(rec, "error").isEmpty());
        else
            EXPECT_NEAR(rec[QStringLiteral("duration")].toDouble(), seconds[i] * 1000.0, 200);
    }
}

// A phone's portrait clip: the stored size with the turn a player applies, and the size as
// shown in the information report.
TEST_F(ProbeCli, RotationOfEachVideoStream)
{
    const QString turned = path(QStringLiteral("portrait.mp4")), plain = path(QStringLiteral("landscape.mp4"));
    ASSERT_TRUE(testsupport::makeRedTopClip(turned, 90));
    ASSERT_TRUE(testsupport::makeRedTopClip(plain));
    // "top" means the turned clip shows unturned, so the check cannot run.
    const QString shown = testsupport::redSide(turned);
    if (shown == QLatin1String("top"))
        GTEST_SKIP() << "this FFmpeg writes no turn for the rotate note";
    // The side the red edge ends up on gives the turn: right gives 90, left gives 270, and any
    // other side gives 180.
    const int expected = shown == QLatin1String("right") ? 90 : shown == QLatin1String("left") ? 270 : 180;

    const QJsonArray records = probe({turned, plain});
    ASSERT_EQ(records.size(), 2);
    const QJsonObject v = video(records[0].toObject());
    EXPECT_EQ(number(v, "rotation"), expected);
    // Width and height stay the stored 320 × 240 whatever the rotation.
    EXPECT_EQ(number(v, "width"), 320);
    EXPECT_EQ(number(v, "height"), 240);
    EXPECT_EQ(number(video(records[1].toObject()), "rotation"), 0);

    const testsupport::ProcessResult info =
        testsupport::runProgram(testsupport::cliPath(), {"--ffmpeg", testsupport::realFFmpeg(), "--mediainfo",
                                                         testsupport::realMediaInfoLibrary(), "info", turned});
    EXPECT_EQ(info.exitCode, 0) << info.err.constData();
    // The information report swaps them for display. With a 90 turn it reads "240 x 320 (rotated
    // 90°)".
    EXPECT_TRUE(info.out.contains(QStringLiteral("240 x 320 (rotated %1°)").arg(expected).toUtf8()))
        << info.out.constData();
}
