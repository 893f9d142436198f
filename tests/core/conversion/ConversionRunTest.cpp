// Real conversions of small generated clips with the real FFmpeg.
#include "core/conversion/ConversionTestSupport.h"
#include "core/conversion/WorkDirCleanup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

using namespace convtest;

namespace {

// Returns the MD5 digest of the whole file's bytes. Tests compare it before and after a run to
// prove an input was left byte for byte unchanged, not just that it still exists.
QByteArray Hash(const QString &file)
{
    return QCryptographicHash::hash(testsupport::readFile(file), QCryptographicHash::Md5);
}

// An empty subclass, so these tests get their own suite name. They use the RealRunTest fixture's
// dir, run, obs, messages and power members as they stand.
class ConversionRunTest : public RealRunTest
{};

}   // namespace

TEST_F(ConversionRunTest, OutputExistsPolicies)
{
    // Each case holds the policy, whether a.avi exists before the run, the status the row must end
    // with, and the output file name expected in dir.
    struct Case {
        int policy;
        bool existing;
        const char *status;
        const char *output;
    };
    // With no a.avi present, Rename simply writes a.avi and says "Done". Only a real clash makes
    // Rename pick a.avi's next free name, here a_001.avi, and say "OK - Renamed".
    const Case cases[] = {
        {oeRename, false, "Done", "a.avi"},
        {oeRename, true, "OK - Renamed", "a_001.avi"},
        {oeOverwrite, true, "OK - Overwritten", "a.avi"},
        {oeSkip, true, "Skipped", "a.avi"},
    };
    const QString input = Clip(QStringLiteral("a.3gp"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // Both possible outputs are removed so that every case starts from the same directory,
        // whatever the previous case left behind.
        QFile::remove(dir.filePath(QStringLiteral("a.avi")));
        QFile::remove(dir.filePath(QStringLiteral("a_001.avi")));
        // The "old" placeholder is three bytes. A real encoded output is over 1000 bytes, so size
        // alone tells whether the encoder wrote the file.
        if (c.existing)
            ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("a.avi")), "old"));
        // The observer is reset so that last(0), statuses and lastColor describe only this case's
        // run.
        obs = RecordingObserver();
        TConversionOptions options = DefaultOptions();
        options.OutputExists = c.policy;
        const TRunSummary summary = run.Run(Items({input}), options);
        ASSERT_EQ(summary.Results.size(), 1);
        EXPECT_EQ(obs.last(0), QString::fromUtf8(c.status));
        const QString output = dir.filePath(QString::fromUtf8(c.output));
        EXPECT_EQ(summary.Results[0].OutputFile, output);
        // Under Skip the row is still taken up ("Converting") before it is skipped. The existing
        // file must keep its "old" content.
        if (c.policy == oeSkip) {
            EXPECT_EQ(testsupport::readFile(output), QByteArray("old"));
            EXPECT_EQ(obs.statuses[0], (QStringList{QStringLiteral("Waiting"), QStringLiteral("Converting"),
                                                    QStringLiteral("Skipped")}));
        } else {
            // The 1000-byte threshold separates a real encoded AVI from the three-byte
            // placeholder.
            EXPECT_GT(QFileInfo(output).size(), 1000);
            EXPECT_EQ(obs.lastColor[0], TStatusColor::OK);
        }
        // Under Rename a clash must leave the original a.avi untouched, while the new output goes
        // to a_001.avi.
        if (c.existing && c.policy == oeRename)
            EXPECT_EQ(testsupport::readFile(dir.filePath(QStringLiteral("a.avi"))), QByteArray("old"));
        EXPECT_EQ(summary.ErrorCount, 0);
        EXPECT_TRUE(summary.NormalEnd);
    }
}

// The input is already an AVI in dir, so its default output path (clip.avi beside itself) is the
// input's own path.
TEST_F(ConversionRunTest, AviInputConvertedBesideItselfIsNeverOverwritten)
{
    const QString input = dir.filePath(QStringLiteral("clip.avi"));
    ASSERT_TRUE(testsupport::makeClip(input, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                              QStringLiteral("testsrc=size=176x144:rate=15:duration=1"),
                                              QStringLiteral("-c:v"), QStringLiteral("mpeg4")}));
    const QByteArray before = Hash(input);
    // Both Overwrite and Rename must end in "OK - Renamed". When the target is the input itself,
    // Overwrite is not honoured and a new name is used instead.
    for (int policy : {oeOverwrite, oeRename}) {
        TConversionOptions options = DefaultOptions();
        options.OutputExists = policy;
        const TRunSummary summary = run.Run(Items({input}), options);
        EXPECT_EQ(obs.last(0), QStringLiteral("OK - Renamed"));
        EXPECT_EQ(Hash(input), before);
        // value(0) returns an empty result if there is none, so a missing row makes this remove do
        // nothing instead of crashing. Removing the renamed output lets the next policy meet the
        // same clash.
        QFile::remove(summary.Results.value(0).OutputFile);
    }
    // The same file reached through a link is still the input.
    QFile::link(dir.path(), dir.filePath(QStringLiteral("again")));
    TConversionOptions options = DefaultOptions();
    options.OutputExists = oeOverwrite;
    options.OutDir = dir.filePath(QStringLiteral("again"));
    run.Run(Items({input}), options);
    EXPECT_EQ(obs.last(0), QStringLiteral("OK - Renamed"));
    EXPECT_EQ(Hash(input), before);
}

TEST_F(ConversionRunTest, TwoPassRunsInAWorkDirectoryThatIsGoneAfterwards)
{
    // Two-pass encoding is checked once per codec, since each codec may drive its passes
    // differently.
    for (int codec : {vcXvid, vcH264}) {
        SCOPED_TRACE(codec);
        obs = RecordingObserver();
        // The codec number is put into the file name, so each iteration has its own input and
        // output and cannot clash with the other.
        const QString input = Clip(QStringLiteral("two%1.3gp").arg(codec));
        TConversionOptions options = DefaultOptions(codec);
        options.Settings.Avi.Video2Pass = true;
        const TRunSummary summary = run.Run(Items({input}), options);
        EXPECT_EQ(obs.last(0), QStringLiteral("Done"));
        EXPECT_EQ(summary.ErrorCount, 0);
        // workDirSeen shows that a work directory was reported during the two-pass run. The next
        // check shows it was removed afterwards.
        EXPECT_TRUE(obs.workDirSeen);
        // The tmp folder under dir must be empty after the run, so no pass log or work folder is
        // left behind.
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
        EXPECT_GT(QFileInfo(summary.Results.value(0).OutputFile).size(), 1000);
    }
}

TEST_F(ConversionRunTest, OnePassCreatesNoWorkDirectoryAndOutputsGoToTheChosenDirectory)
{
    const QString a = Clip(QStringLiteral("a.3gp"));
    const QString b = Clip(QStringLiteral("b.3gp"));
    TConversionOptions options = DefaultOptions();
    // out/deeper does not exist beforehand. The run must create the whole chain of folders before
    // writing outputs there.
    options.OutDir = dir.filePath(QStringLiteral("out/deeper"));
    const TRunSummary summary = run.Run(Items({a, b}), options);
    EXPECT_FALSE(obs.workDirSeen);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("out/deeper/a.avi"))).size() > 1000);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("out/deeper/b.avi"))).size() > 1000);
    // The progress window is started once for the whole batch of two files, not once per file.
    EXPECT_EQ(obs.progressStarts, 1);
    EXPECT_EQ(summary.Results.size(), 2);
}

TEST_F(ConversionRunTest, BadInputsFailTheirRowAndTheRunGoesOn)
{
    const QString good = Clip(QStringLiteral("good.3gp"));
    const QString corrupt = dir.filePath(QStringLiteral("corrupt.3gp"));
    // 4096 bytes of one repeated value carry no container structure, so analysis or decoding must
    // fail.
    ASSERT_TRUE(testsupport::writeFile(corrupt, QByteArray(4096, '\x5a')));
    const QString truncated = dir.filePath(QStringLiteral("truncated.3gp"));
    // Only the first 3000 bytes of a generated clip are kept. This leaves a file that starts like
    // a real clip but is cut off.
    ASSERT_TRUE(
        testsupport::writeFile(truncated, testsupport::readFile(Clip(QStringLiteral("full.3gp"), 2)).left(3000)));
    const QByteArray corruptHash = Hash(corrupt);

    const TRunSummary summary = run.Run(Items({corrupt, truncated, good}), DefaultOptions());
    ASSERT_EQ(summary.Results.size(), 3);
    const TRowResult &bad = summary.Results[0];
    EXPECT_TRUE(bad.Failed);
    EXPECT_NE(bad.ExitCode, 0u);
    // A failed row's status is built as "Error (exit code): cause", with the cause also stored in
    // the row result.
    EXPECT_EQ(obs.last(0), QStringLiteral("Error (%1): %2").arg(bad.ExitCode).arg(bad.Cause));
    EXPECT_TRUE(bad.Cause.startsWith(QStringLiteral("Damaged"))) << bad.Cause.toStdString();
    EXPECT_EQ(obs.lastColor[0], TStatusColor::Error);
    EXPECT_FALSE(QFileInfo::exists(bad.OutputFile));   // no empty file left behind
    EXPECT_EQ(Hash(corrupt), corruptHash);
    // The truncated clip either converts what it holds or fails; never an empty "Done".
    const TRowResult &cut = summary.Results[1];
    // Either outcome is accepted. If it succeeds, the output must hold data; if it fails, it must
    // not also show "Done" with a non-empty output.
    if (!cut.Failed)
        EXPECT_GT(QFileInfo(cut.OutputFile).size(), 0);
    else
        EXPECT_FALSE(QFileInfo(cut.OutputFile).size() > 0 && obs.last(1) == QStringLiteral("Done"));
    // The good clip comes after two bad ones and still converts, so one failing row does not stop
    // the run.
    EXPECT_EQ(obs.last(2), QStringLiteral("Done"));

    // Failures are counted instead of expecting two, since the truncated clip may convert.
    // ErrorCount and the error log must agree with that count.
    const int failures = int(
        std::count_if(summary.Results.begin(), summary.Results.end(), [](const TRowResult &r) { return r.Failed; }));
    EXPECT_EQ(summary.ErrorCount, failures);
    // The error log holds one entry per failed row, in row order. Entry 0 is therefore the corrupt
    // file's.
    ASSERT_EQ(run.ErrorLog().Entries().size(), failures);
    // Each log entry's text begins with the exit code line, ended by CR LF.
    EXPECT_TRUE(run.ErrorLog().Entries()[0].Text.startsWith(QStringLiteral("ExitCode: %1\r\n").arg(bad.ExitCode)));
    EXPECT_EQ(run.ErrorLog().Entries()[0].InputFile, corrupt);
    // Any failed row keeps the run from counting as ended clean.
    EXPECT_FALSE(RunEndedClean(summary));
}

TEST_F(ConversionRunTest, UnwritableOrUncreatableOutputDirectory)
{
    const QString a = Clip(QStringLiteral("a.3gp"));
    const QString b = Clip(QStringLiteral("b.3gp"));
    // Writing into /proc fails for everyone, root included.
    TConversionOptions options = DefaultOptions();
    // The folder exists but refuses writes. This is a per-row failure: every row fails with an
    // Error status, and the run still reaches both rows.
    options.OutDir = QStringLiteral("/proc");
    TRunSummary summary = run.Run(Items({a, b}), options);
    ASSERT_EQ(summary.Results.size(), 2);
    EXPECT_TRUE(summary.Results[0].Failed);
    EXPECT_TRUE(summary.Results[1].Failed);
    EXPECT_EQ(summary.ErrorCount, 2);
    EXPECT_TRUE(obs.last(1).startsWith(QStringLiteral("Error"))) << obs.last(1).toStdString();

    // A file standing where the directory should be: the run ends with the message.
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("blocker")), "x"));
    // blocker is a file, so blocker/sub can never be created. Unlike an unwritable folder, this
    // ends the whole run with a single message.
    options.OutDir = dir.filePath(QStringLiteral("blocker/sub"));
    // The observer is reset so obs.ends reflects only this second run.
    obs = RecordingObserver();
    summary = run.Run(Items({a, b}), options);
    EXPECT_FALSE(summary.NormalEnd);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], QStringLiteral("Couldn't create directory \"%1\" !").arg(options.OutDir));
    // No row received an end status, because the run stopped before converting anything.
    EXPECT_TRUE(obs.ends.isEmpty());
}

// "After conversion" is the front end's; the run only tells whether it ended clean, and never
// switches anything off itself.
TEST_F(ConversionRunTest, AfterConversionOnlyAfterACleanRun)
{
    const QString a = Clip(QStringLiteral("a.3gp"));
    TConversionOptions options = DefaultOptions();
    // Closing windows is requested, yet the final check shows the run itself triggered no power
    // action.
    options.AfterConversion = acCloseWindows;
    EXPECT_TRUE(RunEndedClean(run.Run(Items({a}), options)));

    // A script-only run with a checked row counts as clean.
    options.OutputExists = oeOverwrite;
    // The script writer only writes a shell script; no encoder runs. A run that writes the script
    // for a checked row still counts as clean.
    TScriptWriter writer;
    EXPECT_TRUE(RunEndedClean(writer.Run(Items({a}), options, dir.filePath(QStringLiteral("s.sh")))));

    // An error, or no rows at all: not clean.
    const QString corrupt = dir.filePath(QStringLiteral("corrupt.3gp"));
    // A seven-byte text file cannot be decoded, so its row fails.
    testsupport::writeFile(corrupt, "garbage");
    EXPECT_FALSE(RunEndedClean(run.Run(Items({corrupt}), options)));
    // A run given no items is not clean, since nothing was converted.
    EXPECT_FALSE(RunEndedClean(run.Run({}, options)));
    // The power helper was never asked to power off in any of the runs above.
    EXPECT_EQ(power.powerOffs, 0);
}

TEST_F(ConversionRunTest, EmptyRunShowsNothingAndMissingEncoderWarns)
{
    // An empty run starts no progress window and shows no message. Its begin and end are still
    // each reported once, and the converting flag is cleared.
    TRunSummary summary = run.Run({}, DefaultOptions());
    EXPECT_FALSE(summary.NormalEnd);
    EXPECT_EQ(obs.progressStarts, 0);
    EXPECT_EQ(obs.runBegins, 1);
    EXPECT_EQ(obs.runEnds, 1);
    EXPECT_FALSE(run.State().Converting);
    EXPECT_TRUE(messages.shown.isEmpty());

    // The configured FFmpeg, the tools folder and the application folder are all pointed at paths
    // that do not exist, so none of the known places holds an encoder.
    AppParams.ffmpeg = dir.filePath(QStringLiteral("no-such-ffmpeg"));
    AppParams.ToolsDir = dir.filePath(QStringLiteral("no-tools"));
    SetAppDir(dir.filePath(QStringLiteral("nowhere/app")));
    summary = run.Run(Items({dir.filePath(QStringLiteral("x.3gp"))}), DefaultOptions());
    // The check holds only when no encoder was found at all. Then exactly one warning is shown and
    // no progress window opens.
    if (summary.FFmpegMissing) {   // a system FFmpeg on PATH is found as the last resort
        EXPECT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(obs.progressStarts, 0);
    }
}

TEST_F(ConversionRunTest, InvalidSettingEndsTheRunBeforeAnyEncoderAndWritesNoScript)
{
    const QString a = Clip(QStringLiteral("a.3gp"));
    TConversionOptions options = DefaultOptions();
    // "fast" is not a number, so the video bitrate setting is invalid. It must stop the run before
    // any encoder starts.
    options.Settings.Avi.VideoBitrate = TAutoText::Value(QStringLiteral("fast"));
    const QString script = dir.filePath(QStringLiteral("x.bat"));
    TScriptWriter writer;
    // The observer is attached so that any grid status the writer sends would be recorded, which
    // lets the test prove it sends none.
    writer.SetObserver(&obs);
    const TRunSummary summary = writer.Run(Items({a}), options, script);
    EXPECT_FALSE(summary.NormalEnd);
    EXPECT_EQ(messages.shown.size(), 1);
    // Validation happens before the script is written: neither the script file nor any output
    // exists afterwards.
    EXPECT_FALSE(QFileInfo::exists(script));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a.avi"))));
    EXPECT_TRUE(obs.statuses.value(0).isEmpty());   // a script leaves the grid alone
}

TEST_F(ConversionRunTest, RunEndingEarlyGivesTheTakenRowItsStatusBack)
{
    const QString a = Clip(QStringLiteral("a.3gp"));
    // A plain text file named ffmpeg with no execute permission cannot be started as a program.
    const QString notProgram = dir.filePath(QStringLiteral("ffmpeg"));
    ASSERT_TRUE(testsupport::writeFile(notProgram, "not a program"));
    QFile::setPermissions(notProgram, QFile::ReadOwner | QFile::WriteOwner);
    // The real path is saved so the second case and later tests can use the working encoder again.
    const QString realFFmpeg = AppParams.ffmpeg;
    struct Case {
        const char *name;
        bool badBitrate;
        bool encoderStarts;
    };
    // There are two ways a run ends early after taking a row: an invalid setting with a working
    // encoder, or an encoder that cannot start.
    for (const Case &c : {Case{"invalid setting", true, true}, Case{"encoder cannot start", false, false}}) {
        SCOPED_TRACE(c.name);
        obs = RecordingObserver();
        AppParams.ffmpeg = c.encoderStarts ? realFFmpeg : notProgram;
        TConversionOptions options = DefaultOptions();
        if (c.badBitrate)
            options.Settings.Avi.VideoBitrate = TAutoText::Value(QStringLiteral("fast"));
        QList<TRunItem> items = Items({a});
        // The row starts with an earlier "Error (1)" status in the error colour. After the early
        // end it must get exactly that status and colour back.
        items[0].Status = QStringLiteral("Error (1)");
        items[0].StatusColor = TStatusColor::Error;
        const TRunSummary summary = run.Run(items, options);
        EXPECT_FALSE(summary.NormalEnd);
        // The row is shown as Waiting, then Converting, then restored to its status from before
        // the run, not to a new error.
        EXPECT_EQ(obs.statuses[0],
                  (QStringList{QStringLiteral("Waiting"), QStringLiteral("Converting"), QStringLiteral("Error (1)")}));
        EXPECT_EQ(obs.lastColor[0], TStatusColor::Error);
    }
    AppParams.ffmpeg = realFFmpeg;
}

TEST_F(ConversionRunTest, EncoderThatCannotStartEndsTheRunWithTheSystemError)
{
    const QString a = Clip(QStringLiteral("a.3gp"));
    const QString b = Clip(QStringLiteral("b.3gp"));
    const QString notProgram = dir.filePath(QStringLiteral("ffmpeg"));
    ASSERT_TRUE(testsupport::writeFile(notProgram, "not a program"));
    QFile::setPermissions(notProgram, QFile::ReadOwner | QFile::WriteOwner);
    AppParams.ffmpeg = notProgram;
    const TRunSummary summary = run.Run(Items({a, b}), DefaultOptions());
    EXPECT_FALSE(summary.NormalEnd);
    EXPECT_FALSE(summary.RaisedError.isEmpty());
    // No row result is recorded, because the run stopped instead of finishing a row.
    EXPECT_TRUE(summary.Results.isEmpty());
    // The run stopped at the first file: the second waited and shows its status again.
    EXPECT_EQ(obs.statuses.value(1), (QStringList{QStringLiteral("Waiting"), QString()}));
    EXPECT_FALSE(run.State().Converting);
    EXPECT_FALSE(RunEndedClean(summary));
}

TEST_F(ConversionRunTest, AnalysisIsReusedAndFFmpegAskedOnlyWhenMediaInfoIsNotEnough)
{
    // The test is skipped when no MediaInfo library is configured, since the first expectation
    // relies on it.
    if (AppParams.MediaInfoDll.isEmpty())
        GTEST_SKIP() << "needs the MediaInfo library";
    const QString input = Clip(QStringLiteral("a.3gp"));
    // An FFmpeg that notes how it is called: "-i" first is an analysis, "-y" a conversion.
    const QString calls = dir.filePath(QStringLiteral("calls.txt"));
    const QString wrapper = dir.filePath(QStringLiteral("ffmpeg"));
    // The shell wrapper appends its first argument to calls.txt and then runs the real FFmpeg with
    // every argument. The log thus records whether each call began with "-i" or "-y".
    ASSERT_TRUE(testsupport::writeFile(wrapper, QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexec '%2' \"$@\"\n")
                                                    .arg(calls, testsupport::realFFmpeg())
                                                    .toUtf8()));
    QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AppParams.ffmpeg = wrapper;
    // The lambda counts logged calls whose first argument was "-i", then deletes the log. Each
    // count therefore covers only the runs since the last call.
    auto analyses = [&] {
        const QStringList lines = QString::fromUtf8(testsupport::readFile(calls)).split(QLatin1Char('\n'));
        QFile::remove(calls);
        return lines.count(QStringLiteral("-i"));
    };
    TConversionOptions options = DefaultOptions();
    // Overwrite lets repeated runs write a.avi again instead of producing renamed copies.
    options.OutputExists = oeOverwrite;
    run.Run(Items({input}), options);
    EXPECT_EQ(analyses(), 0);   // MediaInfo gives bitrate and frame rate
    // A positive frame rate shows the file's info was filled even though FFmpeg was never asked.
    EXPECT_GT(run.State().CurrentFileInfo.VideoStreams[0].FPS, 0);

    options.Settings.Audio.AudioTrack = 1;   // stream numbers: only FFmpeg's report has them
    run.Run(Items({input}), options);
    EXPECT_EQ(analyses(), 1);

    // The row's own analysis is used while the file is unchanged.
    TVideoFileInfo kept = run.State().CurrentFileInfo;
    kept.VideoStreams[0].Width = 999;
    QList<TRunItem> items = Items({input});
    // The stored analysis is attached to the row as shared, read-only data built from the altered
    // info and the input path.
    items[0].Analysis = std::make_shared<const TStoredAnalysis>(StoreAnalysis(kept, input, true));
    run.Run(items, options);
    EXPECT_EQ(analyses(), 0);
    EXPECT_EQ(run.State().CurrentFileInfo.VideoStreams[0].Width, 999);
    // Appending one byte changes the file, so the stored analysis no longer matches. The run must
    // analyse again and report the real width of 176.
    QFile f(input);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x");
    f.close();
    run.Run(items, options);
    EXPECT_EQ(analyses(), 1);
    EXPECT_EQ(run.State().CurrentFileInfo.VideoStreams[0].Width, 176);
}

TEST_F(ConversionRunTest, TwoJobsKeepGridOrderAndEachTwoPassFileItsOwnWorkFolder)
{
    // 3000 bytes of 'x' form an input that cannot be analysed, placed second so it fails between
    // good files.
    const QString broken = dir.filePath(QStringLiteral("b.3gp"));
    ASSERT_TRUE(testsupport::writeFile(broken, QByteArray(3000, 'x')));
    const QStringList inputs{Clip(QStringLiteral("a.3gp")), broken, Clip(QStringLiteral("c.3gp")),
                             Clip(QStringLiteral("d.3gp"))};
    QSet<QString> workDirs;
    obs.onFileStarts = [&](const TRunState &, const QString &) {};
    TConversionOptions options = DefaultOptions();
    options.Settings.Avi.Video2Pass = true;
    options.Jobs = 2;
    // On every encoder output line, the names of the folders then under tmp are collected. This
    // catches work folders that exist only while their file is being encoded.
    QObject::connect(&run, &TConversionRun::encoderLineRead, [&] {
        for (const QString &name :
             QDir(dir.filePath(QStringLiteral("tmp"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            workDirs.insert(name);
    });
    const TRunSummary summary = run.Run(Items(inputs), options);
    ASSERT_EQ(summary.Results.size(), 4);
    // Results come back in grid order, even though two jobs may finish in a different order.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(summary.Results[i].Row, i);
    EXPECT_EQ(obs.last(0), QStringLiteral("Done"));
    // The broken row's status starts with "Error = ".
    EXPECT_TRUE(obs.last(1).startsWith(QStringLiteral("Error = ")));
    EXPECT_EQ(obs.last(2), QStringLiteral("Done"));
    EXPECT_EQ(obs.last(3), QStringLiteral("Done"));
    ASSERT_EQ(run.ErrorLog().Entries().size(), 1);
    EXPECT_EQ(run.ErrorLog().Entries()[0].InputFile, broken);
    EXPECT_GE(workDirs.size(), 2);   // files encoded at once never share one
    // The batch's bar only moves forward and ends full; nothing is left to do.
    ASSERT_FALSE(obs.batchPercents.isEmpty());
    // is_sorted means non-decreasing: the batch percentage never went backwards across all
    // reports.
    EXPECT_TRUE(std::is_sorted(obs.batchPercents.begin(), obs.batchPercents.end()));
    EXPECT_EQ(obs.batchPercents.last(), 100);
    EXPECT_EQ(run.TimeLeft().RemainingMs(), 0);
    // Every work folder is gone, and nothing but the outputs is left beside the inputs.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
    // Only the three good files produced an AVI. Listing hidden files too shows that no hidden
    // leftover AVI is there either.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.avi")}, QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("a.avi"), QStringLiteral("c.avi"), QStringLiteral("d.avi")}));
}

TEST_F(ConversionRunTest, NextFileIsAnalysedWhileTheCurrentOneEncodes)
{
    const QStringList inputs = {Clip(QStringLiteral("a.3gp")), Clip(QStringLiteral("b.3gp")),
                                Clip(QStringLiteral("c.3gp"))};
    // The encoder of a.3gp holds until b.3gp's analysis has begun (10 s at most): only an
    // analysis made ahead lets it go on at once.
    const QString calls = dir.filePath(QStringLiteral("calls.txt"));
    const QString wrapper = dir.filePath(QStringLiteral("ffmpeg"));
    // The wrapper logs "analysis" plus the file name for every call whose first argument is -i. A
    // conversion call starting with -y and naming a.3gp polls the log every 0.1 s, up to 100
    // times, for b.3gp's analysis, and logs "waited in vain" if it never comes.
    ASSERT_TRUE(testsupport::writeFile(
        wrapper, QStringLiteral(
                     "#!/bin/sh\n"
                     "log='%1'\n"
                     "if [ \"$1\" = \"-i\" ]; then echo \"analysis ${2##*/}\" >> \"$log\"; fi\n"
                     "case \"$1 $*\" in\n"
                     "  -y*a.3gp*) i=0\n"
                     "    until grep -q 'analysis b.3gp' \"$log\"; do\n"
                     "      i=$((i + 1)); [ $i -gt 100 ] && { echo 'waited in vain' >> \"$log\"; break; }; sleep 0.1\n"
                     "    done;;\n"
                     "esac\n"
                     "exec '%2' \"$@\"\n")
                     .arg(calls, testsupport::realFFmpeg())
                     .toUtf8()));
    QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AppParams.ffmpeg = wrapper;
    TConversionOptions options = DefaultOptions();
    options.Settings.Audio.AudioTrack = 1;   // every file needs FFmpeg's analysis
    // Outputs go to a separate folder.
    options.OutDir = dir.filePath(QStringLiteral("out"));

    const TRunSummary summary = run.Run(Items(inputs), options);

    ASSERT_EQ(summary.Results.size(), 3);
    for (const TRowResult &r : summary.Results)
        EXPECT_FALSE(r.Failed) << r.InputFile.toStdString() << ": " << r.Text.toStdString();
    const QStringList lines =
        QString::fromUtf8(testsupport::readFile(calls)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // If b.3gp's analysis had started only after a.3gp finished encoding, the wrapper would have
    // waited out its limit and logged this line.
    EXPECT_FALSE(lines.contains(QStringLiteral("waited in vain")));
    // Each file analysed once, whether ahead or when taken up.
    for (const char *name : {"a.3gp", "b.3gp", "c.3gp"})
        EXPECT_EQ(lines.count(QStringLiteral("analysis ") + QLatin1String(name)), 1) << name;
}

// A list converted again with Skip (a restored list, or the same list after a run) finishes
// exactly the rows not yet done; every row shows this run's result: a converted row whose
// output is there says "Skipped", in green.
TEST_F(ConversionRunTest, SkipFinishesOnlyTheRowsNotYetDone)
{
    // Each row gives its status and colour before the run, whether its output already exists, the
    // cell expected afterwards, and whether the encoder must run.
    struct Row {
        const char *name;
        const char *status;   // before the run
        TStatusColor color;
        bool outputThere;
        const char *after;   // the status cell after the run
        bool converted;
    };
    // Only rows without an existing output are converted. The earlier status does not matter, so
    // even a "Done" row whose output is gone is converted again, and an errored row with an output
    // is skipped.
    const Row rows[] = {
        {"done", "Done", TStatusColor::OK, true, "Skipped", false},
        {"renamed", "OK - Renamed", TStatusColor::OK, true, "Skipped", false},
        {"doneButGone", "Done", TStatusColor::OK, false, "Done", true},
        {"ready", "Ready", TStatusColor::Normal, true, "Skipped", false},
        {"failed", "Error (1)", TStatusColor::Error, true, "Skipped", false},
        {"new", "Ready", TStatusColor::Normal, false, "Done", true},
    };
    QList<TRunItem> items;
    for (const Row &row : rows) {
        const QString name = QString::fromLatin1(row.name);
        // Rows that must be skipped get a text placeholder instead of a clip. Had the run tried to
        // convert one, it could not have produced the expected result.
        const QString input =
            row.converted ? Clip(name + QStringLiteral(".3gp")) : dir.filePath(name + QStringLiteral(".3gp"));
        if (!row.converted)
            ASSERT_TRUE(testsupport::writeFile(input, "never read"));
        if (row.outputThere)
            ASSERT_TRUE(testsupport::writeFile(dir.filePath(name + QStringLiteral(".avi")), "old"));
        // Each item gets its position in the list as its row index, plus the input, the earlier
        // status and the colour.
        items << TRunItem{int(items.size()), input, QString::fromLatin1(row.status), row.color};
    }
    TConversionOptions options = DefaultOptions();
    options.OutputExists = oeSkip;
    const TRunSummary summary = run.Run(items, options);
    ASSERT_EQ(summary.Results.size(), std::size(rows));
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(obs.last(i), QString::fromLatin1(row.after));
        // EncoderRan tells a row that was really converted apart from one only marked Skipped.
        EXPECT_EQ(summary.Results[i].EncoderRan, row.converted);
        const QByteArray output =
            testsupport::readFile(dir.filePath(QString::fromLatin1(row.name) + QStringLiteral(".avi")));
        if (row.converted) {
            EXPECT_EQ(obs.lastColor[i], TStatusColor::OK);
            EXPECT_GT(output.size(), 1000);
        } else {
            // A skipped row stays green if it was green before. Otherwise it shows the normal
            // colour, which takes away an earlier error colour.
            EXPECT_EQ(obs.lastColor[i], row.color == TStatusColor::OK ? TStatusColor::OK : TStatusColor::Normal);
            EXPECT_EQ(output, QByteArray("old"));
        }
    }
    EXPECT_EQ(summary.ErrorCount, 0);
}

// Several jobs: the progress window has a row for every job the scheduler runs, exactly those.
// At every moment the jobs shown are the rows whose cell says "Converting", never more than
// the jobs allowed; a row that ended says so at once, even while an earlier one still runs.
TEST_F(ConversionRunTest, ProgressRowsAreExactlyTheRunningJobs)
{
    // This observer tracks which rows the progress window shows per job slot and which rows' cells
    // say "Converting". It records a fault whenever the two disagree at a check.
    struct JobWatcher : RecordingObserver {
        int jobs = 0;
        QMap<int, int> shown;   // slot -> row shown there
        QSet<int> converting;   // rows whose cell says "Converting"
        // checks counts how many consistency checks ran; faults collects a description of each
        // mismatch found.
        int checks = 0;
        QStringList faults;
        // Three rules are checked: the rows shown must equal the rows converting, there can be no
        // more of them than jobs allowed, and no two slots may show the same row (a duplicate
        // would make the set smaller than the map).
        void check(const char *when)
        {
            ++checks;
            QSet<int> rows;
            for (const int row : std::as_const(shown))
                rows.insert(row);
            if (rows != converting || rows.size() > jobs || rows.size() != shown.size())
                faults << QStringLiteral("%1: %2 shown, %3 converting")
                              .arg(QLatin1String(when))
                              .arg(shown.size())
                              .arg(converting.size());
        }
        // The base class still records the status, and the watcher also keeps its Converting set
        // up to date. Any other status removes the row from that set.
        void RowStatus(int row, const QString &text, TStatusColor color) override
        {
            RecordingObserver::RowStatus(row, text, color);
            if (text == QLatin1String("Converting"))
                converting.insert(row);
            else
                converting.remove(row);
        }
        // A negative percent means the slot's job ended. Otherwise fileNo is one-based, so file 1
        // is shown as row 0.
        void JobProgress(int slot, int fileNo, const QString &, qint32 percent, const QString &) override
        {
            // An ending job's row goes first, its result follows: checked at the next event.
            if (percent < 0) {
                shown.remove(slot);
                return;
            }
            shown[slot] = fileNo - 1;
            check(percent == 0 ? "job started" : "job moved");
        }
    };
    const QString broken = dir.filePath(QStringLiteral("broken.3gp"));
    ASSERT_TRUE(testsupport::writeFile(broken, QByteArray(3000, 'x')));
    const QString text = dir.filePath(QStringLiteral("notes.3gp"));
    ASSERT_TRUE(testsupport::writeFile(text, "not a clip\n"));
    // Long and short clips are mixed with two unreadable inputs, so jobs end out of order and rows
    // end while earlier ones still run.
    const QStringList inputs{Clip(QStringLiteral("long1.3gp"), 4),
                             Clip(QStringLiteral("short1.3gp"), 1),
                             broken,
                             Clip(QStringLiteral("short2.3gp"), 1),
                             text,
                             Clip(QStringLiteral("long2.3gp"), 3),
                             Clip(QStringLiteral("short3.3gp"), 1)};
    for (const int jobs : {2, 3}) {
        SCOPED_TRACE(jobs);
        // AVIs from the previous round are deleted, so the second round meets no existing outputs.
        for (const QString &avi : QDir(dir.path()).entryList({QStringLiteral("*.avi")}))
            QFile::remove(dir.filePath(avi));
        JobWatcher watcher;
        watcher.jobs = jobs;
        // The watcher replaces the fixture's observer for this run only; it is restored right
        // after.
        run.SetObserver(&watcher);
        TConversionOptions options = DefaultOptions();
        options.Jobs = jobs;
        const TRunSummary summary = run.Run(Items(inputs), options);
        run.SetObserver(&obs);
        ASSERT_EQ(summary.Results.size(), inputs.size());
        // There must be more checks than inputs, since each job start is checked and most jobs
        // also report progress.
        EXPECT_GT(watcher.checks, int(inputs.size()));
        EXPECT_EQ(watcher.faults, QStringList());
        // At the end, no slot still shows a row and no cell still says "Converting".
        EXPECT_TRUE(watcher.shown.isEmpty());
        EXPECT_TRUE(watcher.converting.isEmpty());
        EXPECT_EQ(watcher.last(0), QStringLiteral("Done"));
        // Rows 2 and 4 are the two unreadable inputs, so neither may end as "Done".
        EXPECT_NE(watcher.last(2), QStringLiteral("Done"));
        EXPECT_NE(watcher.last(4), QStringLiteral("Done"));
    }
}
