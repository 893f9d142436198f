// Not a check: with TAVRIN_SCREENSHOT=<file.png> set, shows the main window with a few
// generated clips listed and saves a picture of it (run under a display, e.g. xvfb-run with
// QT_QPA_PLATFORM=xcb). Skipped otherwise.
#include "core/app/AppParams.h"
#include "core/app/IniDocument.h"
#include "core/filelist/FileListState.h"
#include "core/filelist/FileRowFill.h"
#include "core/filelist/IntakePool.h"
#include "core/lang/AppStrings.h"
#include "ui/encoder/EncoderPanel.h"
#include "ui/kit/LanguageChange.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FormMain.h"

#include "support/TestSupport.h"
#include "support/gui/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Two phone clips and a camera AVI, as a user's folder might hold them.
bool makeClips(const QTemporaryDir &clips)
{
    return testsupport::make3gpClip(clips.filePath("beach_party.3gp"), 3)
           && testsupport::make3gpClip(clips.filePath("Straße_Köln.3gp"), 5)
           && testsupport::makeClip(clips.filePath("отпуск.avi"),
                                    {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=4", "-f", "lavfi",
                                     "-i", "sine=duration=4", "-c:v", "mpeg4", "-b:v", "400k", "-c:a", "libmp3lame"});
}

// The grid as the pictures show it: the clips fully analysed, the third unchecked, the
// second selected.
void showClips(TFormMain &w, const QString &folder)
{
    w.ProgramOptions().SetFileAnalysis(faFull);
    w.AddFolder(folder);
    QTest::qWaitFor([&w] { return w.Intake().Settled(); }, 60000);
    w.FileList().SetChecked(2, false);
    w.Grid()->SelectRow(1);
    w.show();
}

// As showClips, in a new window with the clips' pictures at 48 pixels, once they are made.
void showClipsWithPictures(TFormMain &w, const QString &folder)
{
    w.FormCreate({});
    w.CreateAuxWindows();
    TGridLook look = w.ProgramOptions().Values().Grid;
    look.RowHeight = 48;
    w.ProgramOptions().SetGridLook(look);
    w.ProgramOptions().SetShowThumbnails(true);
    QApplication::processEvents();
    showClips(w, folder);
    QTest::qWaitFor([&w] { return w.Intake().ThumbnailsPending() == 0; }, 60000);
}

// The shipped language file's texts, the windows following them.
void useLanguage(const char *file)
{
    AppStrings().SetEN();
    AppStrings().LoadFromFile(testsupport::sourceDir() + QStringLiteral("/resources/lang/") + QLatin1String(file));
    AnnounceLanguageChange();
    testsupport::settle();
}

}   // namespace

TEST(Screenshot, MainWindowWithClips)
{
    const QString out = qEnvironmentVariable("TAVRIN_SCREENSHOT");
    if (out.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT to take the picture";
    QTemporaryDir clips;
    ASSERT_TRUE(makeClips(clips));
    ASSERT_TRUE(testsupport::makeClip(
        clips.filePath("drone.mp4"),
        {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=30:duration=2", "-c:v", "libx264", "-pix_fmt", "yuv420p"}));

    QTemporaryDir appDir;
    SetAppDir(appDir.path());
    TFormMain w;
    w.FormCreate({});
    w.CreateAuxWindows();
    showClips(w, clips.path());
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
    ASSERT_TRUE(w.grab().save(out));
}

// Not a check: with TAVRIN_SCREENSHOT_DIR=<folder> set, shows the main window as the program
// assembles it, at its first-start size with a few generated clips listed, and saves
// main-window-en.png, main-window-de.png and main-window-ru.png there. Skipped otherwise.
TEST(Screenshot, MainWindowInThreeLanguages)
{
    const QString dir = testsupport::screenshotDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT_DIR to take the pictures";
    QTemporaryDir clips;
    ASSERT_TRUE(makeClips(clips));

    QTemporaryDir appDir;
    SetAppDir(appDir.path());
    TFormMain w;
    w.FormCreate({});
    w.CreateAuxWindows();
    showClips(w, clips.path());
    for (const auto &[lang, file] : {std::pair{"en", "English.ini"}, {"de", "German.ini"}, {"ru", "Russian.ini"}}) {
        useLanguage(file);
        ASSERT_TRUE(w.grab().save(dir + QStringLiteral("/main-window-%1.png").arg(QLatin1String(lang))));
    }
    AppStrings().SetEN();
    AnnounceLanguageChange();
}

// Not a check: with TAVRIN_SCREENSHOT_DIR=<folder> set, starts the main window in English and
// in German over a kept list (one file done, one unchecked, one gone since) and saves
// restored-list-en.png and restored-list-de.png there. Skipped otherwise.
TEST(Screenshot, RestoredListInTwoLanguages)
{
    const QString dir = testsupport::screenshotDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT_DIR to take the pictures";
    QTemporaryDir clips;
    ASSERT_TRUE(makeClips(clips));
    const QString langDir = testsupport::sourceDir() + QStringLiteral("/resources/lang");
    for (const auto &[lang, file] : {std::pair{"en", "English.ini"}, {"de", "German.ini"}}) {
        QTemporaryDir appDir;
        SetAppDir(appDir.path());
        ASSERT_TRUE(QFile::link(langDir, appDir.filePath("lang")));
        ASSERT_TRUE(
            testsupport::writeFile(appDir.filePath("tavrin.ini"),
                                   QStringLiteral("[MAIN]\r\nLanguageIni=%1\r\n").arg(QLatin1String(file)).toUtf8()));
        const IniDocument texts = IniDocument::fromFile(langDir + QLatin1Char('/') + QLatin1String(file));
        const QString ready = texts.ReadString(QStringLiteral("MAIN"), QStringLiteral("Ready"), QString());
        TFileListModel kept;
        TAnalysisTools none;
        none.Depth = faNone;
        for (const char *n : {"beach_party.3gp", "Straße_Köln.3gp", "отпуск.avi"})
            AddToList(kept, clips.filePath(QString::fromUtf8(n)), true, none);
        kept.AppendRow(MakeFileRow(clips.filePath(QStringLiteral("birthday.3gp")), true));
        kept.SetStatus(0, texts.ReadString(QStringLiteral("MAIN"), QStringLiteral("Done"), QString()), 0x008000u);
        for (int i = 1; i < 4; ++i)
            kept.SetStatus(i, ready);
        kept.SetChecked(2, false);
        ASSERT_TRUE(testsupport::writeFile(FileListStateFile(), FileListStateBytes(kept)));

        TFormMain w;
        w.FormCreate({});
        w.CreateAuxWindows();
        w.ProgramOptions().SetFileAnalysis(faFull);
        w.Grid()->SelectRow(1);
        w.show();
        QTest::qWaitFor([&w] { return w.Intake().Settled(); }, 60000);
        testsupport::settle();
        ASSERT_TRUE(w.grab().save(dir + QStringLiteral("/restored-list-%1.png").arg(QLatin1String(lang))));
    }
}

// Not a check: with TAVRIN_SCREENSHOT_DIR=<folder> set, shows the grid with the clips'
// pictures (rows 48 pixels high) in English and in German and saves grid-thumbnails-en.png
// and grid-thumbnails-de.png there. Skipped otherwise.
TEST(Screenshot, GridWithThumbnailsInTwoLanguages)
{
    const QString dir = testsupport::screenshotDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT_DIR to take the pictures";
    // Phone clips named by date, each of its own look, and a file that is no clip.
    QTemporaryDir clips;
    const char *const sources[][2] = {{"VID_20090501_102030.3gp", "smptebars=size=176x144:rate=15"},
                                      {"VID_20090501_114512.3gp", "mandelbrot=size=176x144:rate=15"},
                                      {"VID_20090502_093001.3gp", "testsrc2=size=176x144:rate=15"},
                                      {"VID_20090502_181530.3gp", "life=size=176x144:rate=15:mold=10:ratio=0.5"},
                                      {"VID_20090503_120000.3gp", "rgbtestsrc=size=176x144:rate=15"}};
    for (const auto &[name, source] : sources)
        ASSERT_TRUE(
            testsupport::makeClip(clips.filePath(QLatin1String(name)),
                                  {"-f", "lavfi", "-i", QLatin1String(source), "-f", "lavfi", "-i", "sine=duration=3",
                                   "-t", "3", "-c:v", "h263", "-c:a", "aac", "-ac", "1", "-ar", "16000"}));
    ASSERT_TRUE(testsupport::writeFile(clips.filePath("notes.3gp"), "not a clip"));

    QTemporaryDir appDir;
    SetAppDir(appDir.path());
    TFormMain w;
    showClipsWithPictures(w, clips.path());
    w.resize(870, 860);
    for (const auto &[lang, file] : {std::pair{"en", "English.ini"}, {"de", "German.ini"}}) {
        useLanguage(file);
        ASSERT_TRUE(w.grab().save(dir + QStringLiteral("/grid-thumbnails-%1.png").arg(QLatin1String(lang))));
    }
    AppStrings().SetEN();
    AnnounceLanguageChange();
}

// Not a check: with TAVRIN_SCREENSHOT_DIR=<folder> set, shows the grid with two rows on two
// profiles of their own, the first one's tooltip open, in English and in German, and saves
// row-profiles-en.png and row-profiles-de.png there. Skipped otherwise.
TEST(Screenshot, RowsWithTheirOwnProfilesInTwoLanguages)
{
    const QString dir = testsupport::screenshotDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT_DIR to take the pictures";
    QTemporaryDir clips;
    ASSERT_TRUE(makeClips(clips));
    QTemporaryDir appDir;
    SetAppDir(appDir.path());
    const QDir shipped(testsupport::sourceDir() + QStringLiteral("/resources/profiles"));
    ASSERT_TRUE(QDir().mkpath(appDir.filePath("profiles")));
    for (const QString &f : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(f), appDir.filePath("profiles/") + f);
    TFormMain w;
    w.FormCreate({});
    w.CreateAuxWindows();
    showClips(w, clips.path());
    const std::pair<int, const char *> rows[] = {{0, "Phone clips to MP4 (H.264-AAC)"}, {1, "MPEG-1 for old players"}};
    for (const auto &[row, profile] : rows) {
        const QString name = QString::fromUtf8(profile);
        const auto settings = w.Conversion().ProfileSettings(appDir.filePath("profiles/") + name + ".ini");
        ASSERT_TRUE(settings) << profile;
        w.FileList().ChangeRowSettings({row}, [&](TRowSettings &r) {
            r.Own = *settings;
            r.Profile = name;
        });
    }
    for (const auto &[lang, file] : {std::pair{"en", "English.ini"}, {"de", "German.ini"}}) {
        useLanguage(file);
        QTableView *view = w.Grid()->View();
        const QModelIndex name = view->model()->index(0, colFileName);
        const QRect cell = view->visualRect(name);
        QToolTip::showText(view->viewport()->mapToGlobal(cell.center() + QPoint(0, 3 * cell.height())),
                           name.data(Qt::ToolTipRole).toString(), view->viewport());
        testsupport::settle();
        const QPixmap shot = w.screen()->grabWindow(0, w.frameGeometry().x(), w.frameGeometry().y(),
                                                    w.frameGeometry().width(), w.frameGeometry().height());
        ASSERT_TRUE(shot.save(dir + QStringLiteral("/row-profiles-%1.png").arg(QLatin1String(lang))));
        QToolTip::hideText();
    }
    AppStrings().SetEN();
    AnnounceLanguageChange();
}

// Not a check: with TAVRIN_SCREENSHOT_DIR=<folder> set, shows the grid with a portrait phone
// clip (its file says to turn it), a landscape one and one recorded sideways that its row
// turns, in English and in German, and saves rotation-grid-en.png and rotation-grid-de.png
// there. Skipped otherwise.
TEST(Screenshot, GridWithRotatedClipsInTwoLanguages)
{
    const QString dir = testsupport::screenshotDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT_DIR to take the pictures";
    QTemporaryDir clips;
    const auto clip = [&](const char *name, const char *source, int rotate) {
        const QString plain = clips.filePath(QStringLiteral("plain.mp4"));
        const QString path = clips.filePath(QLatin1String(name));
        const bool made = testsupport::makeClip(
            rotate ? plain : path, {"-f", "lavfi", "-i", QLatin1String(source), "-f", "lavfi", "-i", "sine=duration=3",
                                    "-t", "3", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"});
        return made
               && (!rotate
                   || (testsupport::makeClip(path, {"-i", plain, "-c", "copy", "-metadata:s:v:0",
                                                    QStringLiteral("rotate=%1").arg(rotate)})
                       && QFile::remove(plain)));
    };
    // Portrait pictures stored sideways, as a phone stores them; the second with the note that
    // turns it a quarter clockwise (FFmpeg 5.1 writes "rotate=270" so).
    ASSERT_TRUE(clip("VID_20240601_101500.mp4", "testsrc2=size=240x320:rate=25,transpose=cclock", 0));
    ASSERT_TRUE(clip("VID_20240601_102000.mp4", "testsrc2=size=240x320:rate=25,transpose=cclock", 270));
    ASSERT_TRUE(clip("VID_20240601_103000.mp4", "smptebars=size=320x240:rate=25", 0));

    for (const auto &[lang, file] : {std::pair{"en", "English.ini"}, {"de", "German.ini"}}) {
        // The list's texts are written when a file comes in: the language first.
        AppStrings().SetEN();
        AppStrings().LoadFromFile(testsupport::sourceDir() + QStringLiteral("/resources/lang/") + QLatin1String(file));
        AnnounceLanguageChange();
        QTemporaryDir appDir;
        SetAppDir(appDir.path());
        TFormMain w;
        showClipsWithPictures(w, clips.path());
        w.FileList().SetChecked(2, true);
        // The first clip was recorded sideways with no note: its row turns it.
        TurnRows(w.FileList(), {0}, 90);
        w.Grid()->SelectRow(1);
        w.Grid()->SetColumnVisible(colDirectory, false);
        w.Grid()->View()->setColumnWidth(colVideo, 340);
        w.resize(1100, 700);
        testsupport::settle();
        ASSERT_TRUE(w.grab().save(dir + QStringLiteral("/rotation-grid-%1.png").arg(QLatin1String(lang))));
    }
    AppStrings().SetEN();
    AnnounceLanguageChange();
}
