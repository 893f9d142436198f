// Files encoded at once: every encoder line comes with the state of the file it belongs to.
#include "core/conversion/ConversionTestSupport.h"

#include <QDir>

using namespace convtest;

TEST(JobLines, EachLineComesWithItsOwnFilesState)
{
    UseRealTools();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files;
    for (const char *name : {"fast.3gp", "slow.3gp"}) {
        files << dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(testsupport::make3gpClip(files.last(), 1));
    }
    QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
    // TMPDIR is set before the run so work folders are made inside the test's folder; it is unset
    // once the run returns.
    qputenv("TMPDIR", dir.filePath(QStringLiteral("tmp")).toUtf8());
    // The file whose arguments contain "slow" gets the second script (frames 7 and 8) and the
    // other file gets frames 5 and 10. Each script has a sleep between its two progress lines, so
    // with two jobs the lines of both files can arrive interleaved.
    AppParams.ffmpeg = MakeScriptedFFmpeg(dir.path(),
                                          QStringLiteral("out frame=    5 fps=5.0 q=1.0 size=1kB\\r\nsleep 50\n"
                                                         "out frame=   10 fps=5.0 q=1.0 size=1kB\\r\nwrite-avi\n"),
                                          QStringLiteral("out frame=    7 fps=5.0 q=1.0 size=1kB\\r\nsleep 50\n"
                                                         "out frame=    8 fps=5.0 q=1.0 size=1kB\\r\nwrite-avi\n"));
    TConversionRun run;
    RecordingObserver obs;
    run.SetObserver(&obs);
    QMap<int, QSet<qint32>> frames;   // by file number
    int lines = 0;
    QObject::connect(&run, &TConversionRun::encoderLineRead, [&](const QString &line, const TRunState &s) {
        ++lines;
        // With two jobs, each line must come with the state of its own file and never with the
        // run's shared state.
        EXPECT_NE(&s, &run.State());   // two jobs: each file has a state of its own
        if (line.startsWith(QLatin1String("frame=")))
            frames[s.RunFileNo] << s.Progress.Frame;
    });
    TConversionOptions options = DefaultOptions();
    options.Jobs = 2;
    const TRunSummary summary = run.Run(Items(files), options);
    qunsetenv("TMPDIR");
    ASSERT_EQ(summary.Results.size(), 2);
    EXPECT_GT(lines, 0);
    // Grouping frames by RunFileNo shows that no frame was credited to the other file; sets ignore
    // both order and repeats.
    EXPECT_EQ(frames.value(1), (QSet<qint32>{5, 10}));
    EXPECT_EQ(frames.value(2), (QSet<qint32>{7, 8}));
}
