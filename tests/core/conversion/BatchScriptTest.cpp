// The script a run writes instead of converting, in both dialects.
#include "core/conversion/BatchScript.h"

#include "core/conversion/ConversionTestSupport.h"
#include "core/encoder/EncoderAvailability.h"
#include "core/media/FFmpegFileArgument.h"
#include "core/media/FFmpegProbe.h"

#include <QDir>
#include <QFileInfo>

using namespace convtest;

namespace {

// The writer and the run share one observer, so the test can check that writing a script changes
// no row statuses.
class BatchScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseRealTools();
        run.SetObserver(&obs);
        writer.SetObserver(&obs);
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        qputenv("TMPDIR", dir.filePath(QStringLiteral("tmp")).toUtf8());
    }
    void TearDown() override { qunsetenv("TMPDIR"); }

    // EXPECT rather than ASSERT, so the path is returned even when making the clip fails.
    QString Clip(const QString &name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::make3gpClip(path, 1));
        return path;
    }

    // Builds the command the writer should use for one file: probes the file with the configured
    // FFmpeg and lists the encoders it offers. The result is the test's expected value.
    TFFmpegCommand CommandFor(const QString &file, const TConversionOptions &options)
    {
        TVideoFileInfo info;
        ProbeVideoFile(info, file, AppParams.ffmpeg);
        TBuildEnvironment env = options.Environment;
        env.Encoders = EncodersOf(AppParams.ffmpeg);
        return ConversionCommand(options.Settings, info, env);
    }

    QTemporaryDir dir;
    TConversionRun run;
    TScriptWriter writer;
    RecordingObserver obs;
};

// Each line ends with the break, so splitting leaves an empty last piece; that piece is checked
// and then dropped.
QStringList SplitLines(const QByteArray &bytes, const char *lineBreak)
{
    QStringList lines = QString::fromUtf8(bytes).split(QString::fromLatin1(lineBreak));
    EXPECT_EQ(lines.last(), QString());   // a line break after the last line
    lines.removeLast();
    return lines;
}

}   // namespace

// b.avi already exists and the setting is to skip, so b gets no block. The blocks keep the numbers
// 1 and 3, their places in the list of three files.
TEST_F(BatchScriptTest, ThreeFilesOneSkippedInBothDialects)
{
    const QString a = Clip(QStringLiteral("a.3gp"));
    const QString b = Clip(QStringLiteral("b.3gp"));
    const QString c = Clip(QStringLiteral("c.3gp"));
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("b.avi")), "exists"));
    TConversionOptions options = DefaultOptions();
    options.OutputExists = oeSkip;
    const TFFmpegCommand ca = CommandFor(a, options);
    const TFFmpegCommand cc = CommandFor(c, options);
    const QString aOut = dir.filePath(QStringLiteral("a.avi"));
    const QString cOut = dir.filePath(QStringLiteral("c.avi"));
    const QString slashes(33, QLatin1Char('/'));

    const QString bat = dir.filePath(QStringLiteral("run.bat"));
    TRunSummary summary = writer.Run(Items({a, b, c}), options, bat);
    ASSERT_TRUE(summary.NormalEnd);
    // Each file's block sets the shared codec variables again, then a comment line with its number
    // between two runs of 33 slashes, then its own parameters and the call.
    auto batBlock = [&](int n, const TFFmpegCommand &command, const QString &in, const QString &out) {
        const TCommandPieces &p = command.Pieces();
        return QStringList{
            QStringLiteral("set VCodec=") + p.VC,
            QStringLiteral("set ACodec=") + p.AC,
            QStringLiteral("set AdvParams=") + p.ADV,
            QStringLiteral("set AddParams=") + p.ADD,
            QString(),
            QStringLiteral("rem %1 file %2 %1").arg(slashes).arg(n),
            QStringLiteral("set VParams=") + p.VP,
            QStringLiteral("set AParams=") + p.AP,
            QStringLiteral("%ffmpeg% -y -i \"%1\" %VCodec% %VParams% %ACodec% %AParams% %AdvParams% %AddParams% \"%2\"")
                .arg(in, out)};
    };
    QStringList expected = {QStringLiteral("@echo off"), QStringLiteral("set ffmpeg=\"%1\"").arg(AppParams.ffmpeg)};
    expected << batBlock(1, ca, a, aOut) << batBlock(3, cc, c, cOut) << QString() << QStringLiteral("pause");
    // A batch file uses CRLF line breaks and ends by waiting at "pause".
    EXPECT_EQ(SplitLines(testsupport::readFile(bat), "\r\n"), expected);

    const QString sh = dir.filePath(QStringLiteral("run.sh"));
    summary = writer.Run(Items({a, b, c}), options, sh);
    ASSERT_TRUE(summary.NormalEnd);
    // Each argument is single-quoted in the sh call (pass number 0). The output folder is made
    // first, and touch -c -r copies the input's date to the output only if FFmpeg succeeded (&&).
    auto shBlock = [&](int n, const TFFmpegCommand &command, const QString &in, const QString &out) {
        QStringList call{QStringLiteral("\"$ffmpeg\"")};
        for (const QString &arg : command.ArgumentList(in, out, 0))
            call << QLatin1Char('\'') + arg + QLatin1Char('\'');
        // The output's folder is made first; the output keeps the input's date.
        return QStringList{QString(), QStringLiteral("# %1 file %2 %1").arg(slashes).arg(n),
                           QStringLiteral("mkdir -p ") + ShellQuote(dir.path()),
                           call.join(' ') + QStringLiteral(" && touch -c -r ") + ShellQuote(in) + QLatin1Char(' ')
                               + ShellQuote(out)};
    };
    expected = QStringList{QStringLiteral("#!/bin/sh"), QStringLiteral("ffmpeg='%1'").arg(AppParams.ffmpeg)};
    expected << shBlock(1, ca, a, aOut) << shBlock(3, cc, c, cOut) << QString()
             << QStringLiteral("if [ -t 0 ]; then printf 'Press Enter to continue... '; read dummy; fi");
    EXPECT_EQ(SplitLines(testsupport::readFile(sh), "\n"), expected);
    // The sh script is made executable; compare the jobs file, which is not.
    EXPECT_TRUE(QFileInfo(sh).isExecutable());

    // Nothing was encoded and the grid was left alone.
    EXPECT_FALSE(QFileInfo::exists(aOut));
    // No row status was touched, and progress started once for each of the two writer runs.
    EXPECT_TRUE(obs.statuses.isEmpty());
    EXPECT_EQ(obs.progressStarts, 2);
}

// One file gives 10 batch lines: four "set" lines, a blank line, the comment, VParams and AParams
// (indices 0-7), then one call per pass at 8 and 9.
TEST_F(BatchScriptTest, TwoPassX264Lines)
{
    TBatchScript bat(TScriptDialect::Bat);
    TCommandPieces p{QStringLiteral("-c:v libx264"), QStringLiteral("-b:v 300k"), QStringLiteral("-c:a aac"),
                     QStringLiteral("-b:a 96k"),     QStringLiteral("-map 0:0"),  QStringLiteral("-pix_fmt yuv420p")};
    bat.AddFile(4, TFFmpegCommand(p, true, true), QStringLiteral("C:\\v\\100% a.3gp"),
                QStringLiteral("C:\\v\\100% a.avi"));
    const QStringList lines = bat.Lines();
    ASSERT_EQ(lines.size(), 10);
    // Each "%" in a path is doubled, so cmd does not read "100% a" as the start of a variable.
    EXPECT_EQ(lines[8], QStringLiteral("%ffmpeg% -y -i \"C:\\v\\100%% a.3gp\" %VCodec% %VParams% %ACodec% %AParams% "
                                       "%AdvParams% -preset:v faster -pass 1 %AddParams% \"C:\\v\\100%% a.avi\""));
    EXPECT_EQ(lines[9], QStringLiteral("%ffmpeg% -y -i \"C:\\v\\100%% a.3gp\" %VCodec% %VParams% %ACodec% %AParams% "
                                       "%AdvParams% -preset:v faster -pass 2 %AddParams% \"C:\\v\\100%% a.avi\""));

    // With the second flag off, the "-preset:v faster" option is left out of the call.
    TBatchScript plain(TScriptDialect::Bat);
    plain.AddFile(1, TFFmpegCommand(p, true, false), QStringLiteral("in"), QStringLiteral("out"));
    EXPECT_EQ(
        plain.Lines()[8],
        QStringLiteral(
            "%ffmpeg% -y -i \"in\" %VCodec% %VParams% %ACodec% %AParams% %AdvParams% -pass 1 %AddParams% \"out\""));
    // With the first flag off, there is a single call without "-pass".
    TBatchScript onePass(TScriptDialect::Bat);
    onePass.AddFile(1, TFFmpegCommand(p, false, true), QStringLiteral("in"), QStringLiteral("out"));
    EXPECT_EQ(onePass.Lines()[8], QStringLiteral("%ffmpeg% -y -i \"in\" %VCodec% %VParams% %ACodec% %AParams% "
                                                 "%AdvParams% -preset:v faster %AddParams% \"out\""));

    // The dialect follows the extension regardless of case; a name without a known extension gets
    // the batch dialect.
    EXPECT_EQ(ScriptDialectFor(QStringLiteral("/x/run.SH")), TScriptDialect::Sh);
    EXPECT_EQ(ScriptDialectFor(QStringLiteral("/x/run.bat")), TScriptDialect::Bat);
    EXPECT_EQ(ScriptDialectFor(QStringLiteral("/x/run")), TScriptDialect::Bat);
}

namespace {

// The calls FFmpeg got for conversions (those start with "-y"); the log starts anew.
QList<QStringList> LoggedConversions(const QString &logFile)
{
    // Probing calls do not start with "-y" and are dropped. The log is deleted so the next round
    // of the loop starts with an empty one.
    QList<QStringList> calls = testsupport::loggedFFmpegCalls(logFile);
    calls.removeIf([](const QStringList &args) { return args.value(0) != QLatin1String("-y"); });
    QFile::remove(logFile);
    return calls;
}

}   // namespace

// Whatever the typed additional parameters hold, an sh script passes FFmpeg exactly the
// argument lists the direct run passes, and nothing in them is expanded or executed.
TEST_F(BatchScriptTest, ShScriptPassesWhatTheDirectRunPasses)
{
    // The input name holds a single quote, double quotes, "%", "$HOME" and backticks, each of
    // which a shell could misread.
    const QString input = dir.filePath(QStringLiteral("it's a \"100%\" $HOME `x` clip.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(input, 1));
    const QString log = dir.filePath(QStringLiteral("args.log"));
    const QString fakeScript = dir.filePath(QStringLiteral("fake.script"));
    // The fake encoder's script only writes its arguments to the log.
    ASSERT_TRUE(testsupport::writeFile(fakeScript, ("logargs " + log + "\n").toUtf8()));
    qputenv("FAKE_FFMPEG_SCRIPT", fakeScript.toUtf8());
    // The analysis uses the real FFmpeg; conversion calls reach the logging fake untouched.
    AppParams.ffmpeg = dir.filePath(QStringLiteral("ffmpeg"));
    ASSERT_TRUE(testsupport::writeFile(
        AppParams.ffmpeg,
        QStringLiteral("#!/bin/sh\nif [ \"$1\" != \"-y\" ]; then exec '%1' \"$@\"; fi\nexec '%2' \"$@\"\n")
            .arg(testsupport::realFFmpeg(), testsupport::fakeFFmpegPath())
            .toUtf8()));
    QFile::setPermissions(AppParams.ffmpeg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A file that any of the injected "touch" commands would create; it must never appear.
    const QString trap = dir.filePath(QStringLiteral("ran"));

    // Each text tries a different way of escaping quoting: shell variables, command substitution
    // in $() and backticks, cmd-style %VAR%, a ";" separator, and backslash escapes.
    const QStringList typed = {
        QStringLiteral("-metadata title=\"my clip\" -metadata 'comment=it''s'"),
        QStringLiteral("-metadata title=$HOME"),
        QStringLiteral("-metadata comment=\"$(touch %1)\"").arg(trap),
        QStringLiteral("-metadata comment=`touch %1`").arg(trap),
        QStringLiteral("-metadata comment=100%PATH% -metadata 'title=50 %'"),
        QStringLiteral("-metadata comment=a;touch %1 -metadata \"title=a \\\"b\\\" \\$c\"").arg(trap),
        QStringLiteral("-metadata title=\\$HOME\\ x -metadata comment='\\n' '' -an"),
    };
    for (const QString &text : typed) {
        SCOPED_TRACE(text.toStdString());
        TConversionOptions options = DefaultOptions(vcH264);
        // Two passes, so each run logs two conversion calls.
        options.Settings.Avi.Video2Pass = true;
        options.Settings.Advanced.AdditionalParams = {text, QStringLiteral("-pix_fmt yuv420p")};
        run.Run(Items({input}), options);
        const QList<QStringList> direct = LoggedConversions(log);
        ASSERT_EQ(direct.size(), 2);
        const QString joinedAdd = text + QStringLiteral(" -pix_fmt yuv420p");
        // The additional parameters come after "-pass" and its number, and before the output. With
        // "-pass" at index 10 in 16 arguments, mid(12, 3) takes indices 12-14. They must split as
        // SplitArguments splits the joined text.
        const qsizetype pass = direct[0].indexOf(QStringLiteral("-pass"));
        EXPECT_EQ(direct[0].mid(pass + 2, direct[0].size() - pass - 3), SplitArguments(joinedAdd));

        const QString sh = dir.filePath(QStringLiteral("run.sh"));
        // The output has the input's name with "3gp" replaced by "avi".
        const QString output = input.left(input.size() - 3) + QStringLiteral("avi");
        ASSERT_TRUE(writer.Run(Items({input}), options, sh).NormalEnd);
        // Not from a terminal: the script ends at once, without asking for Enter.
        const testsupport::ProcessResult r = testsupport::runProgram(
            QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sh run.sh < /dev/null")}, 60000, dir.path());
        ASSERT_FALSE(r.crashed) << r.err.toStdString();
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("Press Enter"));
        // The direct run writes to a temporary name beside the output; the rest is the same.
        QList<QStringList> scripted = LoggedConversions(log);
        ASSERT_EQ(scripted.size(), 2);
        // The script writes straight to "file:" plus the output path, while the direct run writes
        // to a temporary name. The last argument is replaced with the direct run's before the
        // lists are compared.
        for (int pass : {0, 1}) {
            EXPECT_EQ(scripted[pass].last(), QStringLiteral("file:") + output);
            scripted[pass].last() = direct[pass].last();
        }
        EXPECT_EQ(scripted, direct);
        EXPECT_FALSE(QFileInfo::exists(trap));

        // The preview and the batch file show the typed text as it stands.
        const TFFmpegCommand command = CommandFor(input, options);
        EXPECT_TRUE(command.PreviewText().contains(joinedAdd));
        EXPECT_TRUE(command.BatCall(input, input, 1).contains(QStringLiteral(" %AddParams% ")));
        TBatchScript bat(TScriptDialect::Bat);
        bat.AddFile(1, command, input, input);
        EXPECT_TRUE(bat.Lines().contains(QStringLiteral("set AddParams=") + joinedAdd));
    }
    // Cleared so later tests do not pick up this fake script.
    qunsetenv("FAKE_FFMPEG_SCRIPT");
}

// A jobs file: one line per file, run by sh on its own, passes the direct run's arguments;
// two passes run in a temporary folder of their own that is gone afterwards.
TEST_F(BatchScriptTest, JobsLinesAreSelfContainedAndPassTheDirectRunsArguments)
{
    const QString awkward = dir.filePath(QStringLiteral("it's a \"100%\" $HOME `x` clip.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(awkward, 1));
    const QString plain = Clip(QStringLiteral("plain.3gp"));
    // The scripted encoder prints the arguments it receives, one per line, which the test
    // compares.
    AppParams.ffmpeg = MakeScriptedFFmpeg(dir.path(), QStringLiteral("echoargs\n"));
    TConversionOptions options = DefaultOptions(vcH264);
    options.Settings.Avi.Video2Pass = true;
    options.Settings.Advanced.AdditionalParams = {QStringLiteral("-metadata title=\"my clip\"")};
    const QString jobs = dir.filePath(QStringLiteral("batch.JOBS"));
    // ".JOBS" in capitals still selects the jobs dialect.
    EXPECT_EQ(ScriptDialectFor(jobs), TScriptDialect::Jobs);
    ASSERT_TRUE(writer.Run(Items({awkward, plain}), options, jobs).NormalEnd);

    const QStringList lines = SplitLines(testsupport::readFile(jobs), "\n");
    ASSERT_EQ(lines.size(), 2);
    // A jobs file is fed to sh line by line, so it is not made executable.
    EXPECT_FALSE(QFileInfo(jobs).isExecutable());
    const QString output = awkward.left(awkward.size() - 3) + QStringLiteral("avi");
    const TFFmpegCommand command = CommandFor(awkward, options);
    ASSERT_TRUE(command.TwoPass());
    QStringList expected;
    // The expected output is pass 1's arguments followed by pass 2's. Index 2 (after "-y" and
    // "-i") holds the input as FFmpegFileArgument gives it, and the last argument is the final
    // output.
    for (int pass : {1, 2}) {
        QStringList args = command.ArgumentList(awkward, output, pass);
        EXPECT_EQ(args[2], FFmpegFileArgument(awkward));
        args.replace(2, awkward);   // the fake encoder takes FFmpeg's "file:" off
        args.replace(args.size() - 1, output);
        expected << args;
    }
    const testsupport::ProcessResult r =
        testsupport::runProgram(QStringLiteral("sh"), {QStringLiteral("-c"), lines[0]});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    // The temporary folder that the two passes used must be gone, leaving TMPDIR empty.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());

    // One pass: the bare call.
    options.Settings.Avi.Video2Pass = false;
    ASSERT_TRUE(writer.Run(Items({plain}), options, jobs).NormalEnd);
    const QStringList single = SplitLines(testsupport::readFile(jobs), "\n");
    ASSERT_EQ(single.size(), 1);
    // A one-pass line is just the mkdir for the folder and the quoted FFmpeg call, with no
    // temporary folder.
    EXPECT_TRUE(single[0].startsWith(QStringLiteral("mkdir -p ") + ShellQuote(dir.path()) + QStringLiteral(" && ")
                                     + ShellQuote(AppParams.ffmpeg) + QStringLiteral(" -y -i file:")))
        << single[0].toStdString();
    EXPECT_FALSE(single[0].contains(QStringLiteral("mktemp")));
}

// A batch or jobs file ends a command at every line break; an sh script quotes one. cmd cannot
// quote a double quote, so only a batch file refuses one; "^", "&" and "%" are fine inside quotes.
TEST(BatchScriptNames, EachDialectRefusesWhatItCannotQuote)
{
    using F = TBatchScript::TNameFault;
    // "%", "'", "^", "&" and "!" are refused by no dialect.
    const QString plain = QStringLiteral("/v/a b%'^&!.3gp");
    const QString lf = QStringLiteral("/v/a\nb.3gp");
    const QString cr = QStringLiteral("/v/a\rb.3gp");
    // Inside a cmd line this double quote would close the quoting and run the echo as a second
    // command.
    const QString quote = QStringLiteral("/v/x\" & echo INJECTED & \".3gp");
    // Which fault each dialect must report for a line break and for a double quote; None means the
    // dialect can quote that character.
    const struct {
        TScriptDialect dialect;
        F lineBreak;
        F doubleQuote;
    } cases[] = {
        {TScriptDialect::Bat, F::LineBreak, F::DoubleQuote},
        {TScriptDialect::Jobs, F::LineBreak, F::None},
        {TScriptDialect::Sh, F::None, F::None},
    };
    for (const auto &c : cases) {
        const TBatchScript script(c.dialect);
        EXPECT_EQ(script.NameFault(plain), F::None);
        EXPECT_EQ(script.NameFault(lf), c.lineBreak);
        EXPECT_EQ(script.NameFault(cr), c.lineBreak);
        EXPECT_EQ(script.NameFault(quote), c.doubleQuote);
    }
}
