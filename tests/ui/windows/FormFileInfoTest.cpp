// The file information window on the offscreen platform, with the real FFmpeg and MediaInfo.
#include "ui/windows/FormFileInfo.h"

#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/lang/AppStrings.h"
#include "core/media/FFmpegProbe.h"
#include "ui/kit/LanguageChange.h"
#include "ui/kit/LinkLabel.h"

#include "support/RecordingMessages.h"
#include "support/TestSupport.h"
#include "support/gui/WindowParts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The window is parented by a plain widget standing in for the main window. Its Probe is wrapped
// so each test can count analyses.
class FileInfoWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (testsupport::realFFmpeg().isEmpty() || testsupport::realMediaInfoLibrary().isEmpty())
            GTEST_SKIP() << "needs FFmpeg and the MediaInfo library";
        ASSERT_TRUE(dir.isValid());
        InitAppParams(AppParams);
        AppParams.ffmpeg = testsupport::realFFmpeg();
        AppParams.MediaInfoDll = testsupport::realMediaInfoLibrary();
        // main is declared before form, so form's unique_ptr deletes the window first. Reversed,
        // main would delete its child and the unique_ptr would delete it a second time.
        form = std::make_unique<TFormFileInfo>(&main);
        // The original Probe is copied before being replaced, so the wrapper calls the real
        // analysis rather than itself.
        const auto probe = form->Probe;
        // Every call through Probe, from the test or from the window, raises probes by one.
        form->Probe = [this, probe](TVideoFileInfo &rec, const QString &fileName) {
            ++probes;
            probe(rec, fileName);
        };
    }

    // Text of the value label that the window maps to the given key.
    QString value(const char *key) const { return form->Value(key)->text(); }
    // The window shown a file's analysis, as the main window hands it over.
    void show(const QString &file)
    {
        TVideoFileInfo rec;
        // One probe, then ShowAnalysis, so after show() probes is 1 unless the window analyses
        // again on its own.
        form->Probe(rec, file);
        form->ShowAnalysis(rec);
    }

    // If the clip cannot be made, the maker's log is printed with the failure, and the path is
    // still returned.
    QString twoAudioClip()
    {
        const QString path = dir.filePath(QStringLiteral("two audio.mp4"));
        QString log;
        EXPECT_TRUE(testsupport::makeTwoAudioClip(path, &log)) << log.toStdString();
        return path;
    }

    QTemporaryDir dir;
    QWidget main;
    std::unique_ptr<TFormFileInfo> form;
    int probes = 0;
    testsupport::RecordingMessages messages;
    // The messages the window reported while the recorder is alive.
    QStringList &errors = messages.shown;
};

}   // namespace

TEST_F(FileInfoWindow, OneVideoOneAudio)
{
    const QString clip = dir.filePath(QStringLiteral("one.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(clip));
    show(clip);
    // ShowAnalysis displays the record it is handed without a probe of its own.
    EXPECT_EQ(probes, 1);

    EXPECT_EQ(form->LinkedFileName(), clip);
    EXPECT_EQ(testsupport::part<TLinkLabel>(*form, "lblFileName")->Url(), QUrl::fromLocalFile(clip));
    EXPECT_EQ(testsupport::part<QComboBox>(*form, "cbVideoStreamNo")->count(), 1);
    EXPECT_EQ(testsupport::part<QComboBox>(*form, "cbVideoStreamNo")->currentText(), QStringLiteral("1"));
    // With a single stream, each selector holds one entry and is disabled.
    EXPECT_FALSE(testsupport::part<QComboBox>(*form, "cbVideoStreamNo")->isEnabled());
    EXPECT_EQ(testsupport::part<QComboBox>(*form, "cbAudioStreamNo")->count(), 1);
    EXPECT_FALSE(testsupport::part<QComboBox>(*form, "cbAudioStreamNo")->isEnabled());
    EXPECT_EQ(value("lblResolution"), QStringLiteral("176 x 144"));
    EXPECT_EQ(value("lblFPS"), QStringLiteral("15.00"));
    EXPECT_EQ(value("lblChannels"), QStringLiteral("1"));
    EXPECT_EQ(value("lblNumberOfAudioStreams"), QStringLiteral("1"));
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblFileSizeDesc"))->text(), QStringLiteral("File size:"));
    // One table row per stream: row 0 is the video stream, row 1 the audio stream.
    ASSERT_EQ(testsupport::part<QTableWidget>(*form, "lvStreams")->rowCount(), 2);
    EXPECT_TRUE(testsupport::part<QTableWidget>(*form, "lvStreams")
                    ->item(0, 0)
                    ->text()
                    .startsWith(QStringLiteral("Stream #0:0")));
    EXPECT_TRUE(testsupport::part<QTableWidget>(*form, "lvStreams")
                    ->item(1, 1)
                    ->text()
                    .startsWith(QStringLiteral("Audio: aac")));

    testsupport::command(*form, "actCopyToClipboard")->trigger();
    const QString report = QApplication::clipboard()->text();
    // Copying the report costs a second probe, so probes goes from 1 to 2.
    EXPECT_EQ(probes, 2);   // the report analyses the file afresh
    // The report starts with a heading line built from the product caption, and its lines end in
    // CR LF.
    EXPECT_TRUE(
        report.startsWith(QLatin1String(ProductCaption) + QStringLiteral(" - Video file information report\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nFile: ") + clip + QStringLiteral("\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nVIDEO STREAM\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nAUDIO STREAM 1\r\n")));
    EXPECT_TRUE(errors.isEmpty());

    const QString saved = dir.filePath(QStringLiteral("report.txt"));
    ASSERT_TRUE(form->SaveReportTo(saved));
    // The saved file is compared as UTF-8 bytes with the first 200 characters of the copied
    // report.
    EXPECT_TRUE(testsupport::readFile(saved).startsWith(report.left(200).toUtf8()));
    // With CR LF breaks a blank line reads "\r\n\r\n", so a bare "\n\n" would mean LF-only breaks.
    EXPECT_FALSE(testsupport::readFile(saved).contains("\n\n"));   // every line break is CR LF

    // ClearAll empties the values and the stream table, and drops the linked file.
    form->ClearAll();
    EXPECT_TRUE(value("lblResolution").isEmpty());
    EXPECT_EQ(testsupport::part<QTableWidget>(*form, "lvStreams")->rowCount(), 0);
    EXPECT_TRUE(form->LinkedFileName().isEmpty());
}

TEST_F(FileInfoWindow, SecondAudioStreamIsShownAfterAFreshAnalysis)
{
    const QString clip = twoAudioClip();
    show(clip);
    ASSERT_EQ(testsupport::part<QComboBox>(*form, "cbAudioStreamNo")->count(), 2);
    EXPECT_TRUE(testsupport::part<QComboBox>(*form, "cbAudioStreamNo")->isEnabled());
    // The first audio stream's rate, with a space as the thousands separator.
    EXPECT_EQ(value("lblSamplingRate"), QStringLiteral("8 000 Hz"));
    EXPECT_EQ(probes, 1);

    // The index change counts as the user's choice: the window probes again, so probes becomes 2,
    // and shows the second stream.
    testsupport::part<QComboBox>(*form, "cbAudioStreamNo")->setCurrentIndex(1);   // the user's choice
    EXPECT_EQ(probes, 2);
    EXPECT_EQ(testsupport::part<QComboBox>(*form, "cbAudioStreamNo")->currentIndex(), 1);
    EXPECT_EQ(value("lblSamplingRate"), QStringLiteral("16 000 Hz"));
    // The stream index shown is one-based, so combo index 1 reads "2".
    EXPECT_EQ(value("lblAudioStreamIndex"), QStringLiteral("2"));
    // The video choice and its values are left as they were.
    EXPECT_EQ(testsupport::part<QComboBox>(*form, "cbVideoStreamNo")->currentIndex(), 0);
    EXPECT_EQ(value("lblResolution"), QStringLiteral("176 x 144"));
}

TEST_F(FileInfoWindow, FillingTheSelectorsDoesNotAnalyseAgain)
{
    TVideoFileInfo rec;
    // A hand-made record for a file that does not exist, so any probe would be seen in the count.
    ClearVideoFileInfo(rec);
    rec.FileName = dir.filePath(QStringLiteral("x.3gp"));
    rec.NumberOfAudioStreams = 3;
    rec.NumberOfVideoStreams = 2;
    rec.AudioStreams[2].Codec = QStringLiteral("AMR");
    // Audio number 3 selects combo index 2, and the out-of-range video number -5 falls back to
    // index 0. No probe is made.
    form->UpdateList(rec, 3, -5);
    EXPECT_EQ(probes, 0);
    EXPECT_EQ(testsupport::part<QComboBox>(*form, "cbAudioStreamNo")->currentIndex(), 2);
    EXPECT_EQ(testsupport::part<QComboBox>(*form, "cbVideoStreamNo")->currentIndex(), 0);
    EXPECT_EQ(value("lblAudioCodec"), QStringLiteral("AMR"));
}

TEST_F(FileInfoWindow, ReportOfAVanishedFileShowsTheMessage)
{
    const QString clip = dir.filePath(QStringLiteral("gone.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(clip));
    show(clip);
    // The file is removed after it is shown, so the fresh probe behind the report fails.
    ASSERT_TRUE(QFile::remove(clip));
    // The clipboard is seeded so that the check below can show the failed copy left it untouched.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    testsupport::command(*form, "actCopyToClipboard")->trigger();
    // Exactly one message is shown, and saving fails without creating a file.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_FALSE(form->SaveReportTo(dir.filePath(QStringLiteral("r.txt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("r.txt"))));
}

TEST_F(FileInfoWindow, SaveDialogProposesTheInfoFileAndTextsFollowTheLanguage)
{
    const QString clip = dir.filePath(QStringLiteral("one.3gp"));
    ASSERT_TRUE(testsupport::make3gpClip(clip));
    show(clip);
    // The dialog is built but never shown, so its proposals can be read directly.
    const std::unique_ptr<QFileDialog> dlg = form->MakeSaveDialog();
    EXPECT_EQ(dlg->defaultSuffix(), QStringLiteral("txt"));
    EXPECT_EQ(dlg->nameFilters(), QStringList{QStringLiteral("Text files (*.TXT) (*.txt)")});
    ASSERT_FALSE(dlg->selectedFiles().isEmpty());
    // The proposed name is the clip's full path with "_info.txt" appended.
    EXPECT_EQ(dlg->selectedFiles().first(), clip + QStringLiteral("_info.txt"));

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Video file properties"));
    EXPECT_EQ(testsupport::part<QLabel>(*form, "lblDataStreams")->text(), QStringLiteral("  Data streams   (FFmpeg)"));
    EXPECT_EQ(testsupport::part<QPushButton>(*form, "btnCopy")->toolTip(), QStringLiteral("Copy to the Clipboard"));
    // The global strings are changed, and the window picks them up through AnnounceLanguageChange.
    TAppStrings &s = AppStrings();
    s.FileInfo.lblResolution = QStringLiteral("Auflösung:");
    s.FileInfo.lblDataStreams = QStringLiteral("Datenströme:");
    AnnounceLanguageChange();
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblResolutionDesc"))->text(), QStringLiteral("Auflösung:"));
    // The data-streams caption keeps its padding and the "(FFmpeg)" suffix around the translated
    // string.
    EXPECT_EQ(testsupport::part<QLabel>(*form, "lblDataStreams")->text(), QStringLiteral("  Datenströme   (FFmpeg)"));
    // The strings are global, so English is restored for the tests that follow in the same
    // process.
    s.SetEN();
    AnnounceLanguageChange();
}

TEST_F(FileInfoWindow, WidthIsFixedAndEscCloses)
{
    // Equal minimum and maximum widths mean the width is fixed; only the height has a lower bound.
    EXPECT_EQ(form->minimumWidth(), form->maximumWidth());
    EXPECT_GE(form->minimumHeight(), 612);
    form->show();
    ASSERT_TRUE(form->isVisible());
    testsupport::command(*form, "actEsc")->trigger();
    EXPECT_FALSE(form->isVisible());
}
