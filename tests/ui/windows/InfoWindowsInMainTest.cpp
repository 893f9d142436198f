// The file information and tools windows inside the real main window: opened by its commands,
// refreshed by the grid's row selection, created once and only hidden.
#include "core/app/ToolLocator.h"
#include "core/encoder/HardwareCheck.h"
#include "core/filelist/FileListModel.h"
#include "core/lang/ToolMessages.h"
#include "core/media/FFmpegProbe.h"
#include "core/reports/FileInfoTexts.h"
#include "core/reports/ToolsInfo.h"
#include "ui/kit/LinkLabel.h"
#include "ui/main/FileGrid.h"
#include "ui/options/LanguageSwitcher.h"
#include "ui/windows/InfoWindowsFixture.h"

#include "support/gui/WindowParts.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

using testsupport::command;

namespace {

// What the window must show for a file: the core's texts for a fresh analysis.
TFileInfoTexts expectedTexts(const QString &file)
{
    TVideoFileInfo rec;
    // Probed with FFmpeg only, then turned into texts for the first video and the first audio
    // stream.
    ProbeVideoFile(rec, file, AppParams.ffmpeg);
    return FileInfoTexts(rec, 1, 1);
}

// Checks the window against the core's texts for the file, plus its link, audio selector and
// stream table.
void expectShows(const TFormFileInfo &form, const QString &file)
{
    const TFileInfoTexts t = expectedTexts(file);
    EXPECT_EQ(testsupport::part<TLinkLabel>(form, "lblFileName")->Url(), QUrl::fromLocalFile(file));
    EXPECT_EQ(form.LinkedFileName(), file);
    EXPECT_EQ(form.Value("lblFileSize")->text(), t.General.FileSize);
    EXPECT_EQ(form.Value("lblDuration")->text(), t.General.Duration);
    EXPECT_EQ(form.Value("lblFormat")->text(), t.General.Format);
    EXPECT_EQ(form.Value("lblNumberOfAudioStreams")->text(), t.General.NumberOfAudioStreams);
    EXPECT_EQ(form.Value("lblVideoCodec")->text(), t.Video.Codec);
    EXPECT_EQ(form.Value("lblResolution")->text(), t.Video.Resolution);
    EXPECT_EQ(form.Value("lblAudioCodec")->text(), t.Audio.Codec);
    EXPECT_EQ(form.Value("lblSamplingRate")->text(), t.Audio.SamplingRate);
    EXPECT_EQ(testsupport::part<QComboBox>(form, "cbAudioStreamNo")->count(), t.AudioSelector.Items.size());
    EXPECT_EQ(testsupport::part<QComboBox>(form, "cbAudioStreamNo")->isEnabled(), t.AudioSelector.Enabled);
    EXPECT_EQ(testsupport::part<QTableWidget>(form, "lvStreams")->rowCount(), t.DataStreams.size());
}

}   // namespace

TEST_F(InfoWindowsTest, WindowsAreCreatedOnceInTheirPlaceOfTheStartOrder)
{
    TFormMain &w = start();
    ASSERT_NE(fileInfo(), nullptr);
    ASSERT_NE(toolsInfo(), nullptr);
    // Children keep the order they were created in.
    QList<int> places;
    // The seven auxiliary windows, in the order AuxWindows lists them.
    const QList<QWidget *> windows = w.AuxWindows();
    ASSERT_EQ(windows.size(), 7);
    for (QWidget *aux : windows) {
        ASSERT_NE(aux, nullptr);
        places << int(w.children().indexOf(aux));
    }
    // Children keep their creation order, so sorted indexes show the windows were created in the
    // order listed.
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
    QWidget *const info = fileInfo();
    QWidget *const tools = toolsInfo();
    // A second call creates nothing new: the same two pointers remain, and both windows are still
    // hidden.
    w.CreateAuxWindows();   // a second call creates nothing new
    EXPECT_EQ(w.FileInfo(), info);
    EXPECT_EQ(w.ToolsInfo(), tools);
    EXPECT_FALSE(info->isVisible());
    EXPECT_FALSE(tools->isVisible());
}

TEST_F(InfoWindowsTest, CommandOpensTheFirstRowAndClosingOnlyHides)
{
    TFormMain &w = startWithClips();
    ASSERT_EQ(w.FileList().rowCount(), 2);
    // After start-up no row of the grid is selected.
    ASSERT_LT(w.Grid()->SelectedRow(), 0);
    TFormFileInfo *const info = fileInfo();
    ASSERT_TRUE(command(w, "actShowHideFileInfo")->isEnabled());

    command(w, "actShowHideFileInfo")->trigger();
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(w.Grid()->SelectedRow(), 0);   // no selection: the first row is taken
    // The analysis reaches the window asynchronously, so the checks wait for it.
    waitForAnalysis();
    expectShows(*info, clipOne());
    // On failure, the messages shown are printed joined one per line.
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();

    // The command toggles; Close and Esc hide the same window.
    command(w, "actShowHideFileInfo")->trigger();
    EXPECT_FALSE(info->isVisible());
    command(w, "actShowHideFileInfo")->trigger();
    EXPECT_TRUE(info->isVisible());
    testsupport::part<QPushButton>(*info, "btnClose")->click();
    EXPECT_FALSE(info->isVisible());
    command(w, "actShowHideFileInfo")->trigger();
    testsupport::command(*info, "actEsc")->trigger();
    EXPECT_FALSE(info->isVisible());
    // Hiding never recreates the window: it is the same object throughout.
    EXPECT_EQ(fileInfo(), info);
    command(w, "actShowHideFileInfo")->trigger();
    EXPECT_TRUE(info->isVisible());
    expectShows(*info, clipOne());
}

TEST_F(InfoWindowsTest, SelectingAnotherRowRefreshesOnlyWhileTheWindowIsOpen)
{
    TFormMain &w = startWithClips();
    // The main window is shown and exposed so that the mouse click further down reaches the grid's
    // viewport.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    TFormFileInfo *const info = fileInfo();
    w.Grid()->SelectRow(0);
    command(w, "actShowHideFileInfo")->trigger();
    ASSERT_TRUE(info->isVisible());
    waitForAnalysis();
    expectShows(*info, clipOne());

    w.Grid()->SelectRow(1);
    waitForAnalysis();
    expectShows(*info, twoAudio());
    EXPECT_EQ(testsupport::part<QComboBox>(*info, "cbAudioStreamNo")->count(), 2);
    EXPECT_TRUE(testsupport::part<QComboBox>(*info, "cbAudioStreamNo")->isEnabled());

    // A click on a row of the grid does the same.
    QTableView *view = w.Grid()->View();
    // The centre of row 0 in viewport coordinates.
    const QPoint onRow0(view->viewport()->width() / 2, view->rowViewportPosition(0) + view->rowHeight(0) / 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onRow0);
    EXPECT_EQ(w.Grid()->SelectedRow(), 0);
    // Row 0 was analysed before, so its values show at once, without a wait.
    expectShows(*info, clipOne());   // analysed before: at once

    // Hidden (and the command-line window hidden too), the window is left alone.
    testsupport::part<QPushButton>(*info, "btnClose")->click();
    // While the window is hidden, a new selection is still analysed, but the window keeps showing
    // the old file.
    w.Grid()->SelectRow(1);
    waitForAnalysis();
    EXPECT_EQ(info->LinkedFileName(), clipOne());
    // Opened again, it shows the row selected meanwhile.
    command(w, "actShowHideFileInfo")->trigger();
    // Reopening shows the row selected while the window was hidden.
    expectShows(*info, twoAudio());
}

TEST_F(InfoWindowsTest, MissingEncoderIsReportedAndTheWindowStillToggles)
{
    TFormMain &w = startWithClips();
    TFormFileInfo *const info = fileInfo();
    w.Grid()->SelectRow(0);
    // Nowhere to find FFmpeg: no stored path, no tools folder, nothing on the search path.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", tmp.filePath(QStringLiteral("empty")).toLocal8Bit());
    AppParams.ffmpeg = tmp.filePath(QStringLiteral("no-ffmpeg"));
    AppParams.ToolsDir = tmp.filePath(QStringLiteral("no-tools"));
    command(w, "actShowHideFileInfo")->trigger();
    qputenv("PATH", oldPath);
    // The missing tool does not stop the window from toggling open.
    EXPECT_TRUE(info->isVisible());
    ASSERT_EQ(messages.shown.size(), 1);
    // Exactly one message, the FFmpeg-not-found text, and no file is linked.
    EXPECT_EQ(messages.shown.first(), FFmpegNotExistsText());
    EXPECT_TRUE(info->LinkedFileName().isEmpty());
}

TEST_F(InfoWindowsTest, ToolsCommandShowsTheReportOfTheToolsFound)
{
    TFormMain &w = start();
    TFormToolsInfo *const tools = toolsInfo();
    // The FFmpeg path is resolved from the parameters, and the hardware check runs before the
    // report reads its results.
    CheckHardwareEncoders(GetFFmpegExe(AppParams));   // known before the window reads it
    command(w, "actToolsInfo")->trigger();
    ASSERT_TRUE(tools->isVisible());
    // Start-up has filled both tool paths.
    ASSERT_FALSE(AppParams.ffmpeg.isEmpty());
    ASSERT_FALSE(AppParams.MediaInfoDll.isEmpty());
    const QString expected = GetToolsInfoStr(ToolsInfoLabelWidth, AppParams.ffmpeg, AppParams.MediaInfoDll, nullptr,
                                             ToolVersionsKnown(AppParams.ffmpeg, AppParams.MediaInfoDll),
                                             KnownHardwareEncoders(AppParams.ffmpeg))
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(tools->Text(), expected);
    // The report has a hardware encoder section listing h264_vaapi, and no "checking…" is left in
    // it, since the check finished first.
    EXPECT_TRUE(expected.contains(QStringLiteral("\nHardware encoders\n       h264_vaapi: ")));
    EXPECT_FALSE(expected.contains(QStringLiteral("checking…")));
    EXPECT_TRUE(expected.contains(QStringLiteral("        File name: ") + AppParams.ffmpeg + QLatin1Char('\n')));
    EXPECT_TRUE(expected.contains(QStringLiteral("        File name: ") + AppParams.MediaInfoDll + QLatin1Char('\n')));
    // The file's CRC32 is written with a "$" prefix.
    EXPECT_TRUE(expected.contains(QStringLiteral("       File CRC32: $")));

    // Run again: one report, the same window.
    testsupport::part<QPushButton>(*tools, "btnClose")->click();
    EXPECT_FALSE(tools->isVisible());
    command(w, "actToolsInfo")->trigger();
    EXPECT_TRUE(tools->isVisible());
    // Reopening shows one report, not two, in the same window.
    EXPECT_EQ(tools->Text(), expected);
    EXPECT_EQ(toolsInfo(), tools);
}

TEST_F(InfoWindowsTest, LanguageSwitchReachesBothWindows)
{
    TFormMain &w = startWithClips();
    command(w, "actShowHideFileInfo")->trigger();
    command(w, "actToolsInfo")->trigger();
    waitForAnalysis();
    // Switches to the German language file of the temporary program directory.
    ASSERT_TRUE(SwitchLanguageTo(QStringLiteral("Deutsch")));
    TFormFileInfo *const info = fileInfo();
    EXPECT_EQ(info->windowTitle(), QStringLiteral("Eigenschaften der Videodatei"));
    EXPECT_EQ(testsupport::part<QPushButton>(*info, "btnClose")->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(testsupport::part<QLabel>(*info, "gbVideoStream")->text(), QStringLiteral("Videostrom"));
    EXPECT_EQ(toolsInfo()->windowTitle(), QStringLiteral("Werkzeuginfo"));
    // The values stay; only the captions change.
    expectShows(*info, clipOne());
    // Switching back to English restores the English titles in both windows.
    ASSERT_TRUE(SwitchLanguageTo(QStringLiteral("English")));
    EXPECT_EQ(info->windowTitle(), QStringLiteral("Video file properties"));
    EXPECT_EQ(toolsInfo()->windowTitle(), QStringLiteral("Tools info"));
}
