// Every option of the panel is enabled exactly when it applies, as the user changes the
// choices that decide it; values of disabled options stay.
#include "core/encoder/Applicability.h"

#include "core/encoder/CodecCatalogue.h"
#include "core/encoder/HardwareCheck.h"
#include "core/encoder/HardwareEncoders.h"
#include "core/lang/AppStrings.h"
#include "ui/encoder/AudioSection.h"
#include "ui/encoder/PanelControls.h"
#include "ui/encoder/PanelFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QListView>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Pairs a control's object name with the TApplicability member that decides whether the control is
// enabled; several controls can share one member.
struct Binding {
    const char *control;
    bool TApplicability::*applies;
};

// Each control with the rule it follows.
const Binding Bindings[] = {
    {"cbAviVideoCodec", &TApplicability::AviVideoCodec},
    {"cbAviVideoThreads", &TApplicability::AviEncoderThreads},
    {"cbAviVideoBitrate", &TApplicability::AviVideoBitrate},
    {"cbAviVideoFPS", &TApplicability::AviVideoFPS},
    {"cbAviVideoAspect", &TApplicability::AviVideoAspect},
    {"chAviVideo2Pass", &TApplicability::AviVideo2Pass},
    {"cbMpgVideo", &TApplicability::MpgVideoFormat},
    {"chMpgVideo2Pass", &TApplicability::MpgVideo2Pass},
    {"cbMpgVideoBitrate", &TApplicability::MpgVideoBitrate},
    {"cbMpgVideoFPS", &TApplicability::MpgVideoFPS},
    {"cbMpegVersion", &TApplicability::MpgMPEGVersion},
    {"cbMp4VideoCodec", &TApplicability::Mp4VideoCodec},
    {"cbMp4Preset", &TApplicability::Mp4Preset},
    {"cbMp4VideoQuality", &TApplicability::Mp4VideoQuality},
    {"cbMp4VideoBitrate", &TApplicability::Mp4VideoBitrate},
    {"cbMp4VideoFPS", &TApplicability::Mp4VideoFPS},
    {"chMp4CopyWhenFits", &TApplicability::Mp4CopyWhenFits},
    {"chAudioDontCopy", &TApplicability::DoNotCopyAudio},
    {"cbAudioCodec", &TApplicability::AudioCodec},
    {"cbAudioBitrate", &TApplicability::AudioBitrate},
    {"cbAudioSampling", &TApplicability::AudioSampling},
    {"cbAudioChannels", &TApplicability::AudioChannels},
    {"tbAudioVolume", &TApplicability::Volume},
    {"chAudioLoudness", &TApplicability::Loudness},
    {"cbAudioTrackNo", &TApplicability::AudioTrack},
    {"chVideoFourcc", &TApplicability::ForceVideoTag},
    {"cbVideoTag", &TApplicability::VideoTag},
    {"cbResolution", &TApplicability::Resolution},
    {"edResWidth", &TApplicability::ResSize},
    {"edResHeight", &TApplicability::ResSize},
    {"edCropTop", &TApplicability::Crop},
    {"edCropBottom", &TApplicability::Crop},
    {"edCropLeft", &TApplicability::Crop},
    {"edCropRight", &TApplicability::Crop},
    {"cbInterlacing", &TApplicability::Interlacing},
};

// The panel shows what the rules say for its current settings.
void expectShowsRules(const TEncoderPanel &panel, const std::string &state)
{
    // The rules are computed from the panel's own Settings(), so the check holds for whatever
    // state the test has put the controls in.
    const TApplicability a = GetApplicability(panel.Settings());
    for (const Binding &b : Bindings) {
        // A name that finds no widget stops this check before the pointer is used.
        const QWidget *w = control<QWidget>(panel, b.control);
        ASSERT_NE(w, nullptr);
        // a.*b.applies reads the flag through the member pointer stored in the binding.
        EXPECT_EQ(w->isEnabled(), a.*b.applies) << b.control << " in " << state;
    }
    // The threads control and its label are shown or hidden by AviEncoderThreadsVisible, in
    // addition to being enabled by their own rule.
    EXPECT_EQ(!control<QWidget>(panel, "cbAviVideoThreads")->isHidden(), a.AviEncoderThreadsVisible) << state;
    EXPECT_EQ(!control<QWidget>(panel, "lblAviVideoThreads")->isHidden(), a.AviEncoderThreadsVisible) << state;
}

class ApplicabilityTest : public PanelTest
{};

TEST_F(ApplicabilityTest, AviCodecsAndTheDoNotCopyBox)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    auto *codec = control<QComboBox>(panel, "cbAviVideoCodec");
    auto *dontCopy = control<QCheckBox>(panel, "chAviVideoDontCopy");
    auto *bitrate = control<QComboBox>(panel, "cbAviVideoBitrate");
    auto *fps = control<QComboBox>(panel, "cbAviVideoFPS");
    auto *aspect = control<QComboBox>(panel, "cbAviVideoAspect");
    auto *threads = control<QComboBox>(panel, "cbAviVideoThreads");
    // The case table below has one row for each index from 0 to 9, so the list must hold exactly
    // ten entries.
    ASSERT_EQ(codec->count(), 10);

    // codec: bitrate applies, frame rate and aspect apply, threads shown
    const struct {
        int codec;
        bool bitrate, fpsAspect, threads;
    } cases[] = {
        {0, true, true, false},  {1, true, true, false},   {2, true, true, true},  {3, true, true, false},
        {4, true, true, false},  {5, true, true, false},   {6, true, true, false}, {7, true, true, false},
        {8, false, true, false}, {9, false, false, false},
    };
    // The bitrate is set once, before any codec disables the field, so the end of the test can
    // check that it survived.
    bitrate->setEditText(QStringLiteral("1200"));
    for (const auto &c : cases) {
        for (bool dropped : {false, true}) {
            codec->setCurrentIndex(c.codec);
            dontCopy->setChecked(dropped);
            const std::string state = "codec " + std::to_string(c.codec) + (dropped ? " dropped" : "");
            EXPECT_EQ(panel.Settings().Avi.VideoCodec, c.codec);
            // Dropping the video disables even the codec list itself.
            EXPECT_EQ(codec->isEnabled(), !dropped) << state;
            EXPECT_EQ(bitrate->isEnabled(), c.bitrate && !dropped) << state;
            EXPECT_EQ(fps->isEnabled(), c.fpsAspect && !dropped) << state;
            EXPECT_EQ(aspect->isEnabled(), c.fpsAspect && !dropped) << state;
            // Whether threads are shown depends only on the codec, not on the do-not-copy box.
            EXPECT_EQ(!threads->isHidden(), c.threads) << state;
            // Resolution and cropping go with the video except for a copied stream.
            EXPECT_EQ(control<QWidget>(panel, "cbResolution")->isEnabled(), c.codec != 9 && !dropped) << state;
            // Every other binding is checked against the rules in the same state.
            expectShowsRules(panel, state);
        }
    }
    // A disabled option keeps its value.
    EXPECT_EQ(bitrate->currentText(), QStringLiteral("1200"));
    // The stored setting keeps the value too, as TAutoText::Value of the typed text.
    EXPECT_EQ(panel.Settings().Avi.VideoBitrate, TAutoText::Value(QStringLiteral("1200")));
}

TEST_F(ApplicabilityTest, MpgPresetsAndTheDoNotCopyBoxes)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    // Tab index 1 is the MPG page.
    control<QTabWidget>(panel, "pcVideoFormat")->setCurrentIndex(1);
    ASSERT_EQ(panel.Settings().OutputFormat, ofMPG);
    auto *preset = control<QComboBox>(panel, "cbMpgVideo");
    auto *dontCopyVideo = control<QCheckBox>(panel, "chMpgVideoDontCopy");
    auto *dontCopyAudio = control<QCheckBox>(panel, "chAudioDontCopy");
    auto *info = control<QLabel>(panel, "lblMpgInfo");
    // These are the info texts for preset indexes 0, 1 and 2; only index 2 is the user-settings
    // preset.
    const QString infos[] = {QStringLiteral("MPEG-2 / 720 x 576 / 25 fps / AC3"),
                             QStringLiteral("MPEG-2 / 720 x 480 / 29.970 fps / AC3"), QStringLiteral("User settings")};
    // All 3 × 2 × 2 combinations of the preset and the two do-not-copy boxes are tried.
    for (int p = 0; p < 3; ++p) {
        for (bool videoDropped : {false, true}) {
            for (bool audioDropped : {false, true}) {
                preset->setCurrentIndex(p);
                dontCopyVideo->setChecked(videoDropped);
                dontCopyAudio->setChecked(audioDropped);
                const std::string state = "preset " + std::to_string(p) + (videoDropped ? " no video" : "")
                                          + (audioDropped ? " no audio" : "");
                // Only the user preset lets the bitrate, MPEG version, tag and audio options
                // apply.
                const bool custom = p == 2;
                // The info label follows the preset whatever the boxes say.
                EXPECT_EQ(info->text(), infos[p]);
                EXPECT_EQ(control<QWidget>(panel, "cbMpgVideoBitrate")->isEnabled(), custom && !videoDropped) << state;
                EXPECT_EQ(control<QWidget>(panel, "cbMpegVersion")->isEnabled(), custom && !videoDropped) << state;
                EXPECT_EQ(preset->isEnabled(), !videoDropped) << state;
                // The DVD presets fix the audio: none of its options apply, not even the box.
                EXPECT_EQ(dontCopyAudio->isEnabled(), custom) << state;
                EXPECT_EQ(control<QWidget>(panel, "cbAudioCodec")->isEnabled(), custom && !audioDropped) << state;
                EXPECT_EQ(control<QWidget>(panel, "chVideoFourcc")->isEnabled(), custom && !videoDropped) << state;
                expectShowsRules(panel, state);
            }
        }
    }
}

TEST_F(ApplicabilityTest, Mp4QualityAndTheDoNotCopyBox)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    // Tab index 2 is the MP4 page.
    control<QTabWidget>(panel, "pcVideoFormat")->setCurrentIndex(2);
    ASSERT_EQ(panel.Settings().OutputFormat, ofMP4);
    auto *codec = control<QComboBox>(panel, "cbMp4VideoCodec");
    auto *quality = control<QComboBox>(panel, "cbMp4VideoQuality");
    auto *bitrate = control<QComboBox>(panel, "cbMp4VideoBitrate");
    auto *dontCopy = control<QCheckBox>(panel, "chMp4VideoDontCopy");
    ASSERT_EQ(codec->count(), Mp4VideoCodecCount);
    // The preset list starts on "medium".
    ASSERT_EQ(control<QComboBox>(panel, "cbMp4Preset")->currentText(), QStringLiteral("medium"));
    bitrate->setEditText(QStringLiteral("900"));
    // Only the first two codec entries are tried here.
    for (int c = 0; c < 2; ++c) {
        for (const char *q : {"Auto", "23"}) {
            for (bool dropped : {false, true}) {
                codec->setCurrentIndex(c);
                quality->setEditText(QString::fromLatin1(q));
                dontCopy->setChecked(dropped);
                const std::string state = "codec " + std::to_string(c) + " quality " + q + (dropped ? " dropped" : "");
                // The quality text "Auto" is read as IsAuto, and "23" is read as a number.
                const bool autoQuality = std::string(q) == "Auto";
                EXPECT_EQ(panel.Settings().Mp4.VideoQuality.IsAuto, autoQuality) << state;
                EXPECT_EQ(quality->isEnabled(), !dropped) << state;
                // The bitrate rules while the quality is Auto.
                EXPECT_EQ(bitrate->isEnabled(), autoQuality && !dropped) << state;
                // Size, cropping, tag and the audio options work as with AVI.
                EXPECT_EQ(control<QWidget>(panel, "cbResolution")->isEnabled(), !dropped) << state;
                EXPECT_EQ(control<QWidget>(panel, "edCropTop")->isEnabled(), !dropped) << state;
                // Neither audio box is touched here, so the audio options stay enabled in every
                // case.
                EXPECT_TRUE(control<QWidget>(panel, "cbAudioCodec")->isEnabled()) << state;
                EXPECT_TRUE(control<QWidget>(panel, "cbAudioTrackNo")->isEnabled()) << state;
                expectShowsRules(panel, state);
            }
        }
    }
    // The bitrate typed before the loop survives every spell of being disabled.
    EXPECT_EQ(panel.Settings().Mp4.VideoBitrate, TAutoText::Value(QStringLiteral("900")));
    // Leaving the page for AVI and coming back keeps the MP4 choices.
    control<QTabWidget>(panel, "pcVideoFormat")->setCurrentIndex(0);
    // The extension follows the tab: avi on page 0, and mp4 again on page 2.
    EXPECT_EQ(GetExt(panel.Settings(), false), QStringLiteral("avi"));
    control<QTabWidget>(panel, "pcVideoFormat")->setCurrentIndex(2);
    EXPECT_EQ(GetExt(panel.Settings(), false), QStringLiteral("mp4"));
    // The last codec set in the loop was index 1, and it is still chosen after the trip to AVI.
    EXPECT_EQ(panel.Settings().Mp4.VideoCodec, mvcH265);
}

TEST_F(ApplicabilityTest, Mp4HardwareEntriesEnabledOnlyWhenTheCheckFindsThemUsable)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    auto *codec = control<QComboBox>(panel, "cbMp4VideoCodec");
    auto *model = qobject_cast<QStandardItemModel *>(codec->model());
    ASSERT_NE(model, nullptr);
    // The check answers off the main thread; the list follows once it has.
    const QString checking = AppStrings().ToolsInfo.HwChecking;
    // Waits up to 30 s for the mvcH264Vaapi entry to lose that text.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->item(mvcH264Vaapi)->toolTip() != checking; }, 30000));
    // The check is run again here to get the states the list should show.
    const THardwareStates states = CheckHardwareEncoders(AppParams.ffmpeg);
    for (int i = 0; i < Mp4VideoCodecCount; ++i) {
        const QString encoder = Mp4VideoCodecEncoder(i);
        const QStandardItem *item = model->item(i);
        // Entries with no hardware encoder stay enabled with no tooltip.
        if (!FindHardwareEncoder(encoder)) {
            EXPECT_TRUE(item->isEnabled() && item->toolTip().isEmpty()) << i;
            continue;
        }
        // A hardware entry is enabled exactly when its state is usable, and its tooltip is
        // HardwareStateText for that state.
        EXPECT_EQ(item->isEnabled(), states.value(encoder).Usable()) << encoder.toStdString();
        EXPECT_EQ(item->toolTip(), HardwareStateText(encoder, states.value(encoder))) << encoder.toStdString();
        // Without the render node, every _vaapi entry carries the fixed not-usable text.
        if (!QFileInfo::exists(RenderNodePath) && encoder.endsWith(QLatin1String("_vaapi")))
            EXPECT_EQ(item->toolTip(), QStringLiteral("not usable: no render device /dev/dri/renderD128"));
    }
}

TEST_F(ApplicabilityTest, Mp4PageOffersOnlyTheAudioCodecsMp4Holds)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    auto *codecs = control<QComboBox>(panel, "cbAudioCodec");
    // Entries are hidden as rows of the popup's list view rather than removed, so count() stays
    // the same.
    auto *list = qobject_cast<QListView *>(codecs->view());
    ASSERT_NE(list, nullptr);
    // Collects the texts of the rows the list does not hide.
    auto offered = [&] {
        QStringList texts;
        for (int i = 0; i < codecs->count(); ++i)
            if (!list->isRowHidden(i))
                texts << codecs->itemText(i);
        return texts;
    };
    const QStringList all = AudioCodecDisplayTexts();
    // Page 0 comes again last to show that the filter is undone on leaving MP4.
    for (const int page : {0, 1, 2, 0}) {
        control<QTabWidget>(panel, "pcVideoFormat")->setCurrentIndex(page);
        if (page == 2)
            EXPECT_EQ(offered(), (QStringList{all[acAuto], all[acMp3], all[acAac], all[acCopy]}));
        else
            EXPECT_EQ(offered(), all) << page;
    }

    // A codec MP4 cannot hold, chosen before, stays shown until changed; the arrow keys pass
    // over the ones not offered.
    codecs->setCurrentIndex(acWma2);
    control<QTabWidget>(panel, "pcVideoFormat")->setCurrentIndex(2);
    // Switching to MP4 leaves an already chosen codec that MP4 cannot hold selected.
    EXPECT_EQ(codecs->currentIndex(), int(acWma2));
    codecs->setCurrentIndex(acAac);
    codecs->setFocus();
    // From acAac, the Down key skips the hidden rows and lands on acCopy.
    QTest::keyClick(codecs, Qt::Key_Down);
    EXPECT_EQ(panel.Settings().Audio.AudioCodec, int(acCopy));
    // The offer survives the lists being filled again for another language.
    QEvent change(QEvent::LanguageChange);
    // The event is sent straight to the audio section, which refills its lists; four offered rows
    // afterwards show that the filter is applied again.
    QCoreApplication::sendEvent(panel.findChild<TAudioSection *>(), &change);
    EXPECT_EQ(offered().size(), 4);
}

TEST_F(ApplicabilityTest, AudioCodecsTagAndCustomSize)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    auto *codec = control<QComboBox>(panel, "cbAudioCodec");
    // Nine codecs, indexes 0 to 8, are tried one by one.
    ASSERT_EQ(codec->count(), 9);
    for (int c = 0; c < 9; ++c) {
        codec->setCurrentIndex(c);
        const std::string state = "audio codec " + std::to_string(c);
        // Codecs 7 and 8 take no bitrate, and codec 8 also takes no sampling or channels.
        EXPECT_EQ(control<QWidget>(panel, "cbAudioBitrate")->isEnabled(), c != 7 && c != 8) << state;
        EXPECT_EQ(control<QWidget>(panel, "cbAudioSampling")->isEnabled(), c != 8) << state;
        EXPECT_EQ(control<QWidget>(panel, "cbAudioChannels")->isEnabled(), c != 8) << state;
        expectShowsRules(panel, state);
    }
    control<QCheckBox>(panel, "chAudioDontCopy")->setChecked(true);
    expectShowsRules(panel, "audio dropped");
    // Dropping the audio disables the volume slider as well.
    EXPECT_FALSE(control<QWidget>(panel, "tbAudioVolume")->isEnabled());

    auto *tag = control<QComboBox>(panel, "cbVideoTag");
    // The tag list stays disabled until the force-tag box is checked.
    EXPECT_FALSE(tag->isEnabled());
    control<QCheckBox>(panel, "chVideoFourcc")->setChecked(true);
    EXPECT_TRUE(tag->isEnabled());

    auto *width = control<QSpinBox>(panel, "edResWidth");
    // The width stays disabled until the size list moves to index 1.
    EXPECT_FALSE(width->isEnabled());
    control<QComboBox>(panel, "cbResolution")->setCurrentIndex(1);
    EXPECT_TRUE(width->isEnabled());
    expectShowsRules(panel, "custom size, forced tag");
}

}   // namespace
