// A program without a QCoreApplication (a tool, a test) can still run a child and wait for it,
// time limit included. Checked in a fresh process: the other tests of this binary create the
// object.
#include "core/process/ChildProcess.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

[[noreturn]] void runWithoutApplicationObject()
{
    if (QCoreApplication::instance())
        std::_Exit(2);
    alarm(20);   // a wait that hangs ends the process with a signal, not the test run
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("s"));
    testsupport::writeFile(script, "out one\\r\\n\nexit 4\n");
    qputenv("FAKE_FFMPEG_SCRIPT", QFile::encodeName(script));
    TOutputLines out;
    const quint32 code = RunChildProcess(testsupport::fakeFFmpegPath(), {}, &out);
    testsupport::writeFile(script, "out stalled\\r\\n\nignoreq\n");
    TOutputLines stalled;
    const quint32 limited = RunChildProcess(testsupport::fakeFFmpegPath(), {}, &stalled, QString(), 200);
    fprintf(stderr, "%u %s %u %s\n", code, qPrintable(out.Lines().join(QLatin1Char('|'))), limited,
            qPrintable(stalled.Lines().join(QLatin1Char('|'))));
    std::_Exit(0);
}

}   // namespace

TEST(ChildProcessDeathTest, WithoutApplicationObjectWaitingWorks)
{
    // "threadsafe" starts this binary afresh for the check, so no application object exists there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runWithoutApplicationObject(), ::testing::ExitedWithCode(0), "4 one\\| 1 stalled\\|");
}
