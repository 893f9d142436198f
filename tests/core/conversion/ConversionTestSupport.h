#pragma once
// Shared by the conversion tests: an application object for the runner's event loop, the
// real tools, a recording observer and FFmpeg stand-ins.
#include "core/app/AppParams.h"
#include "core/conversion/ConversionRun.h"
#include "core/conversion/RunTally.h"
#include "core/conversion/ScriptWriter.h"
#include "core/encoder/ResolutionList.h"
#include "core/platform/Platform.h"

#include "support/FakePlatform.h"
#include "support/RecordingMessages.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace convtest {

inline void EnsureApp()
{
    static int argc = 1;
    static char name[] = "test_core_conversion";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// AppParams laid out for the build's program directory, with the real tools.
inline void UseRealTools()
{
    EnsureApp();
    SetAppDir(testsupport::appDir());
    InitAppParams(AppParams);
    AppParams.ffmpeg = testsupport::realFFmpeg();
    AppParams.MediaInfoDll = testsupport::realMediaInfoLibrary();
}

// An "ffmpeg" in dir that answers the probe with the real FFmpeg and runs the scripted fake
// for every conversion call (those start with "-y"): slowScript when an argument holds
// "slow", else script. FFmpeg's "file:" prefix is taken off the names for the fake.
inline QString MakeScriptedFFmpeg(const QString &dir, const QString &script, const QString &slowScript = QString())
{
    const QString fast = dir + QStringLiteral("/fake.script");
    const QString slow = dir + QStringLiteral("/slow.script");
    const QString wrapper = dir + QStringLiteral("/ffmpeg");
    testsupport::writeFile(fast, script.toUtf8());
    testsupport::writeFile(slow, (slowScript.isEmpty() ? script : slowScript).toUtf8());
    const QString text =
        QStringLiteral("#!/bin/sh\n"
                       "if [ \"$1\" != \"-y\" ]; then exec '%1' \"$@\"; fi\n"
                       "FAKE_FFMPEG_SCRIPT='%2'\n"
                       "case \"$*\" in *slow*) FAKE_FFMPEG_SCRIPT='%3';; esac\n"
                       "export FAKE_FFMPEG_SCRIPT\n"
                       "for a do shift; case \"$a\" in file:*) a=\"${a#file:}\";; esac; set -- \"$@\" \"$a\"; done\n"
                       "exec '%4' \"$@\"\n")
            .arg(testsupport::realFFmpeg(), fast, slow, testsupport::fakeFFmpegPath());
    testsupport::writeFile(wrapper, text.toUtf8());
    QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return wrapper;
}

inline TConversionOptions DefaultOptions(int videoCodec = vcXvid)
{
    TConversionOptions options;
    options.Settings = DefaultEncoderSettings(videoCodec);
    options.Environment.Resolutions = ResolutionList(BuiltInResolutions());
    return options;
}

inline QList<TRunItem> Items(const QStringList &files)
{
    QList<TRunItem> items;
    for (int i = 0; i < files.size(); ++i)
        items << TRunItem{i, files[i]};
    return items;
}

struct RecordingObserver : IConversionObserver {
    QMap<int, QStringList> statuses;   // every status a row's cell showed
    QMap<int, TStatusColor> lastColor;
    QList<TRowResult> ends;
    int progressStarts = 0;
    int runBegins = 0;
    int runEnds = 0;
    TRunSummary summary;
    bool workDirSeen = false;
    QList<qint32> batchPercents;
    std::function<void(const TRunState &, const QString &)> onFileStarts;

    void RunBegins(const TRunState &) override { ++runBegins; }
    void ProgressStarts(const TRunState &) override { ++progressStarts; }
    void FileStarts(const TRunState &s, const QString &input) override
    {
        if (onFileStarts)
            onFileStarts(s, input);
    }
    void RowStatus(int row, const QString &text, TStatusColor color) override
    {
        statuses[row] << text;
        lastColor[row] = color;
    }
    void BatchProgress(qint32 percent) override { batchPercents << percent; }
    void FileEnds(const TRunState &, const TRowResult &r) override
    {
        ends << r;
        // A work folder is made only in the temporary folder.
        if (!QDir(QDir::tempPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
            workDirSeen = true;
    }
    void RunEnds(const TRunState &, const TRunSummary &s) override
    {
        ++runEnds;
        summary = s;
    }
    QString last(int row) const { return statuses.value(row).value(statuses.value(row).size() - 1); }
};

using testsupport::RecordingMessages;

// The fake platform installed for the object's life, so that nothing a run does can reach the
// machine; power-off requests succeed (and are counted), everything else is refused.
struct FakePower : testsupport::FakePlatform {
    FakePower()
    {
        powerOffSucceeds = true;
        SetPlatform(this);
    }
    ~FakePower() override { SetPlatform(nullptr); }
};

// Real conversions in a temporary folder of their own, with the real tools; the run reports to
// obs.
class RealRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseRealTools();
        ASSERT_FALSE(AppParams.ffmpeg.isEmpty()) << "FFmpeg is needed";
        ASSERT_TRUE(dir.isValid());
        // Work directories go below our own temporary folder.
        qputenv("TMPDIR", dir.filePath(QStringLiteral("tmp")).toUtf8());
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        run.SetObserver(&obs);
    }
    void TearDown() override { qunsetenv("TMPDIR"); }

    QString Clip(const QString &name, int seconds = 1)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::make3gpClip(path, seconds));
        return path;
    }

    QTemporaryDir dir;
    TConversionRun run;
    RecordingObserver obs;
    RecordingMessages messages;
    FakePower power;
};

}   // namespace convtest
