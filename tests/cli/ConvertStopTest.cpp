// tavrin-cli convert stopped by a signal, writing into a closed pipe, and its progress lines
// when stderr is not a terminal; FFmpeg stand-ins from the conversion tests.
#include "core/conversion/ConversionTestSupport.h"

#include "support/RealClipsTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

namespace {

class ConvertStop : public testsupport::RealClipsTest
{
protected:
    // The stand-in FFmpeg is slow for "slow.3gp".
    ConvertStop() : RealClipsTest({"one.3gp", "slow.3gp", "three.3gp"}) {}

    // An FFmpeg running the scripts of MakeScriptedFFmpeg that notes the id of every process.
    QString ScriptedFFmpeg(const QString &script, const QString &slowScript = QString())
    {
        // The wrapper appends its own process id to "pids" and then uses exec. exec keeps that id,
        // so the id noted is the one the scripted FFmpeg runs under, and LiveChildren() can find
        // the process later.
        const QString inner = convtest::MakeScriptedFFmpeg(dir.path(), script, slowScript);
        const QString outer = dir.filePath(QStringLiteral("ffmpeg-noted"));
        testsupport::writeFile(outer, QStringLiteral("#!/bin/sh\necho $$ >> '%1'\nexec '%2' \"$@\"\n")
                                          .arg(dir.filePath(QStringLiteral("pids")), inner)
                                          .toUtf8());
        // The wrapper is made readable, writable and executable by its owner only, which is enough
        // for the program to run it.
        QFile::setPermissions(outer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return outer;
    }

    void Start(QProcess &p, const QString &ffmpeg, const QStringList &args)
    {
        p.start(testsupport::cliPath(), QStringList{QStringLiteral("--ffmpeg"), ffmpeg, QStringLiteral("--mediainfo"),
                                                    QStringLiteral("none"), QStringLiteral("convert")}
                                            + args);
        ASSERT_TRUE(p.waitForStarted());
    }

    // Reads stderr until it holds text (or 20 s pass).
    static QString WaitForErr(QProcess &p, const QString &text)
    {
        QString err;
        QElapsedTimer t;
        t.start();
        // Stops at the first of three things: the text has arrived, 20 s have passed, or the
        // process has ended. Each wait lasts at most 200 ms, and the text read so far is returned
        // even when the text never came.
        while (!err.contains(text) && t.elapsed() < 20000 && p.state() == QProcess::Running) {
            p.waitForReadyRead(200);
            err += QString::fromUtf8(p.readAllStandardError());
        }
        return err;
    }

    // Processes noted by the FFmpeg stand-in that still run (zombies count as ended).
    QStringList LiveChildren() const
    {
        QStringList live;
        const QStringList pids = QString::fromUtf8(testsupport::readFile(dir.filePath(QStringLiteral("pids"))))
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &pid : pids) {
            const QByteArray stat = testsupport::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
            // The state letter comes two characters after the last ')', because the command name
            // inside the parentheses may itself contain ')'. For "123 (sh) S 1 …" the ')' is at 7
            // and the state 'S' is at 9.
            const qsizetype close = stat.lastIndexOf(')');
            // A pid whose stat file is gone reads as empty, so close is -1 and the pid is not
            // listed.
            if (close > 0 && stat.mid(close + 2, 1) != "Z")
                live << pid;
        }
        return live;
    }

    QStringList Outputs() const
    {
        // Hidden files are included, so a leftover under a hidden temporary name shows up beside
        // the finished .avi files.
        return QDir(dir.path()).entryList({QStringLiteral("*.avi")}, QDir::Files | QDir::Hidden);
    }
};

const QString FastScript = QStringLiteral("out frame=    5 fps=5.0 q=1.0 size=1kB\\r\nwrite-avi\nexit 0\n");

}   // namespace

TEST_F(ConvertStop, SignalsAbortTheRunLikeTheAbortButton)
{
    struct Case {
        const char *name;
        int signal;
        const char *slowScript;
    };
    const Case cases[] = {
        {"obeys q", SIGINT, "out frame=    1 fps=0.0 q=1.0 size=1kB\\r\nwaitq\ntouch-last-arg partial\nexit 0\n"},
        {"ignores q", SIGTERM, "out frame=    1 fps=0.0 q=1.0 size=1kB\\r\ntouch-last-arg partial\nignoreq\n"},
        {"hangs up", SIGHUP, "out frame=    1 fps=0.0 q=1.0 size=1kB\\r\ntouch-last-arg partial\nignoreq\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The pid list and the outputs of the previous case are cleared, so each case checks only
        // its own run.
        QFile::remove(dir.filePath(QStringLiteral("pids")));
        for (const QString &f : Outputs())
            QFile::remove(dir.filePath(f));
        const QString ffmpeg = ScriptedFFmpeg(FastScript, QString::fromLatin1(c.slowScript));
        QProcess p;
        Start(p, ffmpeg, clips.mid(0, 2));
        // Once "[2/2]" appears on stderr, the first file is finished and the slow second one is
        // running when the signal arrives.
        WaitForErr(p, QStringLiteral("[2/2]"));
        ::kill(pid_t(p.processId()), c.signal);
        ASSERT_TRUE(p.waitForFinished(15000));
        // The program ends normally with 128 plus the signal number rather than being killed by
        // the signal. SIGINT (2) gives 130.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 128 + c.signal);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(out, clips[0] + QStringLiteral(" -> ") + dir.filePath(QStringLiteral("one.avi"))
                           + QStringLiteral(": Done\n") + clips[1] + QStringLiteral(" -> ")
                           + dir.filePath(QStringLiteral("slow.avi")) + QStringLiteral(": Aborted\n"));
        // Only the finished one.avi is left. The partial output of slow.3gp is gone, under both
        // the final name and any hidden name.
        EXPECT_EQ(Outputs(), QStringList{QStringLiteral("one.avi")});
        EXPECT_EQ(LiveChildren(), QStringList());
    }
    // What the aborted run left is not taken for a finished file.
    QProcess p;
    // If the aborted run had left anything under slow.avi, skip would report Skipped. Done shows
    // that the name was free.
    Start(p, testsupport::realFFmpeg(), {QStringLiteral("--if-exists"), QStringLiteral("skip"), clips[1]});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().endsWith(": Done\n"));
}

// Once head has its single byte it exits, and every later result line is written into a closed
// pipe. All three outputs must still be made.
TEST_F(ConvertStop, ClosedStandardOutputNeverDropsTheRemainingFiles)
{
    // head ends after the first byte: every later result line meets a closed pipe.
    const QString script =
        QStringLiteral("'%1' --ffmpeg '%2' --mediainfo none convert '%3' '%4' '%5' | head -c 1 > /dev/null")
            .arg(testsupport::cliPath(), testsupport::realFFmpeg(), clips[0], clips[1], clips[2]);
    QProcess sh;
    sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    ASSERT_TRUE(sh.waitForFinished(60000));
    EXPECT_EQ(Outputs(),
              (QStringList{QStringLiteral("one.avi"), QStringLiteral("slow.avi"), QStringLiteral("three.avi")}));
}

// The script spreads 30 progress reports over time. With at most one line a second, between 2 and
// 4 lines of "[1/1]" are expected.
TEST_F(ConvertStop, ProgressIntoAFileComesAsWholeLinesAtMostOncePerSecond)
{
    QString script;
    for (int i = 1; i <= 30; ++i)
        script += QStringLiteral("out frame= %1 fps=5.0 q=1.0 size=1kB\\r\nsleep 100\n").arg(i);
    script += QStringLiteral("write-avi\nexit 0\n");
    QProcess p;
    Start(p, ScriptedFFmpeg(script), {clips[0]});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // stderr here is not a terminal, so progress never uses carriage returns to redraw a line.
    EXPECT_FALSE(err.contains(QLatin1Char('\r')));
    const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("[1/1]"));
    EXPECT_GE(lines.size(), 2) << err.toStdString();
    EXPECT_LE(lines.size(), 4) << err.toStdString();
    for (const QString &line : lines)
        EXPECT_TRUE(line.contains(QStringLiteral("% frame ")) && line.contains(QStringLiteral(" left")))
            << line.toStdString();
}

// Interrupted, --json still gives a line for every input: "aborted" for rows never started.
TEST_F(ConvertStop, JsonGivesEveryInputALineAlsoAfterAnAbort)
{
    // The second clip waits for "q", and SIGINT is sent while it is shown as [2/3]. The third clip
    // never starts.
    const QString ffmpeg =
        ScriptedFFmpeg(FastScript, QStringLiteral("out frame=    1 fps=0.0 q=1.0 size=1kB\\r\nwaitq\nexit 0\n"));
    QProcess p;
    Start(p, ffmpeg, QStringList{QStringLiteral("--json")} + clips);
    WaitForErr(p, QStringLiteral("[2/3]"));
    ::kill(pid_t(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(15000));
    QStringList results;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            results << QJsonDocument::fromJson(line).object()[QStringLiteral("result")].toString();
    }
    EXPECT_EQ(results, (QStringList{QStringLiteral("done"), QStringLiteral("aborted"), QStringLiteral("aborted")}));
}

// A run killed outright (kill -9, a crash, a power cut) leaves its hidden file; the next run
// removes it, says so, and converts as if nothing had been there. No empty file ever stands
// under the final name.
TEST_F(ConvertStop, KilledRunLeavesNothingTheNextRunTakesForAFile)
{
    // The slow clip leaves a partial file and then ignores "q", so the program can stop it only
    // from outside.
    const QString ffmpeg = ScriptedFFmpeg(
        FastScript, QStringLiteral("out frame=    1 fps=0.0 q=1.0 size=1kB\\r\ntouch-last-arg partial\nignoreq\n"));
    QProcess p;
    Start(p, ffmpeg, {clips[1]});
    WaitForErr(p, QStringLiteral("[1/1]"));
    // While the encoder runs, nothing stands under the final name.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("slow.avi"))));
    // kill() sends SIGKILL, so the program gets no chance to clean up.
    p.kill();
    ASSERT_TRUE(p.waitForFinished(15000));
    for (const QString &pid : LiveChildren())
        ::kill(pid_t(pid.toInt()), SIGKILL);
    const QStringList left = Outputs();
    ASSERT_EQ(left.size(), 1);
    // The one thing left is the hidden partial file, named after the input with a leading dot.
    EXPECT_TRUE(left[0].startsWith(QLatin1String(".slow."))) << left[0].toStdString();

    QProcess again;
    Start(again, testsupport::realFFmpeg(), {QStringLiteral("--if-exists"), QStringLiteral("skip"), clips[1]});
    ASSERT_TRUE(again.waitForFinished(60000));
    EXPECT_EQ(again.exitCode(), 0);
    EXPECT_TRUE(again.readAllStandardOutput().endsWith(": Done\n"));
    // The next run names on stderr the leftover it removed. After that, only the finished slow.avi
    // remains.
    EXPECT_TRUE(QString::fromUtf8(again.readAllStandardError()).contains(dir.filePath(left[0])));
    EXPECT_EQ(Outputs(), QStringList{QStringLiteral("slow.avi")});
}
