/*
 * Tests the asynchronous FFmpeg version query. A small shell script named ffmpeg prints a version
 * banner. The query is started with a context object and a callback, and the test pumps the Qt
 * event loop until the callback runs. The answer must be the banner's leading words, must arrive
 * on the asking thread and must be kept for later lookup. A repeated query, or a query for a
 * missing program, must answer before AskFFmpegVersion returns.
 */
#include "core/reports/ToolVersions.h"

#include "support/CoreApp.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A stand-in FFmpeg that only says its version.
QString versionScript(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("ffmpeg"));
    testsupport::writeFile(
        path, "#!/bin/sh\necho 'ffmpeg version 9.9-test Copyright (c) 2000-2026'\necho 'built with gcc'\n");
    // The owner-execute bit has to be added, or the script could not be started as a program.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

}   // namespace

TEST(ToolVersions, AskedVersionComesLaterOnTheAskingThreadAndIsKept)
{
    testsupport::ensureCoreApp();
    QTemporaryDir dir;
    const QString ffmpeg = versionScript(dir);
    QObject context;
    std::optional<QString> answer;
    QThread *answeredOn = nullptr;
    AskFFmpegVersion(ffmpeg, &context, [&](const QString &version) {
        answer = version;
        answeredOn = QThread::currentThread();
    });
    // The callback must not have run yet when AskFFmpegVersion returns, because the child's output
    // is read later through the event loop.
    EXPECT_FALSE(answer) << "the child is never waited for on the asking thread";
    // Waits up to 10 seconds; each processEvents call blocks up to 50 ms for new events.
    const QDeadlineTimer limit(10000);
    while (!answer && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, QStringLiteral("ffmpeg version 9.9-test"));
    EXPECT_EQ(answeredOn, QThread::currentThread());
    EXPECT_EQ(KnownFFmpegVersion(ffmpeg), *answer);

    std::optional<QString> again;
    AskFFmpegVersion(ffmpeg, &context, [&again](const QString &version) { again = version; });
    EXPECT_EQ(again, answer) << "a kept answer comes at once";
}

TEST(ToolVersions, MissingProgramAnswersEmptyAtOnce)
{
    testsupport::ensureCoreApp();
    QObject context;
    std::optional<QString> answer;
    // A program that cannot be found answers synchronously with an empty string, so no event loop
    // is needed.
    AskFFmpegVersion(QStringLiteral("/nonexistent/ffmpeg"), &context, [&answer](const QString &v) { answer = v; });
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isEmpty());
}
