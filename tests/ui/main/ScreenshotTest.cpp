// Not a check: with TAVRIN_SCREENSHOT=<file.png> set, shows the main window with a few
// generated clips listed and saves a picture of it (run under a display, e.g. xvfb-run with
// QT_QPA_PLATFORM=xcb). Skipped otherwise.
#include "app/AppParams.h"
#include "encoder/EncoderPanel.h"
#include "main/FileGrid.h"
#include "main/FormMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPixmap>
#include <QThread>
#include <gtest/gtest.h>

TEST(Screenshot, MainWindowWithClips)
{
    const QString out = qEnvironmentVariable("TAVRIN_SCREENSHOT");
    if (out.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT to take the picture";
    QTemporaryDir clips;
    const QString beach = clips.filePath("beach_party.3gp");
    ASSERT_TRUE(testsupport::make3gpClip(beach, 3));
    ASSERT_TRUE(testsupport::make3gpClip(clips.filePath("city_walk.3gp"), 5));
    ASSERT_TRUE(testsupport::makeClip(clips.filePath("holiday.avi"),
        {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=4", "-f", "lavfi", "-i", "sine=duration=4",
         "-c:v", "mpeg4", "-b:v", "400k", "-c:a", "libmp3lame"}));
    ASSERT_TRUE(testsupport::makeClip(clips.filePath("drone.mp4"),
        {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=30:duration=2", "-c:v", "libx264", "-pix_fmt", "yuv420p"}));

    QTemporaryDir appDir;
    SetAppDir(appDir.path());
    TFormMain w;
    w.FormCreate({});
    w.SetEncoderPanel(new TEncoderPanel);
    w.CreateAuxWindows();
    AppParams.FileAnalysis = faFull;
    w.AddFolder(clips.path());
    w.FileList().SetChecked(2, false);
    w.Grid()->SelectRow(1);
    w.show();
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
    ASSERT_TRUE(w.grab().save(out));
}
