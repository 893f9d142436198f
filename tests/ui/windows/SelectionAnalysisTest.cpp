// One analysis of the selected file serves the audio track list, the command-line preview and
// the file information window. FFmpeg is the fake one, which logs every call.
#include "support/gui/ProgramDirFixture.h"
#include "ui/cmdline/FormCmdLine.h"
#include "ui/encoder/EncoderPanel.h"
#include "ui/main/FileGrid.h"
#include "ui/windows/FileInfoForm.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QTest>

namespace {

class SelectionAnalysisTest : public ProgramDirTest
{
protected:
    void SetUp() override
    {
        log = tmp.filePath(QStringLiteral("ffmpeg.log"));
        const QString script = tmp.filePath(QStringLiteral("ffmpeg.script"));
        ASSERT_TRUE(testsupport::writeFile(
            script, ("logargs " + log + "\n"
                     "err Input #0, avi, from 'x':\\r\\n\n"
                     "err   Duration: 00:00:10.00, start: 0.000000, bitrate: 800 kb/s\\r\\n\n"
                     "err     Stream #0:0: Video: mpeg4, yuv420p, 320x240, 700 kb/s, 25 fps\\r\\n\n"
                     "err     Stream #0:1: Audio: mp3, 44100 Hz, stereo, fltp, 96 kb/s\\r\\n\n"
                     "exit 1\n")
                        .toUtf8()));
        qputenv("FAKE_FFMPEG_SCRIPT", script.toUtf8());
        // The grid does not analyse: every analysis seen is the selection's.
        makeProgramDir(("[MAIN]\nLanguageIni=English.ini\nFileAnalysis=None\nffmpeg="
                        + testsupport::fakeFFmpegPath() + "\n")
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
    // FFmpeg's calls naming file (each call is logged as the argument count, then the arguments).
    int analysesOf(const QString &file) const
    {
        const QList<QByteArray> fields = testsupport::readFile(log).split('\0');
        int calls = 0;
        for (int i = 0; i + 1 < fields.size(); i += fields[i].toInt() + 1)
            calls += fields.mid(i + 1, fields[i].toInt()).contains(file.toUtf8());
        return calls;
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
    w.actShowCmdLine->trigger();
    w.actShowHideFileInfo->trigger();   // selects the first row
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

} // namespace
