// Not a check: with TAVRIN_SCREENSHOT_DIR=<folder> set, converts four generated clips (one of
// them broken) in English, German and Russian and saves, for each, the progress window at the
// end of the run (progress-summary-<lang>.png) and the main window with it
// (run-summary-<lang>.png). Runs offscreen or under a display (xvfb-run with QT_QPA_PLATFORM=xcb).
#include "core/app/SettingsFile.h"
#include "core/filelist/FileListModel.h"
#include "core/filelist/IntakePool.h"
#include "ui/conversion/ConversionController.h"
#include "ui/conversion/FormErrors.h"
#include "ui/conversion/FormProgress.h"
#include "ui/conversion/LevelProgressBar.h"
#include "ui/kit/LanguageChange.h"
#include "ui/main/FileGrid.h"

#include "support/gui/ProgramDirFixture.h"
#include "support/gui/Screenshots.h"
#include "support/gui/WindowParts.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>

using testsupport::command;
using testsupport::part;

namespace {

class RunScreenshots : public ProgramDirTest
{};

// The main window with the progress window where it stands over it.
QPixmap mainWithProgress(QWidget &main, QWidget &progress)
{
    const QPixmap back = main.grab();
    const QPixmap front = progress.grab();
    const QRect mainRect(main.geometry().topLeft(), back.deviceIndependentSize().toSize());
    const QRect frontRect(progress.geometry().topLeft(), front.deviceIndependentSize().toSize());
    const QRect all = mainRect.united(frontRect);
    QPixmap picture(all.size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(mainRect.topLeft() - all.topLeft(), back);
    painter.setPen(QColor(90, 90, 90));
    painter.drawRect(QRect(frontRect.topLeft() - all.topLeft(), frontRect.size()).adjusted(-1, -1, 0, 0));
    painter.drawPixmap(frontRect.topLeft() - all.topLeft(), front);
    painter.end();
    return picture;
}

// The window with every clip of the folder listed, converting into its "converted" folder
// with the real tools.
TConversionController *readyToConvert(TFormMain &w, const QTemporaryDir &clips)
{
    AppParams.ffmpeg = testsupport::realFFmpeg();
    AppParams.MediaInfoDll = testsupport::realMediaInfoLibrary();
    w.ProgramOptions().SetFileAnalysis(faFull);
    w.AddFolder(clips.path());
    QTest::qWaitFor([&w] { return w.Intake().Settled(); }, 60000);   // walked on the intake's worker
    part<QRadioButton>(w, "rbOutDir")->setChecked(true);
    part<QLineEdit>(w, "edOutDir")->setText(clips.filePath("converted"));
    part<QComboBox>(w, "cbOutputExists")->setCurrentIndex(oeOverwrite);
    w.show();
    return w.findChild<TConversionController *>();
}

}   // namespace

TEST_F(RunScreenshots, EndOfARunInThreeLanguages)
{
    const QString dir = testsupport::screenshotDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT_DIR to take the pictures";
    makeProgramDir("[MAIN]\nLanguageIni=English.ini\nFileAnalysis=Full\n");
    QTemporaryDir clips;
    ASSERT_TRUE(testsupport::make3gpClip(clips.filePath("beach_party.3gp"), 3));
    ASSERT_TRUE(testsupport::make3gpClip(clips.filePath("Straße_Köln.3gp"), 5));
    ASSERT_TRUE(testsupport::makeClip(
        clips.filePath("holiday.mp4"),
        {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=4", "-c:v", "libx264", "-pix_fmt", "yuv420p"}));
    ASSERT_TRUE(testsupport::writeFile(clips.filePath("телефон_0417.3gp"), QByteArray(3000, 'x')));
    TFormMain &w = launch();
    TConversionController *controller = readyToConvert(w, clips);
    ASSERT_NE(controller, nullptr);
    // The text file is unchecked as "Not a video"; checked anyway, it fails and the window stays.
    command(w, "actCheckAll")->trigger();

    for (const char *lang : {"en", "de", "ru"}) {
        const QString file = QLatin1String(lang) == u"en"   ? QStringLiteral("English.ini")
                             : QLatin1String(lang) == u"de" ? QStringLiteral("German.ini")
                                                            : QStringLiteral("Russian.ini");
        AppStrings().SetEN();
        AppStrings().LoadFromFile(testsupport::sourceDir() + QStringLiteral("/resources/lang/") + file);
        AnnounceLanguageChange();
        w.Grid()->SelectRow(0);
        command(w, "actConvert")->trigger();
        QElapsedTimer t;
        t.start();
        while (controller->IsConverting() && t.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        TFormProgress *progress = controller->Progress();
        ASSERT_TRUE(progress->isVisible());   // a file failed: it stays
        testsupport::settle();
        ASSERT_TRUE(progress->grab().save(dir + QStringLiteral("/progress-summary-%1.png").arg(QLatin1String(lang))));
        ASSERT_TRUE(
            mainWithProgress(w, *progress).save(dir + QStringLiteral("/run-summary-%1.png").arg(QLatin1String(lang))));
        QWidget *errors = controller->Errors();
        ASSERT_TRUE(errors->isVisible());
        testsupport::settle();
        ASSERT_TRUE(errors->grab().save(dir + QStringLiteral("/errors-%1.png").arg(QLatin1String(lang))));
    }
}

// Not a check either: the progress window while two jobs convert, in English, German and
// Russian (progress-jobs-<lang>.png), taken once both rows run and the batch is a quarter done.
TEST_F(RunScreenshots, TwoJobsInThreeLanguages)
{
    const QString dir = testsupport::screenshotDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT_DIR to take the pictures";
    makeProgramDir("[MAIN]\nLanguageIni=English.ini\nFileAnalysis=Full\nSimultaneousConversions=2\n");
    QTemporaryDir clips;
    // Large enough that each takes a few seconds and prints its progress several times.
    for (const char *name : {"beach_party.mp4", "Straße_Köln.mp4", "концерт.mp4", "zoo_visit.mp4"})
        ASSERT_TRUE(testsupport::makeClip(
            clips.filePath(QString::fromUtf8(name)),
            {"-f", "lavfi", "-i", "testsrc2=size=960x540:rate=25:duration=20", "-c:v", "mpeg4", "-q:v", "4"}));
    TFormMain &w = launch();
    TConversionController *controller = readyToConvert(w, clips);
    ASSERT_NE(controller, nullptr);
    for (const auto &[lang, file] : {std::pair{"en", "English.ini"}, {"de", "German.ini"}, {"ru", "Russian.ini"}}) {
        AppStrings().SetEN();
        AppStrings().LoadFromFile(testsupport::sourceDir() + QStringLiteral("/resources/lang/") + QLatin1String(file));
        AnnounceLanguageChange();
        command(w, "actConvert")->trigger();
        TFormProgress *progress = controller->Progress();
        const TLevelProgressBar *batch = part<TLevelProgressBar>(*progress, "pbBatch");
        QElapsedTimer t;
        t.start();
        bool taken = false;
        while (controller->IsConverting() && t.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            auto *job1 = progress->findChild<QLabel *>(QStringLiteral("lblJob1"));
            if (!taken && job1 && part<QLabel>(*progress, "lblJob0")->isVisible() && job1->isVisible()
                && batch->value() >= 25) {
                testsupport::settle();
                ASSERT_TRUE(
                    progress->grab().save(dir + QStringLiteral("/progress-jobs-%1.png").arg(QLatin1String(lang))));
                taken = true;
            }
        }
        EXPECT_TRUE(taken) << "batch " << batch->value() << " % "
                           << w.ProgramOptions().Values().SimultaneousConversions;
    }
}
