// The panel writes what the user does into the encoder settings: typed Auto in any letter
// case, the defaults command, the volume label, the bitrate report, and language switching.
#include "core/app/WriteFailure.h"
#include "core/lang/AppStrings.h"
#include "ui/encoder/PanelControls.h"
#include "ui/encoder/PanelFixture.h"
#include "ui/encoder/ProfileBar.h"
#include "ui/encoder/SettingsSection.h"
#include "ui/kit/LanguageChange.h"

#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>

namespace {

// Adds nothing to PanelTest; the fixture's recorders catch the messages and opened files checked
// below.
class SettingsBindingTest : public PanelTest
{};

TEST_F(SettingsBindingTest, TypedAutoInAnyLetterCaseIsAuto)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    auto *bitrate = control<QComboBox>(panel, "cbAviVideoBitrate");
    auto *sampling = control<QComboBox>(panel, "cbAudioSampling");
    // Each text is typed into both lists, so the bitrate and the sampling rate read Auto by the
    // same rule: letter case and surrounding blanks are ignored, while a longer word or an empty
    // text is taken as a value.
    const struct {
        QString typed;
        bool isAuto;
    } cases[] = {
        {QStringLiteral("aUTO"), true}, {QStringLiteral("  auto "), true}, {QStringLiteral("AUTO"), true},
        {QStringLiteral("800"), false}, {QStringLiteral("autox"), false},  {QString(), false},
    };
    for (const auto &c : cases) {
        bitrate->setEditText(c.typed);
        sampling->setEditText(c.typed);
        // The typed text goes into the failure message, so a failing case can be told apart from
        // the others.
        EXPECT_EQ(panel.Settings().Avi.VideoBitrate.IsAuto, c.isAuto) << c.typed.toStdString();
        EXPECT_EQ(panel.Settings().Audio.AudioSampling.IsAuto, c.isAuto) << c.typed.toStdString();
        // A value keeps the text exactly as typed, including the empty one.
        if (!c.isAuto)
            EXPECT_EQ(panel.Settings().Avi.VideoBitrate.Text, c.typed);
    }
    // Choosing the first item is Auto as well; a value of the list is taken as its text.
    bitrate->setCurrentIndex(3);
    // Picking index 3 stores the item's text as a value, so it compares equal to a value built
    // from "150".
    EXPECT_EQ(panel.Settings().Avi.VideoBitrate, TAutoText::Value(QStringLiteral("150")));
    bitrate->setCurrentIndex(0);
    // Index 0 is the Auto item, so picking it sets the flag just as typing the word does.
    EXPECT_TRUE(panel.Settings().Avi.VideoBitrate.IsAuto);
}

TEST_F(SettingsBindingTest, ListsOfferTheirEntriesInOrder)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    // Collects a list's item texts in order, so the whole list can be compared at once.
    auto items = [&](const char *name) {
        QStringList list;
        const QComboBox *c = control<QComboBox>(panel, name);
        for (int i = 0; i < c->count(); ++i)
            list << c->itemText(i);
        return list;
    };
    // mid(8) is compared with two items, so the codec list holds exactly 10 entries, with these
    // two last.
    EXPECT_EQ(items("cbAviVideoCodec").mid(8),
              (QStringList{QStringLiteral("HuffYUV (lossless)"), QStringLiteral("Copy original video stream")}));
    // The sizes pin each list's length, so an item added or dropped in any of them is caught.
    EXPECT_EQ(items("cbAviVideoThreads").size(), 25);
    EXPECT_EQ(items("cbAviVideoBitrate").size(), 55);
    EXPECT_EQ(items("cbMpgVideoBitrate").size(), 69);
    EXPECT_EQ(items("cbAviVideoFPS").size(), 16);
    EXPECT_EQ(items("cbAviVideoAspect").at(1), QStringLiteral("1:1"));
    EXPECT_EQ(items("cbMpgVideo"),
              (QStringList{QStringLiteral("PAL - DVD"), QStringLiteral("NTSC - DVD"), QStringLiteral("Custom")}));
    EXPECT_EQ(items("cbMpegVersion"), (QStringList{QStringLiteral("MPEG-1"), QStringLiteral("MPEG-2")}));
    EXPECT_EQ(items("cbAudioChannels"), (QStringList{QStringLiteral("Auto"), QStringLiteral("1 - Mono"),
                                                     QStringLiteral("2 - Stereo"), QStringLiteral("6")}));
    EXPECT_EQ(items("cbAudioSampling").last(), QStringLiteral("48000"));
    EXPECT_EQ(items("cbAudioBitrate").size(), 23);
    EXPECT_EQ(items("cbInterlacing"),
              (QStringList{QStringLiteral("Auto"), QStringLiteral("Deinterlace"), QStringLiteral("Keep original")}));
    EXPECT_EQ(items("cbResolution").size(), 17);
    EXPECT_EQ(items("cbVideoTag").size(), 11);
    // Before anything fills it, the track list holds only its Auto entry.
    EXPECT_EQ(items("cbAudioTrackNo"), QStringList{QStringLiteral("Auto (first audio track)")});

    // Fixed lists take no typing, the Auto-or-value lists do.
    EXPECT_FALSE(control<QComboBox>(panel, "cbAviVideoCodec")->isEditable());
    EXPECT_FALSE(control<QComboBox>(panel, "cbAudioChannels")->isEditable());
    EXPECT_TRUE(control<QComboBox>(panel, "cbAviVideoAspect")->isEditable());
    EXPECT_TRUE(control<QComboBox>(panel, "cbVideoTag")->isEditable());

    auto *width = control<QSpinBox>(panel, "edResWidth");
    EXPECT_EQ(width->minimum(), 2);
    EXPECT_EQ(width->maximum(), 5000);
    // Width moves in steps of 2 from a minimum of 2, so the up and down arrows keep it even.
    EXPECT_EQ(width->singleStep(), 2);
    auto *crop = control<QSpinBox>(panel, "edCropLeft");
    EXPECT_EQ(crop->minimum(), 0);
    EXPECT_EQ(crop->maximum(), 5000);
    // Cropping moves in steps of 8 from 0.
    EXPECT_EQ(crop->singleStep(), 8);
    auto *volume = control<QSlider>(panel, "tbAudioVolume");
    // The maximum of 300 matches the "3.00x" label checked in the next test.
    EXPECT_EQ(volume->maximum(), 300);
    EXPECT_EQ(volume->tickInterval(), 10);
}

TEST_F(SettingsBindingTest, VolumeLabelFollowsTheSlider)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    auto *volume = control<QSlider>(panel, "tbAudioVolume");
    auto *label = control<QLabel>(panel, "lblAudioVolume");
    // The label shows the volume divided by 100 with two decimals, so the starting value of 100
    // reads "1.00x".
    EXPECT_EQ(label->text(), QStringLiteral("1.00x"));
    // Both ends of the slider are checked: 0 gives "0.00x" and 300 gives "3.00x".
    for (const auto &[v, text] : {std::pair{50, "0.50x"}, {300, "3.00x"}, {0, "0.00x"}}) {
        volume->setValue(v);
        EXPECT_EQ(panel.Settings().Audio.Volume, v);
        EXPECT_EQ(label->text(), QLatin1String(text));
    }
}

TEST_F(SettingsBindingTest, DefaultsCommandResetsEveryControlAndSelectsTheDefaultsEntry)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    // The default codec is changed after the panel was built, so the fresh panel still shows Xvid
    // and only the reset below picks up H.264.
    settings.SetDefaultVideoCodec(vcH264);
    panel.GetProfiles();
    const QStringList fresh = shownState(panel);

    control<QComboBox>(panel, "cbAviVideoCodec")->setCurrentIndex(5);
    // A decimal comma is typed, the way it would be written in some languages.
    control<QComboBox>(panel, "cbAviVideoFPS")->setEditText(QStringLiteral("29,97"));
    control<QTabWidget>(panel, "pcVideoFormat")->setCurrentIndex(1);
    control<QComboBox>(panel, "cbMpgVideo")->setCurrentIndex(0);
    control<QSlider>(panel, "tbAudioVolume")->setValue(150);
    control<QCheckBox>(panel, "chAudioLoudness")->setChecked(true);
    control<QCheckBox>(panel, "chMp4CopyWhenFits")->setChecked(true);
    // Both check boxes are confirmed in the settings before the reset, so their return to the
    // defaults below is a real change.
    EXPECT_TRUE(panel.Settings().Audio.Loudness);
    EXPECT_TRUE(panel.Settings().Mp4.CopyWhenFits);
    control<QCheckBox>(panel, "chVideoFourcc")->setChecked(true);
    control<QComboBox>(panel, "cbVideoTag")->setEditText(QStringLiteral("DX50"));
    control<QSpinBox>(panel, "edCropTop")->setValue(16);
    control<QPlainTextEdit>(panel, "meParams")->setPlainText(QStringLiteral("-r 25\n-an"));
    // The parameter box is split into one list entry per line.
    EXPECT_EQ(panel.Settings().Advanced.AdditionalParams,
              (QStringList{QStringLiteral("-r 25"), QStringLiteral("-an")}));

    QSignalSpy changed(&settings, &TConversionSettings::changed);
    panel.actSetDefaultEncoderSettingsExecute();
    EXPECT_EQ(panel.Settings(), DefaultEncoderSettings(vcH264));
    EXPECT_EQ(panel.ProfileBar()->SelectedEntry(), 1);
    // At least one change signal is required, not exactly one; the reset may announce more than
    // once.
    EXPECT_GE(changed.count(), 1);
    // The fresh panel showed Xvid (the default codec then); everything else is as it was.
    QStringList now = shownState(panel);
    // Entries of the shown state read "name=index|text", so the codec line names both its index
    // and its text.
    EXPECT_TRUE(now.contains(QStringLiteral("cbAviVideoCodec=2|H.264 / MPEG-4 AVC")));
    now.removeAll(QStringLiteral("cbAviVideoCodec=2|H.264 / MPEG-4 AVC"));
    QStringList before = fresh;
    before.removeAll(QStringLiteral("cbAviVideoCodec=0|Xvid"));
    // With the codec line taken out of both lists, the rest of the reset panel must equal the
    // fresh panel.
    EXPECT_EQ(now, before);
}

TEST_F(SettingsBindingTest, ProgramSideFillsReachNoChangeHandler)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    // Every field set below differs from the defaults, so a fill that wrote back the defaults
    // would show up in the comparison.
    TEncoderSettings wanted = DefaultEncoderSettings(vcH264);
    wanted.OutputFormat = ofMP4;
    wanted.Avi.VideoBitrate = TAutoText::Value(QStringLiteral("800"));
    wanted.Mpg.VideoFormat = 0;
    wanted.Audio.Volume = 150;
    wanted.Audio.DoNotCopyAudio = true;
    wanted.Audio.Loudness = true;
    wanted.Mp4.CopyWhenFits = true;
    wanted.Advanced.CropTop = 16;
    wanted.Advanced.ForceVideoTag = true;
    wanted.Advanced.VideoTag = QStringLiteral("DX50");
    wanted.Advanced.AdditionalParams = {QStringLiteral("-an")};
    const QString profile = dataFile(QStringLiteral("wanted.ini"));
    {
        // A separate settings object writes the profile, so the panel's own settings stay
        // untouched until the profile case.
        TConversionSettings writer;
        writer.SetEncoder(wanted);
        ASSERT_TRUE(writer.SaveProfile(profile));
    }

    int edits = 0;
    // Counts the edited signal of every section; the program's own fills below must not raise it.
    for (const TSettingsSection *section : panel.findChildren<TSettingsSection *>())
        QObject::connect(section, &TSettingsSection::edited, [&] { ++edits; });
    // The cases run in order and share the panel, so each one starts where the one before it left
    // off: the profile case brings back what the defaults case reset.
    const struct {
        const char *fill;
        std::function<void()> run;
        TEncoderSettings shown;
    } cases[] = {
        {"settings", [&] { settings.SetEncoder(wanted); }, wanted},
        {"language", [&] { AnnounceLanguageChange(); }, wanted},
        {"defaults", [&] { panel.actSetDefaultEncoderSettingsExecute(); }, DefaultEncoderSettings(vcXvid)},
        {"profile", [&] { settings.LoadProfile(profile); }, wanted},
        {"output format", [&] { settings.SetOutputFormat(ofMPG); },
         [&] {
             auto s = wanted;
             s.OutputFormat = ofMPG;
             return s;
         }()},
    };
    for (const auto &c : cases) {
        c.run();
        EXPECT_EQ(edits, 0) << c.fill;
        // The panel must still show the expected settings, so the fills are known to have reached
        // the controls at all.
        EXPECT_EQ(panel.Settings(), c.shown) << c.fill;
    }
    // The user's own edit still gets through.
    control<QSlider>(panel, "tbAudioVolume")->setValue(90);
    // Exactly one edited signal: a user's slider move still reaches the handler once.
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(panel.Settings().Audio.Volume, 90);
}

TEST_F(SettingsBindingTest, AutoFieldsFollowTheLanguage)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    auto *bitrate = control<QComboBox>(panel, "cbAviVideoBitrate");
    auto *aspect = control<QComboBox>(panel, "cbAviVideoAspect");
    // A typed value, unlike Auto, is no word of the language and must survive the switch
    // unchanged.
    aspect->setEditText(QStringLiteral("16:9"));

    AppStrings().Main.Auto = QStringLiteral("Automatisch");
    AppStrings().Main.lblProfile = QStringLiteral("Profil:");
    // Announcing the change makes the panel refill its texts from the strings just set.
    AnnounceLanguageChange();
    EXPECT_EQ(bitrate->currentText(), QStringLiteral("Automatisch"));
    // Both the shown text and the list's first item take the new word.
    EXPECT_EQ(bitrate->itemText(0), QStringLiteral("Automatisch"));
    EXPECT_TRUE(panel.Settings().Avi.VideoBitrate.IsAuto);
    EXPECT_EQ(aspect->currentText(), QStringLiteral("16:9"));
    // Labels follow the new strings as well.
    EXPECT_EQ(control<QLabel>(panel, "lblProfile")->text(), QStringLiteral("Profil:"));
    // The new word typed in another letter case is Auto; the old one is now a typed text.
    bitrate->setEditText(QStringLiteral("AUTOMATISCH"));
    // The new word in capitals is still Auto.
    EXPECT_TRUE(panel.Settings().Avi.VideoBitrate.IsAuto);
    bitrate->setEditText(QStringLiteral("Auto"));
    // The English word no longer matches the current word, so it is stored as a value.
    EXPECT_FALSE(panel.Settings().Avi.VideoBitrate.IsAuto);
    // AppStrings() keeps its strings between calls, as the assignments above show, so English is
    // put back for the tests that follow.
    AppStrings().SetEN();
}

TEST_F(SettingsBindingTest, BitrateInfoWritesTheReportAndOpensIt)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    // The click writes the report to AppParams.AudioBitratesTxt and then opens it.
    control<QPushButton>(panel, "btnInfoAudioBitrates")->click();
    ASSERT_TRUE(QFileInfo(AppParams.AudioBitratesTxt).isFile());
    EXPECT_TRUE(testsupport::readFile(AppParams.AudioBitratesTxt).startsWith("Sampling rate: 16000"));
    // The fake platform records what would have been opened, here the report's absolute path.
    EXPECT_EQ(platform.opened, QStringList{QFileInfo(AppParams.AudioBitratesTxt).absoluteFilePath()});

    // A missing folder (a fresh per-user state folder) is made.
    platform.opened.clear();
    // Neither folder on this path exists yet; the click must make both.
    AppParams.AudioBitratesTxt = tmp.path() + QStringLiteral("/missing/dir/audio_bitrates.txt");
    control<QPushButton>(panel, "btnInfoAudioBitrates")->click();
    // The path is already absolute under the temporary folder, so it is recorded as set.
    EXPECT_EQ(platform.opened, QStringList{AppParams.AudioBitratesTxt});

    // Nowhere to write and no earlier copy: nothing opens, and the user is told why, once.
    ResetWriteFailureReports();
    // The write failure report state was reset just before, so the single message checked below
    // comes from these clicks alone.
    platform.opened.clear();
    // A plain file named "blocker" sits where a folder would have to be made, so writing beneath
    // it fails.
    ASSERT_TRUE(testsupport::writeFile(tmp.path() + QStringLiteral("/blocker"), "x"));
    AppParams.AudioBitratesTxt = tmp.path() + QStringLiteral("/blocker/audio_bitrates.txt");
    control<QPushButton>(panel, "btnInfoAudioBitrates")->click();
    control<QPushButton>(panel, "btnInfoAudioBitrates")->click();
    EXPECT_TRUE(platform.opened.isEmpty());
    // Two failed clicks give one message.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(
        messages.shown[0].startsWith("Cannot write \"" + AppParams.AudioBitratesTxt + "\": cannot create folder"))
        << messages.shown[0].toStdString();
    // Reset again so the once-only report state does not carry into other tests.
    ResetWriteFailureReports();
}

TEST_F(SettingsBindingTest, FFmpegHelpOpensOnlyWhenBesideTheExecutable)
{
    const QString tools = tmp.path() + QStringLiteral("/tools");
    // The fake executable is an empty shell script; only its location matters here.
    ASSERT_TRUE(testsupport::writeFile(tools + QStringLiteral("/ffmpeg"), "#!/bin/sh\n"));
    // The file is made executable for its owner.
    QFile::setPermissions(tools + QStringLiteral("/ffmpeg"), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    AppParams.ffmpeg = tools + QStringLiteral("/ffmpeg");
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    auto *info = control<QPushButton>(panel, "btnFFmpegHelp");
    info->click();
    // With no help file beside the executable, the button opens nothing.
    EXPECT_TRUE(platform.opened.isEmpty());
    // The help file is found by its name, the executable's name followed by "_HELP_long.txt", in
    // the executable's folder.
    ASSERT_TRUE(testsupport::writeFile(tools + QStringLiteral("/ffmpeg_HELP_long.txt"), "help\n"));
    info->click();
    EXPECT_EQ(platform.opened, QStringList{tools + QStringLiteral("/ffmpeg_HELP_long.txt")});
}

TEST_F(SettingsBindingTest, PanelCollapsesToItsHeader)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    // The spy counts each change of the expanded state.
    QSignalSpy spy(&panel, &TCollapsiblePanel::expandedChanged);
    EXPECT_TRUE(panel.IsExpanded());
    // Expanded, the panel asks for 340 pixels of height.
    EXPECT_EQ(panel.sizeHint().height(), 340);
    panel.SetExpanded(false);
    // Collapsed, only the header's height remains and the body is hidden.
    EXPECT_EQ(panel.height(), TCollapsiblePanel::HeaderHeight);
    EXPECT_TRUE(panel.Body()->isHidden());
    EXPECT_EQ(panel.HeaderText(), QStringLiteral("Conversion settings"));
    panel.SetExpanded(true);
    // Two state changes give two signals.
    EXPECT_EQ(spy.count(), 2);
}

}   // namespace
