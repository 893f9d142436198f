// The About box names the FFmpeg and MediaInfo actually in use, as they report themselves.
#include "ui/main/FormAbout.h"
#include "ui/main/MainWindowFixture.h"

#include "support/gui/WindowParts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTest>

using testsupport::command;

TEST_F(MainWindowTest, AboutShowsTheVersionsOfTheToolsInUse)
{
    // The tools where the program looks first: beside it, under tools/.
    const QString ffmpeg = appDir.filePath("tools/FFmpeg64/ffmpeg");
    const QString library = appDir.filePath("tools/MediaInfo64/libmediainfo.so.0");
    QDir().mkpath(QFileInfo(ffmpeg).path());
    QDir().mkpath(QFileInfo(library).path());
    ASSERT_TRUE(QFile::copy(testsupport::fakeFFmpegPath(), ffmpeg));
    ASSERT_TRUE(QFile::copy(testsupport::fakeMediaInfoPath(), library));
    ASSERT_TRUE(testsupport::writeFile(ffmpeg + ".script",
                                       "out ffmpeg version 9.9-test Copyright (c) 2000-2026 the FFmpeg developers\\n"
                                       "out built with gcc 12\\n"));
    TFormMain &w = start();
    QWidget *about = w.About();
    ASSERT_NE(about, nullptr);
    auto *ffmpegLine = about->findChild<QLabel *>("lblFFmpegInUse");
    auto *mediaInfoLine = about->findChild<QLabel *>("lblMediaInfoInUse");
    ASSERT_TRUE(ffmpegLine && mediaInfoLine);

    QElapsedTimer shown;
    shown.start();
    command(w, "actAbout")->trigger();
    EXPECT_LT(shown.elapsed(), 1000);   // FFmpeg answers later; the box does not wait for it
    EXPECT_EQ(mediaInfoLine->text(), "MediaInfoLib - v0.0.1-fake");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ffmpegLine->text().isEmpty(); }, 10000));
    EXPECT_EQ(ffmpegLine->text(), "ffmpeg version 9.9-test");
    EXPECT_TRUE(ffmpegLine->isVisibleTo(about));
    // Every line fits whole in the fixed-size box.
    QApplication::processEvents();
    for (const QLabel *l : about->findChildren<QLabel *>()) {
        if (!l->isVisibleTo(about))
            continue;
        EXPECT_TRUE(about->rect().contains(l->geometry())) << l->text().toStdString();
        EXPECT_GE(l->height(), l->sizeHint().height()) << l->text().toStdString();
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
    }
    // No fixed build names beside them: each tool is named once, by itself.
    for (const QLabel *l : about->findChildren<QLabel *>()) {
        EXPECT_FALSE(l->text().contains("N-83267")) << l->text().toStdString();
        EXPECT_FALSE(l->text().contains("0.7.94")) << l->text().toStdString();
    }
}
