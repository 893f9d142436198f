// A cut clip through the run: the output holds the cut, and progress and the length check
// measure it against the cut, not against the whole clip.
#include "core/app/AppText.h"
#include "core/conversion/ConversionTestSupport.h"
#include "core/conversion/RowStart.h"
#include "core/lang/AppStrings.h"

#include <QDir>
#include <QFileInfo>

using namespace convtest;

namespace {

TClipEdits Cut(double start, double end)
{
    TClipEdits e;
    e.Start = start;
    e.End = end;
    return e;
}

struct ProgressObserver : RecordingObserver {
    QMap<int, QList<qint32>> percents;   // by file number
    void JobProgress(int, int fileNo, const QString &, qint32 percent, const QString &) override
    {
        percents[fileNo] << percent;
    }
};

class ClipCutRunTest : public RealRunTest
{
protected:
    void SetUp() override
    {
        RealRunTest::SetUp();
        run.SetObserver(&progress);
    }
    ProgressObserver progress;
};

}   // namespace

TEST_F(ClipCutRunTest, OutputLastsTheCutWithinOneFrame)
{
    // 15 frames a second: one frame is 1/15 s.
    const double frame = 1.0 / 15;
    const struct {
        const char *name;
        TOutputFormat format;
        bool twoPass;
    } cases[] = {
        {"mp4", ofMP4, false},
        {"xvid2pass", ofAVI, true},
    };
    const QString input = Clip(QStringLiteral("phone.3gp"), 6);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TConversionOptions options = DefaultOptions();
        options.Settings.OutputFormat = c.format;
        options.Settings.Avi.Video2Pass = c.twoPass;
        options.Settings.Edits = Cut(1.5, 4.2);
        options.OutDir = dir.filePath(QString::fromLatin1(c.name));
        const TRunSummary summary = run.Run(Items({input}), options);
        ASSERT_EQ(summary.Results.size(), 1);
        EXPECT_EQ(summary.Results[0].Text, AppStrings().Main.Done) << summary.Results[0].Text.toStdString();
        const QString output = summary.Results[0].OutputFile;
        // How long it plays: its decoded pictures, the first at 0. (Xvid in AVI keeps empty
        // slots among them, so neither its header nor its last time tells the length.)
        const QStringList times =
            testsupport::probeEntries(output, QStringLiteral("frame=pts_time"), QStringLiteral("v:0")).split('\n');
        ASSERT_GT(times.size(), 1);
        EXPECT_NEAR(times.first().section(QLatin1Char('='), 1).toDouble(), 0, 1e-3);
        EXPECT_NEAR(times.size() * frame, 2.7, frame + 1e-3);
    }
}

TEST_F(ClipCutRunTest, CopiedVideoStartsAtTheKeyFrameBeforeTheCut)
{
    // A key frame every second: the copy starts at most that much before the cut.
    const QString input = dir.filePath(QStringLiteral("keyframes.mp4"));
    ASSERT_TRUE(testsupport::makeClip(input, {"-f", "lavfi", "-i", "testsrc=size=176x144:rate=15:duration=6", "-c:v",
                                              "libx264", "-g", "15", "-pix_fmt", "yuv420p"}));
    TConversionOptions options = DefaultOptions();
    options.Settings.Avi.VideoCodec = vcCopy;
    options.Settings.Edits = Cut(1.5, 4.2);
    options.OutDir = dir.filePath(QStringLiteral("copied"));
    const TRunSummary summary = run.Run(Items({input}), options);
    ASSERT_EQ(summary.Results.size(), 1);
    EXPECT_EQ(summary.Results[0].Text, AppStrings().Main.Done) << summary.Results[0].Text.toStdString();
    const qsizetype frames = testsupport::probeEntries(summary.Results[0].OutputFile, QStringLiteral("frame=pts_time"),
                                                       QStringLiteral("v:0"))
                                 .split('\n')
                                 .size();
    EXPECT_GE(frames, 40);        // the whole cut, 2.7 s at 15 frames a second
    EXPECT_LE(frames, 41 + 15);   // and at most the second before it
}

TEST_F(ClipCutRunTest, ProgressAndLengthCheckFollowTheCut)
{
    // The whole clip lasts 6 s; the cut keeps 2.5 s. The encoder says it reached 1 s, then
    // 2.5 s (the cut's end) for one file and stops at 1 s for the other.
    const QString line = QStringLiteral("err frame=   15 fps=15 q=2.0 size=1kB time=00:00:0%1 bitrate=1.0kbits/s\\r\n");
    AppParams.ffmpeg = MakeScriptedFFmpeg(
        dir.path(), line.arg(QStringLiteral("1.00")) + line.arg("2.50") + QStringLiteral("write-avi\nexit 0\n"),
        line.arg(QStringLiteral("1.00")) + QStringLiteral("write-avi\nexit 0\n"));
    const QString whole = Clip(QStringLiteral("whole.3gp"), 6);
    const QString slow = dir.filePath(QStringLiteral("slow.3gp"));
    ASSERT_TRUE(QFile::copy(whole, slow));
    TConversionOptions options = DefaultOptions();
    options.Settings.Edits = Cut(1.5, 4.0);
    options.Jobs = 2;
    const TRunSummary summary = run.Run(Items({whole, slow}), options);
    ASSERT_EQ(summary.Results.size(), 2);

    // 1 s of 2.5 s is 40 %, and the cut's end is the whole file.
    EXPECT_EQ(progress.percents.value(1).mid(0, 3), (QList<qint32>{0, 40, 100}));
    EXPECT_EQ(summary.Results[0].Text, AppStrings().Main.Done) << summary.Results[0].Text.toStdString();
    EXPECT_FALSE(summary.Results[0].Failed);

    // A cut output that stops short is still caught, against the cut's length.
    EXPECT_TRUE(summary.Results[1].Failed);
    EXPECT_EQ(summary.Results[1].Text,
              FormatMessageText(AppStrings().Main.OutputTooShort, QStringLiteral("1.0"), QStringLiteral("2.5")));
}

TEST_F(ClipCutRunTest, CutOutsideTheClipRefusesItsRowOnly)
{
    const QString input = Clip(QStringLiteral("short.3gp"), 2);
    TConversionOptions options = DefaultOptions();
    options.OutDir = dir.filePath(QStringLiteral("out"));
    QList<TRunItem> items = Items({input, input, input});
    auto own = [](double start, double end) {
        auto row = std::make_shared<TRowSettings>();
        row->Edits = Cut(start, end);
        return std::shared_ptr<const TRowSettings>(row);
    };
    items[0].Own = own(5, 8);   // starts past the end
    items[1].Own = own(1.5, 1);
    const TRunSummary summary = run.Run(items, options);
    ASSERT_EQ(summary.Results.size(), 3);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(summary.Results[i].Failed);
        EXPECT_FALSE(summary.Results[i].EncoderRan);
        EXPECT_FALSE(QFileInfo::exists(summary.Results[i].OutputFile));
    }
    EXPECT_EQ(summary.Results[0].Cause,
              QStringLiteral("The cut starts at 00:05.0, past the end of the clip (00:02.0)"));
    EXPECT_EQ(summary.Results[1].Cause, QStringLiteral("The cut ends at 00:01.0, not after its start at 00:01.5"));
    EXPECT_FALSE(summary.Results[2].Failed) << summary.Results[2].Text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(summary.Results[2].OutputFile));
}

// The batch's time left weighs a cut file by the part it keeps, from the first moment.
TEST(ClipCutTimeLeft, CutFilesWeighWhatTheyKeep)
{
    TVideoFileInfo ten, four;
    ClearVideoFileInfo(ten);
    ClearVideoFileInfo(four);
    ten.Duration = 10000;
    four.Duration = 4000;
    QList<TRunItem> items = Items({QStringLiteral("a.3gp"), QStringLiteral("b.3gp")});
    items[0].Analysis = std::make_shared<const TStoredAnalysis>(StoreAnalysis(ten, items[0].FileName, true));
    items[1].Analysis = std::make_shared<const TStoredAnalysis>(StoreAnalysis(four, items[1].FileName, true));
    auto row = std::make_shared<TRowSettings>();
    row->Edits = Cut(2, 6);
    items[0].Own = row;
    TRunPlan plan;
    plan.Inputs = QStringList{items[0].FileName, items[1].FileName};
    TBatchTimeLeft timeLeft = BatchTimeLeftFor(items, plan, DefaultOptions());
    // 4 s kept of the first, 4 s of the second: the first done is half the batch.
    timeLeft.SetFilePercent(1, 100);
    EXPECT_DOUBLE_EQ(timeLeft.Done(), 0.5);
}

// A script writes each row's cut into its commands.
TEST_F(ClipCutRunTest, ScriptCarriesTheRowsCut)
{
    const QString input = Clip(QStringLiteral("clip.3gp"), 2);
    QList<TRunItem> items = Items({input});
    auto row = std::make_shared<TRowSettings>();
    row->Edits = Cut(0.5, 1.5);
    items[0].Own = row;
    const QString sh = dir.filePath(QStringLiteral("run.sh"));
    TScriptWriter writer;
    ASSERT_TRUE(writer.Run(items, DefaultOptions(), sh).NormalEnd);
    EXPECT_TRUE(testsupport::readFile(sh).contains("'-i' 'file:" + input.toUtf8() + "' '-ss' '0.5' '-t' '1' "))
        << testsupport::readFile(sh).constData();
}
