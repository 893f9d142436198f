// The command-line preview window and the audio track list, on clips made with the real FFmpeg.
#include "core/app/ProgramOptions.h"
#include "core/lang/AppStrings.h"
#include "core/media/FFmpegProbe.h"
#include "ui/cmdline/FormCmdLine.h"
#include "ui/encoder/PanelControls.h"
#include "ui/encoder/PanelFixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QSignalSpy>

namespace {

class CmdLinePreviewTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        if (AppParams.ffmpeg.isEmpty())
            GTEST_SKIP() << "FFmpeg is not installed";
        // The shipped data files, as the program directory holds them.
        const QDir shipped(testsupport::sourceDir() + QStringLiteral("/resources/data"));
        for (const QString &f : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(f), AppParams.DataDir + QLatin1Char('/') + f);
    }
    // A file's analysis as the main window hands it over (a cleared record for no file).
    static TVideoFileInfo analysed(const QString &file)
    {
        TVideoFileInfo info;
        if (!file.isEmpty())
            ProbeVideoFile(info, file, AppParams.ffmpeg);
        return info;
    }
    QString clip(const QString &name)
    {
        const QString file = tmp.path() + QLatin1Char('/') + name;
        EXPECT_TRUE(testsupport::make3gpClip(file, 1));
        return file;
    }
    // A clip with two audio streams, the second one in German.
    QString twoAudioClip()
    {
        const QString file = tmp.path() + QStringLiteral("/two audio.mkv");
        QString log;
        EXPECT_TRUE(testsupport::makeTwoAudioClip(file, &log)) << log.toStdString();
        return file;
    }
};

TEST_F(CmdLinePreviewTest, PreviewEqualsTheCommandLineProgram)
{
    const QString file = clip(QStringLiteral("phone clip.3gp"));
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    // The window's text for the settings shown, and what tavrin-cli prints for them saved as a profile.
    auto shownAndPrinted = [&](const QString &name) -> std::pair<QString, QString> {
        const QString profile = tmp.path() + QLatin1Char('/') + name + QStringLiteral(".ini");
        EXPECT_TRUE(settings.SaveProfile(profile));
        QWidget mainWindow;
        TFormCmdLine form(&mainWindow);
        form.ShowCommandLine(panel.Settings(), panel.BuildEnvironment(), analysed(file));
        QStringList args{QStringLiteral("--ffmpeg"), AppParams.ffmpeg};
        args << QStringLiteral("--mediainfo")
             << (AppParams.MediaInfoDll.isEmpty() ? QStringLiteral("none") : AppParams.MediaInfoDll);
        args << QStringLiteral("--profile") << profile << QStringLiteral("command") << file;
        const testsupport::ProcessResult cli = testsupport::runProgram(testsupport::cliPath(), args);
        EXPECT_EQ(cli.exitCode, 0) << cli.err.toStdString();
        QString printed = QString::fromUtf8(cli.out);
        printed.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return {form.Text().trimmed(), printed.trimmed()};
    };

    control<QComboBox>(panel, "cbAviVideoCodec")->setCurrentIndex(2);
    control<QCheckBox>(panel, "chAviVideo2Pass")->setChecked(true);
    control<QComboBox>(panel, "cbAudioCodec")->setCurrentIndex(4);
    control<QSlider>(panel, "tbAudioVolume")->setValue(150);
    control<QSpinBox>(panel, "edCropTop")->setValue(8);
    control<QComboBox>(panel, "cbResolution")->setCurrentIndex(3);
    control<QPlainTextEdit>(panel, "meParams")->setPlainText(QStringLiteral("-pix_fmt yuv420p"));
    const auto [avi, aviCli] = shownAndPrinted(QStringLiteral("avi"));
    EXPECT_TRUE(avi.startsWith(QStringLiteral("-y -i \"") + file + QLatin1Char('"'))) << avi.toStdString();
    EXPECT_TRUE(avi.contains(QStringLiteral("-pass 2"))) << avi.toStdString();
    EXPECT_EQ(avi, aviCli);

    // The MP4 page: one pass, the index before the media data, the metadata kept.
    control<QPlainTextEdit>(panel, "meParams")->setPlainText(QString());
    control<QTabWidget>(panel, "pcVideoFormat")->setCurrentIndex(2);
    control<QComboBox>(panel, "cbMp4VideoCodec")->setCurrentIndex(mvcH265);
    control<QComboBox>(panel, "cbMp4VideoQuality")->setEditText(QStringLiteral("24"));
    control<QComboBox>(panel, "cbMp4Preset")->setCurrentIndex(3);
    control<QComboBox>(panel, "cbAudioCodec")->setCurrentIndex(acAuto);
    const auto [mp4, mp4Cli] = shownAndPrinted(QStringLiteral("mp4"));
    EXPECT_TRUE(mp4.contains(
        QStringLiteral("-c:v libx265 -preset:v faster -crf 24 -profile:v main -pix_fmt yuv420p -tag:v hvc1")))
        << mp4.toStdString();
    EXPECT_TRUE(mp4.contains(QStringLiteral("-c:a aac"))) << mp4.toStdString();
    EXPECT_TRUE(mp4.endsWith(QStringLiteral(",scale=128:112 -movflags +faststart -map_metadata 0  <output_file>")))
        << mp4.toStdString();
    EXPECT_FALSE(mp4.contains(QStringLiteral("-pass"))) << mp4.toStdString();
    EXPECT_EQ(mp4, mp4Cli);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CmdLinePreviewTest, InvalidValuesAreToldOnceEach)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    control<QComboBox>(panel, "cbAviVideoBitrate")->setEditText(QStringLiteral("fast"));
    control<QComboBox>(panel, "cbAudioSampling")->setEditText(QStringLiteral("44.1k"));
    QWidget mainWindow;
    TFormCmdLine form(&mainWindow);
    form.ShowCommandLine(panel.Settings(), panel.BuildEnvironment(), TVideoFileInfo());
    EXPECT_EQ(messages.shown,
              (QStringList{QStringLiteral("Video bitrate: fast\r\nBitrate must be an integer value!"),
                           QStringLiteral("Audio sampling frequency: 44.1k\r\nFrequency must be an integer value!")}));
    // The failed pieces are left out (only runs of three blanks collapse); the placeholders stay.
    EXPECT_EQ(form.Text(), QStringLiteral("-y -i <input_file> -c:v libxvid  -c:a libmp3lame  <output_file>"));
}

TEST_F(CmdLinePreviewTest, ToggleAndSelectionFollow)
{
    const QString first = clip(QStringLiteral("first.3gp"));
    const QString second = clip(QStringLiteral("second.3gp"));
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    QWidget mainWindow;
    TFormCmdLine form(&mainWindow);

    // Hidden: a selection does not open it.
    form.FileSelected(panel.Settings(), panel.BuildEnvironment(), analysed(first));
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Text().isEmpty());

    const TVideoFileInfo firstInfo = analysed(first);
    form.ToggleCommandLine(panel.Settings(), panel.BuildEnvironment(), &firstInfo);
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("FFmpeg command-line parameters"));
    EXPECT_TRUE(form.Text().contains(first));

    form.FileSelected(panel.Settings(), panel.BuildEnvironment(), analysed(second));
    EXPECT_TRUE(form.Text().contains(second));
    EXPECT_FALSE(form.Text().contains(first));

    form.ToggleCommandLine(panel.Settings(), panel.BuildEnvironment(), nullptr);
    EXPECT_FALSE(form.isVisible());
    // Shown while the analysis is still being made: the text stays until it arrives.
    form.ToggleCommandLine(panel.Settings(), panel.BuildEnvironment(), nullptr);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Text().contains(second));
}

TEST_F(CmdLinePreviewTest, WindowLook)
{
    QWidget mainWindow;
    TFormCmdLine form(&mainWindow);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_GE(form.minimumWidth(), 500);
    EXPECT_GE(form.minimumHeight(), 150);
    auto *me = form.findChild<QPlainTextEdit *>(QStringLiteral("me"));
    ASSERT_NE(me, nullptr);
    EXPECT_TRUE(me->isReadOnly());
    // The fixed-width font Qt resolves on this machine, compared by family: whether a font
    // reports fixed pitch depends on the fonts installed.
    EXPECT_EQ(QFontInfo(me->font()).family(), QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family());
    EXPECT_EQ(me->palette().color(QPalette::Base), QColor(255, 255, 225));
    EXPECT_EQ(me->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// The configured monospace font when it is installed, else the fixed-width font Qt resolves.
// Any installed family stands in for "Consolas", so the test holds whatever fonts there are.
TEST_F(CmdLinePreviewTest, ConfiguredMonospaceFont)
{
    const QString fixed = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    const QStringList families = QFontDatabase::families();
    if (families.isEmpty())
        GTEST_SKIP() << "no fonts installed";
    const struct {
        TFontParams configured;
        QString expected;   // the resolved family
    } cases[] = {
        {{QStringLiteral("No Such Font Tavrin"), 0}, fixed},
        {{families.first(), 11}, QFontInfo(QFont(families.first())).family()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.configured.Name.toStdString());
        AppParams.MonospaceFont = c.configured;
        QWidget mainWindow;
        TFormCmdLine form(&mainWindow);
        auto *me = form.findChild<QPlainTextEdit *>(QStringLiteral("me"));
        ASSERT_NE(me, nullptr);
        EXPECT_EQ(QFontInfo(me->font()).family(), c.expected);
        if (c.configured.Size > 0)
            EXPECT_EQ(me->font().pointSize(), c.configured.Size);
    }
}

TEST_F(CmdLinePreviewTest, AudioTrackListFollowsTheSelectedFile)
{
    const QString two = twoAudioClip();
    const QString one = clip(QStringLiteral("one.3gp"));
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    auto *tracks = control<QComboBox>(panel, "cbAudioTrackNo");

    panel.FileSelected(analysed(two));
    ASSERT_EQ(tracks->count(), 3);
    EXPECT_EQ(tracks->itemText(0), QStringLiteral("Auto (first audio track)"));
    EXPECT_TRUE(tracks->itemText(1).startsWith(QStringLiteral("1: "))) << tracks->itemText(1).toStdString();
    EXPECT_TRUE(tracks->itemText(1).contains(QStringLiteral(" - Channels: 1 - Language: (undefined)")));
    EXPECT_TRUE(tracks->itemText(2).endsWith(QStringLiteral("Language: ger"))
                || tracks->itemText(2).endsWith(QStringLiteral("Language: German")))
        << tracks->itemText(2).toStdString();

    tracks->setCurrentIndex(2);
    EXPECT_EQ(panel.Settings().Audio.AudioTrack, 2);
    // Still within the list: kept.
    panel.FileSelected(analysed(two));
    EXPECT_EQ(tracks->currentIndex(), 2);
    EXPECT_EQ(panel.Settings().Audio.AudioTrack, 2);
    // The next file has one audio stream: back to the first entry.
    panel.FileSelected(analysed(one));
    EXPECT_EQ(tracks->count(), 2);
    EXPECT_EQ(tracks->currentIndex(), 0);
    EXPECT_EQ(panel.Settings().Audio.AudioTrack, 0);
    tracks->setCurrentIndex(1);
    panel.FileSelected(TVideoFileInfo());
    EXPECT_EQ(tracks->count(), 1);
    EXPECT_EQ(panel.Settings().Audio.AudioTrack, 0);
}

}   // namespace

// A row with settings of its own shows its command; a change of the batch's settings leaves it
// as it is.
TEST_F(CmdLinePreviewTest, RowWithItsOwnSettingsShowsItsCommand)
{
    const QString file = clip(QStringLiteral("own.3gp"));
    TConversionSettings settings;
    TProgramOptions options;
    QWidget mainWindow;
    TFormCmdLine form(&mainWindow);
    form.FollowSettings(settings, options);
    TRowSettings row;
    row.Own = settings.Encoder();
    row.Own->OutputFormat = ofMP4;
    const auto own = std::make_shared<const TRowSettings>(row);
    const TVideoFileInfo info = analysed(file);

    form.ToggleCommandLine(settings.Encoder(), settings.BuildEnvironment(true), &info, own);
    EXPECT_TRUE(form.Text().contains(QStringLiteral("-c:v libx264"))) << form.Text().toStdString();
    settings.SetOutputFormat(ofMPG);
    EXPECT_TRUE(form.Text().contains(QStringLiteral("-c:v libx264"))) << form.Text().toStdString();
    // The batch's row shows the batch's settings.
    form.FileSelected(settings.Encoder(), settings.BuildEnvironment(true), info, nullptr);
    EXPECT_TRUE(form.Text().contains(QStringLiteral("-c:v mpeg1video"))) << form.Text().toStdString();
}
