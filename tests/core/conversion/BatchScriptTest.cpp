// The script a run writes instead of converting, in both dialects.
#include "ConversionTestSupport.h"

#include "conversion/BatchScript.h"
#include "encoder/EncoderAvailability.h"
#include "encoder/FFmpegArguments.h"
#include "media/FFmpegProbe.h"

#include <QDir>
#include <QFileInfo>

using namespace convtest;

namespace {

class BatchScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseRealTools();
        run.SetObserver(&obs);
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        qputenv("TMPDIR", dir.filePath(QStringLiteral("tmp")).toUtf8());
    }
    void TearDown() override { qunsetenv("TMPDIR"); }

    QString Clip(const QString &name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::make3gpClip(path, 1));
        return path;
    }

    TCommandPieces PiecesFor(const QString &file, const TConversionOptions &options)
    {
        TVideoFileInfo info;
        ProbeVideoFile(info, file, AppParams.ffmpeg);
        TBuildEnvironment env = options.Environment;
        env.Encoders = EncodersOf(AppParams.ffmpeg);
        return BuildCommandPieces(options.Settings, info, env);
    }

    QTemporaryDir dir;
    TConversionRun run;
    RecordingObserver obs;
};

QStringList SplitLines(const QByteArray &bytes, const char *lineBreak)
{
    QStringList lines = QString::fromUtf8(bytes).split(QString::fromLatin1(lineBreak));
    EXPECT_EQ(lines.last(), QString());   // a line break after the last line
    lines.removeLast();
    return lines;
}

} // namespace

TEST_F(BatchScriptTest, ThreeFilesOneSkippedInBothDialects)
{
    const QString a = Clip(QStringLiteral("a.3gp"));
    const QString b = Clip(QStringLiteral("b.3gp"));
    const QString c = Clip(QStringLiteral("c.3gp"));
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("b.avi")), "exists"));
    TConversionOptions options = DefaultOptions();
    options.OutputExists = oeSkip;
    const TCommandPieces pa = PiecesFor(a, options);
    const TCommandPieces pc = PiecesFor(c, options);
    const QString aOut = dir.filePath(QStringLiteral("a.avi"));
    const QString cOut = dir.filePath(QStringLiteral("c.avi"));
    const QString slashes(33, QLatin1Char('/'));

    const QString bat = dir.filePath(QStringLiteral("run.bat"));
    TRunSummary summary = run.Run(Items({a, b, c}), options, bat);
    ASSERT_TRUE(summary.NormalEnd);
    auto batBlock = [&](int n, const TCommandPieces &p, const QString &in, const QString &out) {
        return QStringList{
            QStringLiteral("set VCodec=") + p.VC, QStringLiteral("set ACodec=") + p.AC,
            QStringLiteral("set AdvParams=") + p.ADV, QStringLiteral("set AddParams=") + p.ADD, QString(),
            QStringLiteral("rem %1 file %2 %1").arg(slashes).arg(n),
            QStringLiteral("set VParams=") + p.VP, QStringLiteral("set AParams=") + p.AP,
            QStringLiteral("%ffmpeg% -y -i \"%1\" %VCodec% %VParams% %ACodec% %AParams% %AdvParams% %AddParams% \"%2\"").arg(in, out)};
    };
    QStringList expected = {QStringLiteral("@echo off"), QStringLiteral("set ffmpeg=\"%1\"").arg(AppParams.ffmpeg)};
    expected << batBlock(1, pa, a, aOut) << batBlock(3, pc, c, cOut) << QString() << QStringLiteral("pause");
    EXPECT_EQ(SplitLines(testsupport::readFile(bat), "\r\n"), expected);

    const QString sh = dir.filePath(QStringLiteral("run.sh"));
    summary = run.Run(Items({a, b, c}), options, sh);
    ASSERT_TRUE(summary.NormalEnd);
    auto shBlock = [&](int n, const TCommandPieces &p, const QString &in, const QString &out) {
        return QStringList{
            QStringLiteral("VCodec=") + ShellQuote(p.VC), QStringLiteral("ACodec=") + ShellQuote(p.AC),
            QStringLiteral("AdvParams=") + ShellQuote(p.ADV), QStringLiteral("AddParams=") + ShellQuote(p.ADD), QString(),
            QStringLiteral("# %1 file %2 %1").arg(slashes).arg(n),
            QStringLiteral("VParams=") + ShellQuote(p.VP), QStringLiteral("AParams=") + ShellQuote(p.AP),
            QStringLiteral("eval \"set -- $VCodec $VParams $ACodec $AParams $AdvParams $AddParams\""),
            QStringLiteral("\"$ffmpeg\" -y -i '%1' \"$@\" '%2'").arg(in, out)};
    };
    expected = QStringList{QStringLiteral("#!/bin/sh"), QStringLiteral("ffmpeg='%1'").arg(AppParams.ffmpeg)};
    expected << shBlock(1, pa, a, aOut) << shBlock(3, pc, c, cOut) << QString()
             << QStringLiteral("printf 'Press Enter to continue... '") << QStringLiteral("read dummy");
    EXPECT_EQ(SplitLines(testsupport::readFile(sh), "\n"), expected);
    EXPECT_TRUE(QFileInfo(sh).isExecutable());

    // Nothing was encoded and the grid was left alone.
    EXPECT_FALSE(QFileInfo::exists(aOut));
    EXPECT_TRUE(obs.statuses.isEmpty());
    EXPECT_EQ(obs.progressStarts, 2);
}

TEST_F(BatchScriptTest, TwoPassX264Lines)
{
    TBatchScript bat(TScriptDialect::Bat);
    TCommandPieces p{QStringLiteral("-c:v libx264"), QStringLiteral("-b:v 300k"), QStringLiteral("-c:a aac"),
                     QStringLiteral("-b:a 96k"), QStringLiteral("-map 0:0"), QStringLiteral("-pix_fmt yuv420p")};
    bat.AddFile(4, p, QStringLiteral("C:\\v\\100% a.3gp"), QStringLiteral("C:\\v\\100% a.avi"), true, true);
    const QStringList lines = bat.Lines();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[8], QStringLiteral("%ffmpeg% -y -i \"C:\\v\\100%% a.3gp\" %VCodec% %VParams% %ACodec% %AParams% %AdvParams% -preset:v faster -pass 1 %AddParams% \"C:\\v\\100%% a.avi\""));
    EXPECT_EQ(lines[9], QStringLiteral("%ffmpeg% -y -i \"C:\\v\\100%% a.3gp\" %VCodec% %VParams% %ACodec% %AParams% %AdvParams% -preset:v faster -pass 2 %AddParams% \"C:\\v\\100%% a.avi\""));

    TBatchScript plain(TScriptDialect::Bat);
    plain.AddFile(1, p, QStringLiteral("in"), QStringLiteral("out"), true, false);
    EXPECT_EQ(plain.Lines()[8], QStringLiteral("%ffmpeg% -y -i \"in\" %VCodec% %VParams% %ACodec% %AParams% %AdvParams% -pass 1 %AddParams% \"out\""));
    TBatchScript onePass(TScriptDialect::Bat);
    onePass.AddFile(1, p, QStringLiteral("in"), QStringLiteral("out"), false, true);
    EXPECT_EQ(onePass.Lines()[8], QStringLiteral("%ffmpeg% -y -i \"in\" %VCodec% %VParams% %ACodec% %AParams% %AdvParams% -preset:v faster %AddParams% \"out\""));

    EXPECT_EQ(ScriptDialectFor(QStringLiteral("/x/run.SH")), TScriptDialect::Sh);
    EXPECT_EQ(ScriptDialectFor(QStringLiteral("/x/run.bat")), TScriptDialect::Bat);
    EXPECT_EQ(ScriptDialectFor(QStringLiteral("/x/run")), TScriptDialect::Bat);
}

// Run under sh with an encoder that echoes its arguments: every name stays one argument and
// the pieces split as the real run splits them.
TEST_F(BatchScriptTest, ShScriptKeepsAwkwardNamesWhole)
{
    const QString awkward = dir.filePath(QStringLiteral("it's a \"100%\" $HOME `x` clip.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(awkward, 1));
    AppParams.ffmpeg = MakeScriptedFFmpeg(dir.path(), QStringLiteral("echoargs\n"));
    TConversionOptions options = DefaultOptions(vcH264);
    options.Settings.Avi.Video2Pass = true;
    options.Settings.Advanced.AdditionalParams = {QStringLiteral("-metadata title=\"my clip\"")};
    const QString sh = dir.filePath(QStringLiteral("awkward.sh"));
    ASSERT_TRUE(run.Run(Items({awkward}), options, sh).NormalEnd);

    const testsupport::ProcessResult r = testsupport::runProgram(QStringLiteral("sh"), {sh});
    ASSERT_FALSE(r.crashed) << r.err.toStdString();   // "read" at the end of input answers 1
    const QString output = awkward.left(awkward.size() - 3) + QStringLiteral("avi");
    const TCommandPieces pieces = PiecesFor(awkward, options);
    QStringList expected;
    for (int pass : {1, 2}) {
        QStringList args = FFmpegConversionArguments(pieces, awkward, output, pass, true);
        args.replace(2, awkward);            // the script hands over the plain names
        args.replace(args.size() - 1, output);
        expected << args;
    }
    const QStringList echoed = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The final prompt has no line break of its own.
    QStringList args = echoed;
    if (!args.isEmpty() && args.last().startsWith(QLatin1String("Press Enter")))
        args.removeLast();
    EXPECT_EQ(args, expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("title=my clip")));
}

// A jobs file: one line per file, run by sh on its own, passes the direct run's arguments;
// two passes run in a temporary folder of their own that is gone afterwards.
TEST_F(BatchScriptTest, JobsLinesAreSelfContainedAndPassTheDirectRunsArguments)
{
    const QString awkward = dir.filePath(QStringLiteral("it's a \"100%\" $HOME `x` clip.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(awkward, 1));
    const QString plain = Clip(QStringLiteral("plain.3gp"));
    AppParams.ffmpeg = MakeScriptedFFmpeg(dir.path(), QStringLiteral("echoargs\n"));
    TConversionOptions options = DefaultOptions(vcH264);
    options.Settings.Avi.Video2Pass = true;
    options.Settings.Advanced.AdditionalParams = {QStringLiteral("-metadata title=\"my clip\"")};
    const QString jobs = dir.filePath(QStringLiteral("batch.JOBS"));
    EXPECT_EQ(ScriptDialectFor(jobs), TScriptDialect::Jobs);
    ASSERT_TRUE(run.Run(Items({awkward, plain}), options, jobs).NormalEnd);

    const QStringList lines = SplitLines(testsupport::readFile(jobs), "\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(QFileInfo(jobs).isExecutable());
    const QString output = awkward.left(awkward.size() - 3) + QStringLiteral("avi");
    const TCommandPieces pieces = PiecesFor(awkward, options);
    QStringList expected;
    for (int pass : {1, 2}) {
        QStringList args = FFmpegConversionArguments(pieces, awkward, output, pass, true);
        EXPECT_EQ(args[2], FFmpegFileArgument(awkward));
        args.replace(2, awkward);   // the fake encoder takes FFmpeg's "file:" off
        args.replace(args.size() - 1, output);
        expected << args;
    }
    const testsupport::ProcessResult r = testsupport::runProgram(QStringLiteral("sh"), {QStringLiteral("-c"), lines[0]});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // One pass: the bare call.
    options.Settings.Avi.Video2Pass = false;
    ASSERT_TRUE(run.Run(Items({plain}), options, jobs).NormalEnd);
    const QStringList single = SplitLines(testsupport::readFile(jobs), "\n");
    ASSERT_EQ(single.size(), 1);
    EXPECT_TRUE(single[0].startsWith(ShellQuote(AppParams.ffmpeg) + QStringLiteral(" -y -i file:"))) << single[0].toStdString();
    EXPECT_FALSE(single[0].contains(QStringLiteral("mktemp")));
}
