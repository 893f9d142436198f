// One analysis of the selected file serves the audio track list, the command-line preview and
// the file information window. FFmpeg is the fake one, which logs every call.
#include "ui/cmdline/FormCmdLine.h"
#include "ui/conversion/ConversionController.h"
#include "ui/encoder/EncoderPanel.h"
#include "ui/main/FileGrid.h"
#include "ui/windows/FormFileInfo.h"

#include "support/gui/ProgramDirFixture.h"
#include "support/gui/WindowParts.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QTest>
#include <algorithm>

using testsupport::command;

namespace {

class SelectionAnalysisTest : public ProgramDirTest
{
protected:
    void SetUp() override
    {
        log = tmp.filePath(QStringLiteral("ffmpeg.log"));
        const QString script = tmp.filePath(QStringLiteral("ffmpeg.script"));
        ASSERT_TRUE(testsupport::writeFile(script, testsupport::loggingProbeScript(log)));
        qputenv("FAKE_FFMPEG_SCRIPT", script.toUtf8());
        // The grid does not analyse: every analysis seen is the selection's.
        makeProgramDir(
            ("[MAIN]\nLanguageIni=English.ini\nFileAnalysis=None\nffmpeg=" + testsupport::fakeFFmpegPath() + "\n")
                .toUtf8()
                .constData());
        for (const char *name : {"a.avi", "b.avi"}) {
            files << tmp.filePath(QLatin1String(name));
            ASSERT_TRUE(testsupport::writeFile(files.last(), QByteArray(1000, 'x')));
        }
    }
    void TearDown() override
    {
        ProgramDirTest::TearDown();
        qunsetenv("FAKE_FFMPEG_SCRIPT");
    }

    TFormMain &startWithFiles()
    {
        TFormMain &w = launch();
        for (const QString &f : files)
            w.AddToList(f);
        return w;
    }
    // FFmpeg's calls naming file.
    int analysesOf(const QString &file) const
    {
        const QList<QStringList> calls = testsupport::loggedFFmpegCalls(log);
        return int(
            std::count_if(calls.begin(), calls.end(), [&](const QStringList &args) { return args.contains(file); }));
    }
    TFormFileInfo &info() const { return *window->FileInfo(); }
    TFormCmdLine &cmdLine() const { return *window->CmdLine(); }
    // Both windows and the audio track list show file.
    bool showing(const QString &file) const
    {
        const auto *tracks = window->EncoderPanel()->findChild<QComboBox *>(QStringLiteral("cbAudioTrackNo"));
        return info().LinkedFileName() == file && cmdLine().Text().contains(file) && tracks->count() == 2;
    }

    QString log;
    QStringList files;
};

TEST_F(SelectionAnalysisTest, EachFileIsAnalysedOnceForEveryWindowUntilItChanges)
{
    TFormMain &w = startWithFiles();
    command(w, "actShowCmdLine")->trigger();
    command(w, "actShowHideFileInfo")->trigger();   // selects the first row
    ASSERT_TRUE(info().isVisible());
    ASSERT_TRUE(cmdLine().isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return showing(files[0]); }));
    EXPECT_EQ(analysesOf(files[0]), 1);

    w.Grid()->SelectRow(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return showing(files[1]); }));
    EXPECT_EQ(analysesOf(files[1]), 1);

    // Selected again, unchanged: shown at once, without FFmpeg.
    w.Grid()->SelectRow(0);
    EXPECT_TRUE(showing(files[0]));
    EXPECT_EQ(analysesOf(files[0]), 1);

    // A new time stamp: analysed again, and until then the windows keep what they show.
    QFile touched(files[0]);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    w.Grid()->SelectRow(1);
    EXPECT_TRUE(showing(files[1]));
    w.Grid()->SelectRow(0);
    EXPECT_TRUE(showing(files[1]));
    EXPECT_TRUE(QTest::qWaitFor([&] { return showing(files[0]); }));
    EXPECT_EQ(analysesOf(files[0]), 2);
    EXPECT_EQ(analysesOf(files[1]), 1);
}

// A file analysed since it was selected is converted on that analysis; the others are
// analysed by the run.
TEST_F(SelectionAnalysisTest, TheRunTakesTheSelectionsAnalysis)
{
    TFormMain &w = startWithFiles();
    w.Grid()->SelectRow(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.SelectedAnalysis() != nullptr; }));
    ASSERT_EQ(analysesOf(files[0]), 1);

    command(w, "actConvert")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Controller().IsConverting(); }, 30000));
    EXPECT_EQ(analysesOf(files[0]), 1);
    EXPECT_EQ(analysesOf(files[1]), 1);
}

}   // namespace
