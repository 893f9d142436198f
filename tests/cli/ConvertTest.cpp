// tavrin-cli convert and script with the real FFmpeg on clips made here.
#include "cli/ConvertCliFixture.h"
#include "core/filelist/UndecodableName.h"

#include "support/KilledWriter.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST_F(ConvertCli, ConvertsEveryFileWithProgressAndOneResultLineEach)
{
    // The folder "out" does not exist yet, so convert must create the output folder.
    const auto r = cli(QStringLiteral("convert"), {QStringLiteral("--output-dir"), path("out"), clips[0], clips[1]});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // There is one result line per input, in the order given, each with the full output name.
    EXPECT_EQ(Lines(r.out),
              (QStringList{clips[0] + QStringLiteral(" -> ") + path("out/a.avi") + QStringLiteral(": Done"),
                           clips[1] + QStringLiteral(" -> ") + path("out/b b.avi") + QStringLiteral(": Done")}));
    EXPECT_GT(QFileInfo(path("out/b b.avi")).size(), 1000);
    const QString err = QString::fromUtf8(r.err);
    EXPECT_TRUE(err.contains(QStringLiteral("[2/2] "))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral(" speed ")));
    // Every progress line gives the file's time left and, in a batch, the whole run's.
    const QRegularExpression left(QStringLiteral(", (\\d+:\\d\\d|\\?) left \\(all files (\\d+:\\d\\d|\\?)\\)$"));
    // Only lines containing "% frame " count as progress lines. The other stderr lines are left
    // out.
    const QStringList progress = err.split(QLatin1Char('\n')).filter(QStringLiteral("% frame "));
    ASSERT_FALSE(progress.isEmpty()) << err.toStdString();
    for (const QString &line : progress)
        EXPECT_TRUE(left.match(line).hasMatch()) << line.toStdString();
}

TEST_F(ConvertCli, PoliciesFormatsAndFailures)
{
    // MPEG-1 takes only the standard frame rates: a 25 fps clip.
    const QString pal = path("pal.3gp");
    ASSERT_TRUE(testsupport::makeClip(pal, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            QStringLiteral("testsrc=size=176x144:rate=25:duration=1"),
                                            QStringLiteral("-c:v"), QStringLiteral("h263")}));
    // An existing a.mpg must be skipped and left exactly as it was, while pal.3gp is still
    // converted.
    ASSERT_TRUE(testsupport::writeFile(path("a.mpg"), "old"));
    auto r = cli(QStringLiteral("convert"), {QStringLiteral("--if-exists"), QStringLiteral("skip"),
                                             QStringLiteral("--format"), QStringLiteral("mpg"), clips[0], pal});
    // A skipped file does not make the run fail, so the status stays 0.
    EXPECT_EQ(r.exitCode, 0) << r.out.constData();
    EXPECT_EQ(Lines(r.out).value(0), clips[0] + QStringLiteral(" -> ") + path("a.mpg") + QStringLiteral(": Skipped"));
    EXPECT_EQ(testsupport::readFile(path("a.mpg")), QByteArray("old"));
    EXPECT_GT(QFileInfo(path("pal.mpg")).size(), 1000);

    const QString bad = path("bad.3gp");
    // 2000 bytes of 'x' are not a clip FFmpeg can read. That row fails with an "Error (" line and
    // status 1, while the next input is still converted.
    ASSERT_TRUE(testsupport::writeFile(bad, QByteArray(2000, 'x')));
    r = cli(QStringLiteral("convert"), {bad, clips[2]});
    EXPECT_EQ(r.exitCode, 1);
    const QStringList lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(bad + QStringLiteral(" -> ") + path("bad.avi") + QStringLiteral(": Error (")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(": Done")));
    // No output is left for the failed row.
    EXPECT_FALSE(QFileInfo::exists(path("bad.avi")));
}

TEST_F(ConvertCli, ExitStatusesForUsageSettingsAndMissingFFmpeg)
{
    // Each of these is refused with status 2 before converting: no inputs, --if-exists ask, format
    // mkv, or a missing profile. A missing FFmpeg gives status 3.
    EXPECT_EQ(cli(QStringLiteral("convert"), {}).exitCode, 2);
    EXPECT_EQ(cli(QStringLiteral("convert"), {QStringLiteral("--if-exists"), QStringLiteral("ask"), clips[0]}).exitCode,
              2);
    EXPECT_EQ(cli(QStringLiteral("convert"), {QStringLiteral("--format"), QStringLiteral("mkv"), clips[0]}).exitCode,
              2);
    EXPECT_EQ(cli(QStringLiteral("script"), {clips[0]}).exitCode, 2);   // no --out
    EXPECT_EQ(cli(QStringLiteral("convert"), {clips[0]}, {QStringLiteral("--ffmpeg"), path("no-ffmpeg")}).exitCode, 3);
    EXPECT_EQ(cli(QStringLiteral("convert"), {clips[0]}, {QStringLiteral("--profile"), path("none.ini")}).exitCode, 2);
    // None of the refused runs produced a.avi.
    EXPECT_FALSE(QFileInfo::exists(path("a.avi")));
}

TEST_F(ConvertCli, ScriptInBothDialects)
{
    // An existing "b b.avi" with skip leaves the second file out of the script.
    ASSERT_TRUE(testsupport::writeFile(path("b b.avi"), "exists"));
    for (const char *name : {"run.bat", "run.sh"}) {
        const auto r =
            cli(QStringLiteral("script"), {QStringLiteral("--out"), path(name), QStringLiteral("--if-exists"),
                                           QStringLiteral("skip"), clips[0], clips[1], clips[2]});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString text = QString::fromUtf8(testsupport::readFile(path(name)));
        // The files keep their numbers in the script: file 3 is present while file 2 is missing.
        EXPECT_TRUE(text.contains(QStringLiteral(" file 1 ")));
        EXPECT_FALSE(text.contains(QStringLiteral(" file 2 ")));
        EXPECT_TRUE(text.contains(QStringLiteral(" file 3 ")));
        // The dialect follows the extension: only the .bat script uses CRLF line ends.
        EXPECT_EQ(text.contains(QStringLiteral("\r\n")), QString::fromLatin1(name).endsWith(QLatin1String(".bat")));
    }
    // Writing a script converts nothing by itself.
    EXPECT_FALSE(QFileInfo::exists(path("a.avi")));
}

TEST_F(ConvertCli, LeftoversOfAKilledRunAreNeverTakenForFinishedFiles)
{
    // An earlier version's run killed mid-file left an empty claim under the final name; any
    // run killed mid-file leaves the partial file under a hidden temporary name. The user's
    // own files stay, whatever their names.
    ASSERT_TRUE(testsupport::writeFile(path("a.avi"), ""));
    // LeaveKilledHiddenFile returns the name of the hidden partial file it made. An empty name
    // means it made none.
    const QString left = testsupport::LeaveKilledHiddenFile(path("a.avi"));
    ASSERT_FALSE(left.isEmpty());
    // Files of the user whose names resemble leftovers must not be touched.
    const QStringList users = {path(".report.draft1.part"), path(".budget.2024v2.part.xlsx"),
                               path(".a.Xy12Ab.part.avi")};
    for (const QString &name : users)
        ASSERT_TRUE(testsupport::writeFile(name, "mine"));
    // Even with skip the result is Done, because the empty a.avi is not counted as an existing
    // output.
    const auto r = cli(QStringLiteral("convert"), {QStringLiteral("--if-exists"), QStringLiteral("skip"), clips[0]});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Lines(r.out), QStringList{clips[0] + QStringLiteral(" -> ") + path("a.avi") + QStringLiteral(": Done")});
    EXPECT_GT(QFileInfo(path("a.avi")).size(), 1000);
    // The hidden file went, and the run said so.
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(
        QStringLiteral("Removed an unfinished file left by an interrupted run: ") + left))
        << r.err.constData();
    for (const QString &name : users)
        EXPECT_EQ(testsupport::readFile(name), QByteArray("mine")) << name.toStdString();
}

TEST_F(ConvertCli, OutputsNeverReplaceAnInputOfTheSameRun)
{
    // The first run makes c.avi, which the second run then takes as one of its inputs.
    ASSERT_EQ(cli(QStringLiteral("convert"), {clips[2]}).exitCode, 0);
    const QByteArray cAvi = testsupport::readFile(path("c.avi"));
    // c.avi is an input; the output of c.3gp would be c.avi, that of c.avi itself.
    const auto r = cli(QStringLiteral("convert"),
                       {QStringLiteral("--if-exists"), QStringLiteral("overwrite"), clips[2], path("c.avi")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(
        Lines(r.out),
        (QStringList{clips[2] + QStringLiteral(" -> ") + path("c_001.avi") + QStringLiteral(": OK - Renamed"),
                     path("c.avi") + QStringLiteral(" -> ") + path("c_002.avi") + QStringLiteral(": OK - Renamed")}));
    // c.avi keeps the exact bytes it had before the second run.
    EXPECT_EQ(testsupport::readFile(path("c.avi")), cAvi);
}

TEST_F(ConvertCli, TwoRunsRacingForOneOutputNameGetOneNameEach)
{
    QDir().mkpath(path("A"));
    QDir().mkpath(path("B"));
    ASSERT_TRUE(QFile::copy(clips[0], path("A/x.3gp")));
    ASSERT_TRUE(QFile::copy(clips[0], path("B/x.3gp")));
    // Both runs start before either is waited on, so they compete for out/x.avi at the same time.
    QProcess runs[2];
    for (int i = 0; i < 2; ++i) {
        runs[i].start(testsupport::cliPath(),
                      {QStringLiteral("--ffmpeg"), testsupport::realFFmpeg(), QStringLiteral("--mediainfo"),
                       QStringLiteral("none"), QStringLiteral("convert"), QStringLiteral("--output-dir"), path("out"),
                       QStringLiteral("--if-exists"), QStringLiteral("rename"), path(i == 0 ? "A/x.3gp" : "B/x.3gp")});
    }
    QStringList outputs;
    for (QProcess &p : runs) {
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        const QString line = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        // The output name is the text between " -> " and the next ": ". From "…/x.3gp ->
        // /t/out/x.avi: Done" this gives /t/out/x.avi.
        outputs << line.section(QStringLiteral(" -> "), 1).section(QStringLiteral(": "), 0, 0);
    }
    // The runs may finish in either order, so the names are sorted before comparing.
    outputs.sort();
    EXPECT_EQ(outputs, (QStringList{path("out/x.avi"), path("out/x_001.avi")}));
    for (const QString &o : outputs)
        EXPECT_GT(QFileInfo(o).size(), 1000) << o.toStdString();
    // Exactly two files in out, hidden files included: neither run left a temporary file behind.
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(ConvertCli, FolderTreesAndListFilesAsInput)
{
    // A tree walked as "Add folder" walks it: supported files only, each folder's files in
    // name order, the subfolders after.
    QDir(dir.path()).mkpath("tree/sub");
    for (const char *name : {"tree/z.3gp", "tree/sub/y.3gp"})
        ASSERT_TRUE(QFile::copy(clips[0], path(name)));
    ASSERT_TRUE(testsupport::writeFile(path("tree/notes.txt"), "not a clip"));
    // A list file names files one a line; unsupported names are left out, a missing one is reported.
    ASSERT_TRUE(testsupport::writeFile(path("clips.lst"), (clips[1] + "\r\n" + path("tree/notes.txt") + "\r\n"
                                                           + path("gone.3gp") + "\r\n" + path("tree/z.3gp") + "\r\n")
                                                              .toUtf8()));
    const auto r =
        cli(QStringLiteral("script"), {path("tree"), path("clips.lst"), QStringLiteral("--out"), path("run.sh")});
    // One missing name in the list file gives status 1. The script is still written for the other
    // files.
    EXPECT_EQ(r.exitCode, 1);
    // The missing file is the only line on stderr.
    EXPECT_EQ(QString::fromUtf8(r.err), path("gone.3gp").prepend("tavrin-cli: ") + ": No such file or directory\n");
    const QString script = QString::fromUtf8(testsupport::readFile(path("run.sh")));
    QList<qsizetype> at;
    for (const char *name : {"tree/z.3gp", "tree/sub/y.3gp", "b b.3gp"})
        at << script.indexOf(QStringLiteral("'-i' 'file:") + path(name) + "'");
    EXPECT_GT(at[0], 0) << script.toStdString();
    EXPECT_GT(at[1], at[0]);
    EXPECT_GT(at[2], at[1]);
    EXPECT_TRUE(script.contains(" file 3 "));
    EXPECT_FALSE(script.contains(" file 4 "));   // tree/z.3gp is taken once
    EXPECT_FALSE(script.contains("notes.txt"));
}

TEST_F(ConvertCli, JsonLinesAndTheReasonsOfFailures)
{
    const QString bad = path("bad.3gp");
    ASSERT_TRUE(testsupport::writeFile(bad, QByteArray(2000, 'x')));
    const auto r = cli(QStringLiteral("convert"), {QStringLiteral("--json"), clips[0], bad, path("missing.3gp"),
                                                   QStringLiteral("--output-dir=") + path("out")});
    EXPECT_EQ(r.exitCode, 1);
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    // There is one JSON line per input, including the missing one, and status 1 because rows
    // failed.
    ASSERT_EQ(lines.size(), 3) << r.out.constData();
    QList<QJsonObject> objects;
    for (const QByteArray &line : lines) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line.constData();
        objects << doc.object();
    }
    // One line per input, in the order of the inputs, with absolute names; exitCode is null
    // where FFmpeg never ran, and a failure says why in "error".
    EXPECT_EQ(objects[0]["input"].toString(), clips[0]);
    EXPECT_EQ(objects[0]["output"].toString(), path("out/a.avi"));
    EXPECT_EQ(objects[0]["status"].toString(), QStringLiteral("Done"));
    EXPECT_EQ(objects[0]["result"].toString(), QStringLiteral("done"));
    EXPECT_EQ(objects[0]["exitCode"].toInt(-1), 0);
    EXPECT_FALSE(objects[0].contains("error"));
    EXPECT_GT(objects[0]["seconds"].toDouble(), 0.0);
    EXPECT_EQ(objects[1]["input"].toString(), bad);
    EXPECT_EQ(objects[1]["result"].toString(), QStringLiteral("failed"));
    // The row's status and error carry FFmpeg's reason, as the error log does.
    EXPECT_FALSE(objects[1]["error"].toString().isEmpty());
    // The status text is built as "Error (<exitCode>): <error>" from the same row's fields.
    EXPECT_EQ(objects[1]["status"].toString(),
              QStringLiteral("Error (%1): %2").arg(objects[1]["exitCode"].toInt()).arg(objects[1]["error"].toString()));
    EXPECT_NE(objects[1]["exitCode"].toInt(), 0);
    EXPECT_EQ(objects[2]["input"].toString(), path("missing.3gp"));
    EXPECT_EQ(objects[2]["result"].toString(), QStringLiteral("failed"));
    EXPECT_EQ(objects[2]["status"].toString(), QStringLiteral("No such file or directory"));
    EXPECT_EQ(objects[2]["error"].toString(), QStringLiteral("No such file or directory"));
    EXPECT_TRUE(objects[2]["exitCode"].isNull());

    // The failed file's name, status and FFmpeg's last lines from the error log.
    const QString err = QString::fromUtf8(r.err);
    EXPECT_TRUE(err.contains(QStringLiteral("tavrin-cli: %1: No such file or directory\n").arg(path("missing.3gp"))));
    EXPECT_TRUE(err.contains(QStringLiteral("tavrin-cli: %1: Error (").arg(bad))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("moov atom not found"))) << err.toStdString();

    // --quiet leaves stdout empty and keeps the reasons.
    const auto quiet = cli(QStringLiteral("convert"), {QStringLiteral("-q"), bad, clips[1]});
    // -q leaves stdout empty and keeps no progress lines. The failure reason and status 1 stay.
    EXPECT_EQ(quiet.exitCode, 1);
    EXPECT_TRUE(quiet.out.isEmpty());
    EXPECT_FALSE(quiet.err.contains(" frame ")) << quiet.err.constData();
    EXPECT_TRUE(quiet.err.contains("moov atom not found"));
}

TEST_F(ConvertCli, TruncatedClipIsReportedShortNotDone)
{
    // An 8-second clip whose header survives the cut: FFmpeg decodes what is left, warns and
    // ends with success.
    const QString whole = path("whole.3gp");
    // +faststart puts the header at the front, so it survives cutting off the tail.
    ASSERT_TRUE(
        testsupport::makeClip(whole, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                      QStringLiteral("testsrc=size=176x144:rate=15:duration=8"), QStringLiteral("-c:v"),
                                      QStringLiteral("h263"), QStringLiteral("-b:v"), QStringLiteral("128k"),
                                      QStringLiteral("-movflags"), QStringLiteral("+faststart")}));
    const QByteArray bytes = testsupport::readFile(whole);
    const QString cut = path("cut.3gp");
    // Only the first 30% of the bytes is kept. A 100000-byte clip becomes 30000 bytes.
    ASSERT_TRUE(testsupport::writeFile(cut, bytes.left(bytes.size() * 3 / 10)));

    const auto r = cli(QStringLiteral("convert"), {whole, cut});
    // A conversion that ends with success but gives output too short still fails the run.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QStringList lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    EXPECT_EQ(lines[0], whole + QStringLiteral(" -> ") + path("whole.avi") + QStringLiteral(": Done"));
    const QString prefix = cut + QStringLiteral(" -> ") + path("cut.avi") + QStringLiteral(": Output too short: ");
    EXPECT_TRUE(lines[1].startsWith(prefix)) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" s of 8.0 s \u2014 partial file kept"))) << lines[1].toStdString();
    // What FFmpeg made is kept; the error log tells why the row failed.
    EXPECT_GT(QFileInfo(path("cut.avi")).size(), 1000);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("tavrin-cli: %1: Output too short: ").arg(cut)))
        << r.err.toStdString();
}

TEST_F(ConvertCli, SettingsFileGivesTheDesktopDefaultsAndProfileWins)
{
    // The program's directory is where the program is: a copy of it in a folder of our own.
    const QString app = path("app");
    ASSERT_TRUE(QDir(dir.path()).mkdir("app"));
    // A copy of the program is used, so that the tavrin.ini beside it is the settings file it
    // reads.
    ASSERT_TRUE(QFile::copy(testsupport::cliPath(), app + "/tavrin-cli"));
    // The copy gets the original's permissions, so it can still run.
    ASSERT_TRUE(QFile::setPermissions(app + "/tavrin-cli", QFile::permissions(testsupport::cliPath())));
    // The settings file gives H.264 as the default codec, chosen/ as the output folder, and a
    // choice that skips an existing output, as the expected lines show.
    ASSERT_TRUE(testsupport::writeFile(
        app + "/tavrin.ini",
        "[MAIN]\nDefaultVideoCodec=H.264\ncbOutputExists=2\nOutIn=0\nOutDir=" + path("chosen").toUtf8() + "\n"));
    // This helper starts the copy, not the installed program that cli() would start.
    auto run = [&](const QStringList &args) {
        return testsupport::runProgram(
            app + "/tavrin-cli", QStringList{"--ffmpeg", testsupport::realFFmpeg(), "--mediainfo", "none"} + args);
    };
    auto r = run({"command", clips[0]});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    // With no profile, the settings file's default codec decides the preview.
    EXPECT_TRUE(r.out.contains(" -c:v libx264 ")) << r.out.constData();
    const QString xvid = path("xvid.ini");
    ASSERT_TRUE(testsupport::writeFile(xvid, "[AVI]\nVideoCodec=Xvid\n"));
    r = run({"command", clips[0], "--profile", xvid});
    // A profile beats the settings file.
    EXPECT_TRUE(r.out.contains(" -c:v libxvid ")) << r.out.constData();

    // The output folder and the "If output file exists" choice; options still win.
    ASSERT_TRUE(QDir(dir.path()).mkdir("chosen"));
    ASSERT_TRUE(testsupport::writeFile(path("chosen/a.avi"), "old"));
    r = run({"convert", clips[0]});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(QString::fromUtf8(r.out), clips[0] + " -> " + path("chosen/a.avi") + ": Skipped\n");
    r = run({"convert", "--if-exists", "rename", clips[0]});
    // The --if-exists option beats the settings file's choice.
    EXPECT_EQ(QString::fromUtf8(r.out), clips[0] + " -> " + path("chosen/a_001.avi") + ": OK - Renamed\n");
}

TEST_F(ConvertCli, JobsFileRunByParallelGivesTheOutputsOfConvert)
{
    const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
    // The test is skipped where GNU parallel is not installed.
    if (parallel.isEmpty())
        GTEST_SKIP() << "needs GNU parallel";
    // Two passes: each line must keep its pass log to itself.
    const QString twoPass = path("two.ini");
    ASSERT_TRUE(testsupport::writeFile(twoPass, "[AVI]\nVideo2Pass=1\n"));
    const QStringList global{QStringLiteral("--profile"), twoPass};
    auto r = cli(QStringLiteral("script"),
                 {QStringLiteral("--out"), path("batch.jobs"), QStringLiteral("--output-dir"), path("jobs"), clips[0],
                  clips[1], clips[2]},
                 global);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // A jobs file has one command line per input. The line for "b b.3gp" quotes the name inside
    // "file:…".
    const QStringList lines =
        QString::fromUtf8(testsupport::readFile(path("batch.jobs"))).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" 'file:") + path("b b.3gp") + "' ")) << lines[1].toStdString();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // TMPDIR is also pointed at the test folder, so any pass logs or temporary folders left behind
    // would show up in the checks at the end.
    env.insert(QStringLiteral("HOME"), dir.path());   // parallel keeps its state there
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.setStandardInputFile(path("batch.jobs"));
    // parallel reads the jobs from stdin and runs two at a time, so two-pass jobs run side by
    // side.
    p.start(parallel, {QStringLiteral("-j2")});
    ASSERT_TRUE(p.waitForFinished(240000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().right(2000).constData();

    r = cli(QStringLiteral("convert"), {QStringLiteral("--output-dir"), path("direct"), clips[0], clips[1], clips[2]},
            global);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    for (const char *name : {"a.avi", "b b.avi", "c.avi"}) {
        SCOPED_TRACE(name);
        const QByteArray direct = testsupport::readFile(path("direct/") + name);
        EXPECT_GT(direct.size(), 1000);
        // Each output made by the jobs must be byte for byte the same as the one made by a direct
        // convert with the same profile.
        EXPECT_EQ(testsupport::readFile(path("jobs/") + name), direct);
    }
    // No pass log is left behind, in the folder or in the temporary one.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.log*")}, QDir::Files), QStringList());
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("tmp.*")}, QDir::Dirs), QStringList());
}

TEST_F(ConvertCli, Mp4KeepsRecordingTimeMetadataAndFileDate)
{
    // A QuickTime clip: it holds the title as well.
    const QString clip = path("clip.mov");
    ASSERT_TRUE(testsupport::makeClip(
        clip, {QStringLiteral("-f"),        QStringLiteral("lavfi"),
               QStringLiteral("-i"),        QStringLiteral("testsrc=size=176x144:rate=15:duration=1"),
               QStringLiteral("-f"),        QStringLiteral("lavfi"),
               QStringLiteral("-i"),        QStringLiteral("sine=sample_rate=8000:duration=1"),
               QStringLiteral("-c:v"),      QStringLiteral("h263"),
               QStringLiteral("-c:a"),      QStringLiteral("aac"),
               QStringLiteral("-ac"),       QStringLiteral("1"),
               QStringLiteral("-metadata"), QStringLiteral("creation_time=2009-06-01T10:20:30Z"),
               QStringLiteral("-metadata"), QStringLiteral("title=Birthday"),
               QStringLiteral("-metadata"), QStringLiteral("location=+48.8577+002.2950/")}));
    // The file date is 10:21:00 and differs from the creation_time of 10:20:30. That way the
    // checks can tell which of the two ended up on the output.
    const QDateTime recorded(QDate(2009, 6, 1), QTime(10, 21, 0), Qt::UTC);
    {
        QFile f(clip);
        // setFileTime needs an open file. Opening in Append mode leaves the content unchanged.
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(recorded, QFileDevice::FileModificationTime));
    }
    // ffprobe is taken from the same folder as the real FFmpeg.
    const QString ffprobe = QFileInfo(testsupport::realFFmpeg()).dir().filePath(QStringLiteral("ffprobe"));
    auto probe = [&](const QString &file, const char *what) {
        // Each probe prints the asked entries as key=value lines, without section headers.
        const auto r = testsupport::runProgram(ffprobe, {QStringLiteral("-v"), QStringLiteral("error"),
                                                         QStringLiteral("-show_entries"), QString::fromLatin1(what),
                                                         QStringLiteral("-of"), QStringLiteral("default=nw=1"), file});
        return QString::fromUtf8(r.out);
    };
    const QString profile =
        testsupport::sourceDir() + QStringLiteral("/resources/profiles/Phone clips to MP4 (H.264-AAC).ini");
    struct Case {
        const char *name;
        QStringList global, options;
    };
    // The --format option and the shipped phone profile must give the same MP4.
    const Case cases[] = {
        {"format", {}, {QStringLiteral("--format"), QStringLiteral("mp4")}},
        {"phone profile", {QStringLiteral("--profile"), profile}, {}},
    };
    for (const Case &c : cases) {
        const QString outDir = path(c.name);
        const auto r = cli(QStringLiteral("convert"),
                           QStringList{QStringLiteral("--output-dir"), outDir} << c.options << clip, c.global);
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err.toStdString();
        const QString out = outDir + QStringLiteral("/clip.mp4");
        EXPECT_EQ(probe(out, "stream=codec_name"), QStringLiteral("codec_name=h264\ncodec_name=aac\n")) << c.name;
        const QString tags = probe(out, "format_tags=creation_time,title,location");
        EXPECT_TRUE(tags.contains(QStringLiteral("creation_time=2009-06-01T10:20:30")))
            << c.name << ": " << tags.toStdString();
        EXPECT_TRUE(tags.contains(QStringLiteral("title=Birthday"))) << c.name << ": " << tags.toStdString();
        EXPECT_TRUE(tags.contains(QStringLiteral("location=+48.8577+002.2950/")))
            << c.name << ": " << tags.toStdString();
        const QStringList boxes = testsupport::mp4TopLevelBoxes(out);
        // moov must come before mdat, which is what +faststart gives. The next check makes sure
        // moov is there at all.
        EXPECT_LT(boxes.indexOf(QStringLiteral("moov")), boxes.indexOf(QStringLiteral("mdat")))
            << boxes.join(' ').toStdString();
        EXPECT_GE(boxes.indexOf(QStringLiteral("moov")), 0);
        // The output gets the input's file date, not its creation_time.
        EXPECT_EQ(QFileInfo(out).lastModified(), recorded) << c.name;
    }

    // Switched off: no metadata at all (FFmpeg would copy the title by itself), dated now.
    const auto command = cli(QStringLiteral("command"), {clip},
                             {QStringLiteral("--no-keep-dates"), QStringLiteral("--profile"), profile});
    ASSERT_EQ(command.exitCode, 0) << command.err.toStdString();
    // With --no-keep-dates, the preview drops all metadata with -map_metadata -1.
    EXPECT_TRUE(command.out.contains("-movflags +faststart -map_metadata -1")) << command.out.toStdString();
    const auto r =
        cli(QStringLiteral("convert"),
            {QStringLiteral("--output-dir"), path("off"), QStringLiteral("--format"), QStringLiteral("mp4"), clip},
            {QStringLiteral("--no-keep-dates")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Without keeping dates, the output is dated at the time of the run, far past the recorded
    // date.
    EXPECT_GT(QFileInfo(path("off/clip.mp4")).lastModified(), recorded.addYears(10));
    const QString offTags = probe(path("off/clip.mp4"), "format_tags=creation_time,title,location");
    EXPECT_FALSE(offTags.contains(QStringLiteral("title="))) << offTags.toStdString();
    EXPECT_FALSE(offTags.contains(QStringLiteral("creation_time=2009"))) << offTags.toStdString();
    EXPECT_FALSE(offTags.contains(QStringLiteral("location="))) << offTags.toStdString();

    // An AVI keeps the file date as well.
    const auto avi = cli(QStringLiteral("convert"), {QStringLiteral("--output-dir"), path("avi"), clip});
    ASSERT_EQ(avi.exitCode, 0) << avi.err.toStdString();
    // An AVI output also gets the input's file date.
    EXPECT_EQ(QFileInfo(path("avi/clip.avi")).lastModified(), recorded);
}

TEST_F(ConvertCli, Mp4CarriesTextSubtitlesAndNamesTheOthers)
{
    // An MKV with an SRT track; the FFmpeg in use also reports a DVD bitmap subtitle at 0:3,
    // which no MP4 holds.
    const QString srt = path("s.srt");
    ASSERT_TRUE(testsupport::writeFile(srt, "1\n00:00:00,000 --> 00:00:00,800\nHello\n"));
    const QString clip = path("clip.mkv");
    ASSERT_TRUE(
        testsupport::makeClip(clip, {QStringLiteral("-f"),   QStringLiteral("lavfi"),
                                     QStringLiteral("-i"),   QStringLiteral("testsrc=size=176x144:rate=15:duration=1"),
                                     QStringLiteral("-f"),   QStringLiteral("lavfi"),
                                     QStringLiteral("-i"),   QStringLiteral("sine=sample_rate=8000:duration=1"),
                                     QStringLiteral("-i"),   srt,
                                     QStringLiteral("-map"), QStringLiteral("0"),
                                     QStringLiteral("-map"), QStringLiteral("1"),
                                     QStringLiteral("-map"), QStringLiteral("2"),
                                     QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                                     QStringLiteral("-c:a"), QStringLiteral("aac"),
                                     QStringLiteral("-c:s"), QStringLiteral("srt")}));
    const QString ffmpeg = path("ffmpeg");
    // When the first argument is -i, the wrapper runs the real FFmpeg, appends a dvd_subtitle
    // stream line and exits 1. Every other call goes straight to the real FFmpeg.
    ASSERT_TRUE(
        testsupport::writeFile(ffmpeg, QStringLiteral("#!/bin/sh\n"
                                                      "if [ \"$1\" = \"-i\" ]; then '%1' \"$@\"; echo '    Stream "
                                                      "#0:3: Subtitle: dvd_subtitle, 720x576'; exit 1; fi\n"
                                                      "exec '%1' \"$@\"\n")
                                           .arg(testsupport::realFFmpeg())
                                           .toUtf8()));
    QFile::setPermissions(ffmpeg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const auto r =
        cli(QStringLiteral("convert"),
            {QStringLiteral("--output-dir"), path("out"), QStringLiteral("--format"), QStringLiteral("mp4"), clip},
            {QStringLiteral("--ffmpeg"), ffmpeg});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The bitmap subtitle is named on the result line, and the run still counts as Done.
    EXPECT_TRUE(r.out.contains("Done (subtitle not carried: dvd_subtitle)")) << r.out.toStdString();
    const QString ffprobe = QFileInfo(testsupport::realFFmpeg()).dir().filePath(QStringLiteral("ffprobe"));
    const auto streams =
        testsupport::runProgram(ffprobe, {QStringLiteral("-v"), QStringLiteral("error"),
                                          QStringLiteral("-show_entries"), QStringLiteral("stream=codec_name"),
                                          QStringLiteral("-of"), QStringLiteral("csv=p=0"), path("out/clip.mp4")});
    // The SRT track reaches the MP4 as mov_text next to the video and the audio.
    EXPECT_EQ(QString::fromUtf8(streams.out), QStringLiteral("h264\naac\nmov_text\n"));
}

TEST_F(ConvertCli, Mp4ScriptsInBothDialects)
{
    for (const char *name : {"mp4.sh", "mp4.bat"}) {
        const auto r = cli(QStringLiteral("script"), {QStringLiteral("--out"), path(name), QStringLiteral("--format"),
                                                      QStringLiteral("mp4"), clips[0]});
        ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err.toStdString();
        const QByteArray script = testsupport::readFile(path(name));
        // A batch file keeps the pieces as text; an sh script quotes every argument.
        const bool sh = QByteArray(name).endsWith(".sh");
        const QByteArray expected = sh ? "'-c:v' 'libx264' '-preset:v' 'medium'" : "VCodec=-c:v libx264";
        EXPECT_TRUE(sh || script.contains("VParams=-preset:v medium")) << script.toStdString();
        const QByteArray metadata =
            sh ? "'-movflags' '+faststart' '-map_metadata' '0'" : "-movflags +faststart -map_metadata 0";
        EXPECT_TRUE(script.contains(expected)) << script.toStdString();
        EXPECT_TRUE(script.contains(metadata)) << script.toStdString();
        EXPECT_TRUE(script.contains("a.mp4")) << script.toStdString();
    }
    // mkv is refused with status 2, and the message lists the formats that are accepted.
    const auto r = cli(QStringLiteral("convert"), {QStringLiteral("--format"), QStringLiteral("mkv"), clips[0]});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("avi, mpg or mp4")) << r.err.toStdString();
}

TEST_F(ConvertCli, NamesThatAreNotUtf8AreRefusedAndNothingIsMade)
{
    QDir(dir.path()).mkpath(QStringLiteral("raw"));
    ASSERT_TRUE(QFile::copy(clips[0], path("raw/x.3gp")));
    // The file name gets a raw 0xFF byte that is not valid UTF-8. The expected message shows that
    // byte as U+FFFD.
    ASSERT_TRUE(testsupport::renameToRawName(path("raw/x.3gp"), "bad\xff.3gp"));
    const QString expected =
        QStringLiteral("tavrin-cli: %1: The file name is not valid UTF-8. Rename the file to convert it.\n")
            .arg(path("raw/bad\uFFFD.3gp"));
    // Found in a folder, and given as an argument: the shell hands over the raw bytes.
    const auto fromFolder = cli(QStringLiteral("convert"), {path("raw")});
    // printf turns the octal escape into the same raw byte, so the argument reaches the program as
    // the shell would pass it.
    const auto fromArgument = testsupport::runProgram(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral(
             "exec \"$0\" --ffmpeg \"$1\" --mediainfo none convert \"$(printf '%s/raw/bad\\377.3gp' \"$2\")\""),
         testsupport::cliPath(), testsupport::realFFmpeg(), dir.path()});
    for (const auto &r : {fromFolder, fromArgument}) {
        // Both the name found in a folder and the name given as an argument are refused with
        // status 1, the exact message, and nothing on stdout.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(QString::fromUtf8(r.err), expected);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.constData();
    }
    // Nothing beside it, under a decodable name or a raw one.
    EXPECT_TRUE(QDir(path("raw")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(UndecodableNamesIn(path("raw")), QStringList{QStringLiteral("bad\uFFFD.3gp")});
    // The raw-named file is removed again through its bytes.
    EXPECT_TRUE(testsupport::removeRawName(path("raw"), "bad\xff.3gp"));
}

TEST_F(ConvertCli, LineBreaksInANameRefusedByABatchFileKeptQuotedBySh)
{
    for (const char *name : {"two\nlines.3gp", "two\rlines.3gp"}) {
        const QString odd = path(name);
        ASSERT_TRUE(QFile::copy(clips[0], odd));
        const auto r = cli(QStringLiteral("script"), {QStringLiteral("--out"), path("run.bat"), clips[1], odd});
        EXPECT_EQ(r.exitCode, 1);
        const QString err = QString::fromUtf8(r.err);
        // The message shows the name with a "?" in place of the line break.
        EXPECT_TRUE(err.contains(QStringLiteral("File name: ") + path("two?lines.3gp"))) << r.err.constData();
        EXPECT_TRUE(err.contains(QStringLiteral("This script cannot hold a name with a line break.")))
            << r.err.constData();
        // The refused batch file is not written at all.
        EXPECT_FALSE(QFileInfo::exists(path("run.bat")));
    }
    // The sh script keeps the name one argument and converts it.
    auto r = cli(QStringLiteral("script"), {QStringLiteral("--out"), path("run.sh"), path("two\nlines.3gp")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // (Its closing "read" meets the end of input, so its status says nothing.)
    r = testsupport::runProgram(QStringLiteral("sh"), {path("run.sh")});
    EXPECT_GT(QFileInfo(path("two\nlines.avi")).size(), 1000) << r.err.right(2000).constData();
}

// cmd cannot quote a double quote: a batch file refuses the name instead of running its rest.
TEST_F(ConvertCli, DoubleQuoteInANameRefusedByABatchFileOnly)
{
    // The name holds a double quote and "&" with a command between them.
    const QString odd = path("x\" & echo INJECTED & \".3gp");
    ASSERT_TRUE(QFile::copy(clips[0], odd));
    auto r = cli(QStringLiteral("script"), {QStringLiteral("--out"), path("run.bat"), odd});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("File name: ") + odd)) << r.err.constData();
    EXPECT_TRUE(r.err.contains("A batch file cannot hold a name with a double quote.")) << r.err.constData();
    // The batch file is not written at all.
    EXPECT_FALSE(QFileInfo::exists(path("run.bat")));
    // The same name is accepted by the sh and the jobs forms.
    for (const char *form : {"run.sh", "run.jobs"}) {
        r = cli(QStringLiteral("script"), {QStringLiteral("--out"), path(form), odd});
        EXPECT_EQ(r.exitCode, 0) << form << r.err.constData();
    }
}

// A script says once that it was written; run, it makes the output folder and keeps the input's
// date as the direct run does. One that cannot be written says why and reports no file.
TEST_F(ConvertCli, ScriptsReportOnceMakeTheFolderAndKeepTheDate)
{
    const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
    // The date is given without a time zone, so it is local time.
    const QDateTime recorded(QDate(2009, 5, 1), QTime(10, 20, 30));
    {
        QFile clip(clips[0]);
        ASSERT_TRUE(clip.open(QIODevice::Append) && clip.setFileTime(recorded, QFileDevice::FileModificationTime));
    }
    for (const char *form : {"run.sh", "run.jobs"}) {
        SCOPED_TRACE(form);
        const bool jobs = QString::fromLatin1(form).endsWith(QLatin1String(".jobs"));
        // Without GNU parallel the jobs form is skipped and the sh form still runs.
        if (jobs && parallel.isEmpty())
            continue;
        const QString out = path("made-") + QString::fromLatin1(form) + QStringLiteral("/deeper");
        const auto r = cli(QStringLiteral("script"),
                           {QStringLiteral("--out"), path(form), QStringLiteral("--output-dir"), out, clips[0]});
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        // Writing the script prints one line that names it and nothing for each file.
        EXPECT_EQ(Lines(r.out), QStringList{QStringLiteral("Script written: ") + path(form)});
        // The output folder is deleted before the script runs, so the script itself has to make
        // the nested folder.
        ASSERT_TRUE(QDir(path("made-") + QString::fromLatin1(form)).removeRecursively());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());   // parallel keeps its state there
        p.setProcessEnvironment(env);
        if (jobs) {
            p.setStandardInputFile(path(form));
            p.start(parallel, {QStringLiteral("-j2")});
        } else {
            p.start(QStringLiteral("sh"), {path(form)});
        }
        // stdin is closed, so the closing read of the sh script meets the end of input and does
        // not wait.
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(120000));
        const QFileInfo output(out + QStringLiteral("/a.avi"));
        EXPECT_GT(output.size(), 1000) << p.readAllStandardError().right(2000).constData();
        // A script run keeps the input's file date the same way convert does.
        EXPECT_EQ(output.lastModified(), recorded);
    }
    const auto r = cli(QStringLiteral("script"), {QStringLiteral("--out"), path("no/such/folder/x.sh"), clips[0]});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.constData();
    // The message names the script that could not be created, and stdout gets no "Script written"
    // line.
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(
        QStringLiteral("Cannot create file \"%1\": No such file or directory.").arg(path("no/such/folder/x.sh"))))
        << r.err.constData();
}

TEST_F(ConvertCli, HardwareEncoderThisMachineCannotRunGivesWayToSoftware)
{
    // The test is skipped where a render device exists, because there h264_vaapi might really run.
    if (QFileInfo::exists(QStringLiteral("/dev/dri/renderD128")))
        GTEST_SKIP() << "this machine has a render device: VA-API may really run";
    const QString profile = path("vaapi.ini");
    ASSERT_TRUE(
        testsupport::writeFile(profile, "[MAIN]\nOutputFormat=MP4\n[MP4]\nVideoCodec=h264_vaapi\nVideoQuality=30\n"));
    const QStringList global{QStringLiteral("--profile"), profile};
    const auto command = cli(QStringLiteral("command"), {clips[0]}, global);
    ASSERT_EQ(command.exitCode, 0) << command.err.toStdString();
    // The preview already uses libx264 with the profile's quality given as -crf 30.
    EXPECT_TRUE(command.out.contains("-c:v libx264 -preset:v medium -crf 30 ")) << command.out.toStdString();

    const auto r = cli(QStringLiteral("convert"), {QStringLiteral("--output-dir"), path("hw"), clips[0]}, global);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The result line names the software encoder used, the one asked for, and the device that was
    // missing.
    EXPECT_TRUE(r.out.endsWith(": Done (libx264 instead of h264_vaapi: no render device /dev/dri/renderD128)\n"))
        << r.out.toStdString();
    const QString ffprobe = QFileInfo(testsupport::realFFmpeg()).dir().filePath(QStringLiteral("ffprobe"));
    const QString out = QDir(path("hw")).filePath(QFileInfo(clips[0]).completeBaseName() + QStringLiteral(".mp4"));
    const auto probe = testsupport::runProgram(
        ffprobe, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                  QStringLiteral("v:0"), QStringLiteral("-show_entries"), QStringLiteral("stream=codec_name"),
                  QStringLiteral("-of"), QStringLiteral("default=nw=1"), out});
    // The first video stream of the output must be H.264.
    EXPECT_EQ(probe.out.trimmed(), QByteArray("codec_name=h264")) << out.toStdString();
}

// --keep-tree: the files of a folder argument keep their subfolders below the output folder,
// made as needed, so two phones' VID001 never meet; the sh script gives the same files, and a
// batch file makes the folders too. Without it the outputs stay flat.
TEST_F(ConvertCli, KeepTreeWritesTheSubfoldersOfAFolderArgument)
{
    const QStringList tree{QStringLiteral("phone/DCIM/100/VID001.3gp"), QStringLiteral("phone/DCIM/101/VID001.3gp")};
    for (const QString &name : tree)
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dir.filePath(name)).path()) && QFile::copy(clips[0], dir.filePath(name)));
    const QStringList kept{QStringLiteral("DCIM/100/VID001.avi"), QStringLiteral("DCIM/101/VID001.avi")};
    auto r = cli(QStringLiteral("convert"),
                 {QStringLiteral("--output-dir"), path("out"), QStringLiteral("--keep-tree"), path("phone")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    for (const QString &name : kept)
        EXPECT_EQ(testsupport::probeEntries(path("out/") + name, QStringLiteral("format=format_name")),
                  QStringLiteral("format_name=avi"))
            << name.toStdString();

    r = cli(QStringLiteral("script"), {QStringLiteral("--out"), path("x.sh"), QStringLiteral("--output-dir"),
                                       path("sh"), QStringLiteral("--keep-tree"), path("phone")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // Running the sh script must make the same kept paths.
    r = testsupport::runProgram(QStringLiteral("sh"), {path("x.sh")});
    for (const QString &name : kept)
        EXPECT_GT(QFileInfo(path("sh/") + name).size(), 1000) << name.toStdString() << r.err.right(2000).constData();

    r = cli(QStringLiteral("script"), {QStringLiteral("--out"), path("x.bat"), QStringLiteral("--output-dir"),
                                       path("bat"), QStringLiteral("--keep-tree"), path("phone")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QString bat = QString::fromUtf8(testsupport::readFile(path("x.bat")));
    const QString folder = path("bat/DCIM/101");
    // The batch file makes each subfolder with an "if not exist … mkdir" line before it is used.
    EXPECT_TRUE(bat.contains("if not exist \"" + folder + "\\\" mkdir \"" + folder + "\"\r\n")) << bat.toStdString();

    // Off: flat, the rename rule numbering the second.
    r = cli(QStringLiteral("convert"), {QStringLiteral("--output-dir"), path("flat"), path("phone")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // Without --keep-tree both outputs go into one folder, and the second becomes VID001_001.avi.
    EXPECT_EQ(QDir(path("flat")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("VID001.avi"), QStringLiteral("VID001_001.avi")}));
    r = cli(QStringLiteral("script"),
            {QStringLiteral("--out"), path("flat.bat"), QStringLiteral("--output-dir"), path("flat"), path("phone")});
    // Without --keep-tree the batch file has no folder-making lines.
    EXPECT_FALSE(testsupport::readFile(path("flat.bat")).contains("if not exist"));
}
