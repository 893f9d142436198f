// The panel inside the real main window: start-up order, the settings file keys it holds,
// the Encoder menu commands, the preview window (F2), row selection, closing, and the
// conversion settings object both the panel and the output options strip show.
#include "core/filelist/FileListModel.h"
#include "ui/cmdline/FormCmdLine.h"
#include "ui/encoder/PanelControls.h"
#include "ui/encoder/PanelFixture.h"
#include "ui/encoder/ProfileBar.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FormMain.h"

#include "support/gui/WindowParts.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using testsupport::command;
using testsupport::part;

namespace {

class MainWindowPanelTest : public PanelTest
{
protected:
    void TearDown() override
    {
        window.reset();
        PanelTest::TearDown();
    }
    TFormMain &start()
    {
        window.reset();
        window = std::make_unique<TFormMain>();
        window->FormCreate({});
        window->CreateAuxWindows();
        // No clip pictures: they would run FFmpeg beside what the tests check.
        window->ProgramOptions().SetShowThumbnails(false);
        window->ProgramOptions().SetFileAnalysis(faNone);
        return *window;
    }
    TEncoderPanel &panel() { return *window->EncoderPanel(); }
    TFormCmdLine &cmdLine() { return *window->CmdLine(); }

    std::unique_ptr<TFormMain> window;
};

TEST_F(MainWindowPanelTest, SettingsFileKeysAndLastSessionAcrossRuns)
{
    ASSERT_TRUE(testsupport::writeFile(appDir + QStringLiteral("/tavrin.ini"),
                                       "[MAIN]\nOutputFormat=mpg\nDefaultVideoCodec= h.264 \n"
                                       "pnConversionSettingsExpanded=0\n"));
    TFormMain &w = start();
    ASSERT_NE(w.EncoderPanel(), nullptr);
    EXPECT_FALSE(panel().IsExpanded());
    EXPECT_EQ(panel().Settings().OutputFormat, ofMPG);
    EXPECT_EQ(control<QTabWidget>(panel(), "pcVideoFormat")->currentIndex(), 1);
    EXPECT_EQ(panel().ProfileBar()->SelectedEntry(), 0);

    command(w, "actSetDefaultEncoderSettings")->trigger();
    EXPECT_EQ(panel().Settings(), DefaultEncoderSettings(vcH264));
    EXPECT_EQ(panel().ProfileBar()->SelectedEntry(), 1);

    control<QComboBox>(panel(), "cbAviVideoCodec")->setCurrentIndex(vcWmv2);
    panel().SetExpanded(true);
    w.close();
    EXPECT_TRUE(QFileInfo::exists(AppParams.LastProfileFile));

    TFormMain &again = start();
    EXPECT_TRUE(panel().IsExpanded());
    EXPECT_EQ(panel().Settings().Avi.VideoCodec, vcWmv2);
    EXPECT_EQ(again.Conversion().DefaultVideoCodec(), vcH264);
    // The output format is the settings file's, written at the close.
    EXPECT_EQ(panel().Settings().OutputFormat, ofAVI);
    again.close();
}

TEST_F(MainWindowPanelTest, PreviewAndAudioTracksFollowTheSelectedRow)
{
    if (AppParams.ffmpeg.isEmpty())
        GTEST_SKIP() << "FFmpeg is not installed";
    const QString a = tmp.path() + QStringLiteral("/a.3gp");
    const QString b = tmp.path() + QStringLiteral("/b.3gp");
    ASSERT_TRUE(testsupport::make3gpClip(a, 1));
    ASSERT_TRUE(testsupport::make3gpClip(b, 1));
    TFormMain &w = start();
    w.AddToList(a);
    w.AddToList(b);

    command(w, "actShowCmdLine")->trigger();
    ASSERT_TRUE(cmdLine().isVisible());
    EXPECT_TRUE(cmdLine().Text().contains(QStringLiteral("<input_file>")));

    // The analysis is made on a worker; the panel and the preview take it when it arrives.
    const auto analysed = [&] { return QTest::qWaitFor([&] { return w.SelectedAnalysis() != nullptr; }); };
    w.Grid()->SelectRow(1);
    ASSERT_TRUE(analysed());
    EXPECT_TRUE(cmdLine().Text().contains(b)) << cmdLine().Text().toStdString();
    EXPECT_EQ(control<QComboBox>(panel(), "cbAudioTrackNo")->count(), 2);

    command(w, "actShowCmdLine")->trigger();
    EXPECT_FALSE(cmdLine().isVisible());
    w.Grid()->SelectRow(0);
    ASSERT_TRUE(analysed());
    EXPECT_TRUE(cmdLine().Text().contains(b));
    w.close();
}

TEST_F(MainWindowPanelTest, PreviewFollowsEverySettingsChange)
{
    TFormMain &w = start();
    TConversionSettings &c = w.Conversion();
    command(w, "actShowCmdLine")->trigger();
    ASSERT_TRUE(cmdLine().isVisible());
    const auto shows = [&](const char *part) { return cmdLine().Text().contains(QLatin1String(part)); };
    EXPECT_TRUE(shows("-c:v libxvid"));

    // The panel's own control, a whole profile, the output format and a typed bitrate.
    control<QComboBox>(panel(), "cbAviVideoCodec")->setCurrentIndex(vcWmv2);
    EXPECT_TRUE(shows("-c:v wmv2")) << cmdLine().Text().toStdString();
    command(w, "actSetDefaultEncoderSettings")->trigger();
    EXPECT_TRUE(shows("-c:v libxvid"));
    c.SetOutputFormat(ofMPG);
    EXPECT_TRUE(shows("mpeg1video")) << cmdLine().Text().toStdString();
    c.SetOutputFormat(ofAVI);
    TEncoderSettings e = c.Encoder();
    e.Avi.VideoBitrate = TAutoText::Value(QStringLiteral("777"));
    c.SetEncoder(e);
    EXPECT_TRUE(shows("-b:v 777k")) << cmdLine().Text().toStdString();

    // A half-typed number empties its piece without a message box per keystroke.
    e.Avi.VideoBitrate = TAutoText::Value(QStringLiteral("77x"));
    c.SetEncoder(e);
    EXPECT_FALSE(shows("-b:v"));
    EXPECT_TRUE(messages.captioned.isEmpty()) << messages.captioned.join(u'\n').toStdString();

    // Hidden, it leaves the text alone.
    command(w, "actShowCmdLine")->trigger();
    e.Avi.VideoBitrate = TAutoText::Value(QStringLiteral("555"));
    c.SetEncoder(e);
    EXPECT_FALSE(shows("-b:v 555k"));
    w.close();
}

TEST_F(MainWindowPanelTest, ConversionSettingsReachThePanelAndTheOutputOptions)
{
    TFormMain &w = start();
    TConversionSettings &c = w.Conversion();
    TEncoderSettings e = c.Encoder();
    e.Avi.VideoCodec = vcWmv2;
    c.SetEncoder(e);
    EXPECT_EQ(control<QComboBox>(panel(), "cbAviVideoCodec")->currentIndex(), vcWmv2);
    c.SetOutput({oeSkip, acCloseWindows, false, QStringLiteral("/out")});
    EXPECT_EQ(part<QComboBox>(w, "cbOutputExists")->currentIndex(), int(oeSkip));
    EXPECT_EQ(part<QComboBox>(w, "cbAfterConversion")->currentIndex(), int(acCloseWindows));
    EXPECT_TRUE(part<QRadioButton>(w, "rbOutDir")->isChecked());
    EXPECT_EQ(part<QLineEdit>(w, "edOutDir")->text(), QStringLiteral("/out"));
    EXPECT_TRUE(command(w, "actBrowseOutDir")->isEnabled());

    // Edits in the panel and in the strip reach the object, each told once.
    QSignalSpy changed(&c, &TConversionSettings::changed);
    control<QComboBox>(panel(), "cbAviVideoCodec")->setCurrentIndex(vcXvid);
    EXPECT_EQ(c.Encoder().Avi.VideoCodec, vcXvid);
    EXPECT_EQ(changed.count(), 1);
    part<QRadioButton>(w, "rbOutDirIsInDir")->click();
    EXPECT_TRUE(c.Output().OutIn);
    EXPECT_EQ(c.Output().OutDir, QStringLiteral("/out"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(command(w, "actBrowseOutDir")->isEnabled());
    w.close();
}

}   // namespace
