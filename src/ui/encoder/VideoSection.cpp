/*
 * Shows the video part of the encoder settings on three tabs, AVI, MPG and MP4, whose index is the
 * output format. Each build*Page lays out a group box with TFormGrid and connects its controls, so
 * a user edit goes through userEdit into s and emits edited. Program-side updates, FillLists and
 * ShowSettings, run under TQuietControls so they write nothing back. SetLang sets the texts, then
 * refills the lists and shows the settings again. The answer of the hardware check arrives later
 * and enables or disables the MP4 codec entries.
 */
#include "ui/encoder/VideoSection.h"

#include "core/app/AppParams.h"
#include "core/app/ToolLocator.h"
#include "core/encoder/HardwareCheck.h"
#include "core/encoder/Mp4VideoEncoder.h"
#include "core/encoder/ValueLists.h"
#include "core/lang/AppStrings.h"
#include "ui/encoder/AutoTextCombo.h"
#include "ui/encoder/SectionLayout.h"
#include "ui/kit/QuietControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

TVideoSection::TVideoSection(TEncoderSettings &settings, QWidget *parent) : TSettingsSection(settings, parent)
{
    setObjectName(QStringLiteral("pnVideoSettings"));
    pcVideoFormat = new QTabWidget(this);
    pcVideoFormat->setObjectName(QStringLiteral("pcVideoFormat"));
    // Tabs are added in the order of the output formats, so ofAVI, ofMPG and ofMP4 serve as tab
    // indexes, here and in ShowSettings.
    pcVideoFormat->addTab(buildAviPage(), QStringLiteral("AVI"));
    pcVideoFormat->addTab(buildMpgPage(), QStringLiteral("MPG"));
    pcVideoFormat->addTab(buildMp4Page(), QStringLiteral("MP4"));
    pcVideoFormat->widget(ofAVI)->setObjectName(QStringLiteral("tsAvi"));
    pcVideoFormat->widget(ofMPG)->setObjectName(QStringLiteral("tsMpg"));
    pcVideoFormat->widget(ofMP4)->setObjectName(QStringLiteral("tsMp4"));

    // The header sits above the tabs, which take all the spare height.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(headerLabel());
    layout->addWidget(pcVideoFormat, 1);

    // A page index that is neither MPG nor MP4, including -1 when no tab is current, is written as
    // AVI.
    connect(pcVideoFormat, &QTabWidget::currentChanged, this, [this](int page) {
        // The pages stand in the order of the formats.
        userEdit([&] { s.OutputFormat = page == ofMPG || page == ofMP4 ? TOutputFormat(page) : ofAVI; });
    });
    // The test encodes run off this thread; until they answer the hardware entries stay disabled.
    AskHardwareEncoders(GetFFmpegExe(AppParams), this, [this](const THardwareStates &states) {
        // The states are kept so FillLists can apply them again after the codec list is refilled.
        m_hardware = states;
        showHardware();
    });
}

QWidget *TVideoSection::buildAviPage()
{
    // The page has no parent until addTab takes it into the tab widget.
    auto *page = new QWidget;
    gbAviVideoOptions = new QGroupBox(page);
    gbAviVideoOptions->setObjectName(QStringLiteral("gbAviVideoOptions"));
    // grid lives only while the page is built, and its layout stays installed on the group box.
    TFormGrid grid(gbAviVideoOptions);
    // The codec list is a wide list with its caption above it. The other lists take typed values,
    // and the check boxes span both columns.
    cbAviVideoCodec = grid.wideList(QStringLiteral("cbAviVideoCodec"), &lblAviVideoCodec);
    cbAviVideoThreads = grid.autoList(QStringLiteral("cbAviVideoThreads"), &lblAviVideoThreads);
    cbAviVideoBitrate = grid.autoList(QStringLiteral("cbAviVideoBitrate"), &lblAviVideoBitrate);
    cbAviVideoFPS = grid.autoList(QStringLiteral("cbAviVideoFPS"), &lblAviVideoFPS);
    cbAviVideoAspect = grid.autoList(QStringLiteral("cbAviVideoAspect"), &lblAviVideoAspect);
    chAviVideo2Pass = grid.checkBox(QStringLiteral("chAviVideo2Pass"));
    chAviVideoDontCopy = grid.checkBox(QStringLiteral("chAviVideoDontCopy"));
    grid.finish();

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(gbAviVideoOptions);
    layout->addStretch();

    // Fixed lists report through currentIndexChanged with the new index. The typed lists report
    // valueEdited, after which Value() is read.
    connect(cbAviVideoCodec, &QComboBox::currentIndexChanged, this,
            [this](int i) { userEdit([&] { s.Avi.VideoCodec = i; }); });
    connect(cbAviVideoThreads, &TAutoTextCombo::valueEdited, this,
            [this] { userEdit([&] { s.Avi.EncoderThreads = cbAviVideoThreads->Value(); }); });
    connect(cbAviVideoBitrate, &TAutoTextCombo::valueEdited, this,
            [this] { userEdit([&] { s.Avi.VideoBitrate = cbAviVideoBitrate->Value(); }); });
    connect(cbAviVideoFPS, &TAutoTextCombo::valueEdited, this,
            [this] { userEdit([&] { s.Avi.VideoFPS = cbAviVideoFPS->Value(); }); });
    connect(cbAviVideoAspect, &TAutoTextCombo::valueEdited, this,
            [this] { userEdit([&] { s.Avi.VideoAspect = cbAviVideoAspect->Value(); }); });
    // toggled fires on setChecked as well, which is why ShowSettings runs with the controls quiet.
    connect(chAviVideo2Pass, &QCheckBox::toggled, this, [this](bool on) { userEdit([&] { s.Avi.Video2Pass = on; }); });
    connect(chAviVideoDontCopy, &QCheckBox::toggled, this,
            [this](bool on) { userEdit([&] { s.Avi.DoNotCopyVideo = on; }); });
    return page;
}

QWidget *TVideoSection::buildMpgPage()
{
    auto *page = new QWidget;
    gbMPEGSettings = new QGroupBox(page);
    gbMPEGSettings->setObjectName(QStringLiteral("gbMPEGSettings"));
    TFormGrid grid(gbMPEGSettings);
    cbMpgVideo = grid.wideList(QStringLiteral("cbMpgVideo"), &lblMpgVideo);
    lblMpgInfo = grid.infoLabel(QStringLiteral("lblMpgInfo"));
    cbMpegVersion = grid.fixedList(QStringLiteral("cbMpegVersion"), &lblMpegVersion);
    cbMpgVideoBitrate = grid.autoList(QStringLiteral("cbMpgVideoBitrate"), &lblMpgVideoBitrate);
    cbMpgVideoFPS = grid.autoList(QStringLiteral("cbMpgVideoFPS"), &lblMpgVideoFPS);
    chMpgVideo2Pass = grid.checkBox(QStringLiteral("chMpgVideo2Pass"));
    chMpgVideoDontCopy = grid.checkBox(QStringLiteral("chMpgVideoDontCopy"));
    grid.finish();

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(gbMPEGSettings);
    layout->addStretch();

    // The info label is refreshed after the write, because MpegInfoLabel reads the settings just
    // changed.
    connect(cbMpgVideo, &QComboBox::currentIndexChanged, this, [this](int i) {
        userEdit([&] { s.Mpg.VideoFormat = i; });
        lblMpgInfo->setText(MpegInfoLabel(s));
    });
    connect(cbMpegVersion, &QComboBox::currentIndexChanged, this,
            [this](int i) { userEdit([&] { s.Mpg.MPEGVersion = i; }); });
    connect(cbMpgVideoBitrate, &TAutoTextCombo::valueEdited, this,
            [this] { userEdit([&] { s.Mpg.VideoBitrate = cbMpgVideoBitrate->Value(); }); });
    connect(cbMpgVideoFPS, &TAutoTextCombo::valueEdited, this,
            [this] { userEdit([&] { s.Mpg.VideoFPS = cbMpgVideoFPS->Value(); }); });
    connect(chMpgVideo2Pass, &QCheckBox::toggled, this, [this](bool on) { userEdit([&] { s.Mpg.Video2Pass = on; }); });
    connect(chMpgVideoDontCopy, &QCheckBox::toggled, this,
            [this](bool on) { userEdit([&] { s.Mpg.DoNotCopyVideo = on; }); });
    return page;
}

QWidget *TVideoSection::buildMp4Page()
{
    auto *page = new QWidget;
    gbMp4VideoOptions = new QGroupBox(page);
    gbMp4VideoOptions->setObjectName(QStringLiteral("gbMp4VideoOptions"));
    TFormGrid grid(gbMp4VideoOptions);
    cbMp4VideoCodec = grid.wideList(QStringLiteral("cbMp4VideoCodec"), &lblMp4VideoCodec);
    // The preset list is fixed: FillLists fills it from Mp4PresetNames, and the index chosen is
    // stored.
    cbMp4Preset = grid.fixedList(QStringLiteral("cbMp4Preset"), &lblMp4Preset);
    cbMp4VideoQuality = grid.autoList(QStringLiteral("cbMp4VideoQuality"), &lblMp4VideoQuality);
    cbMp4VideoBitrate = grid.autoList(QStringLiteral("cbMp4VideoBitrate"), &lblMp4VideoBitrate);
    cbMp4VideoFPS = grid.autoList(QStringLiteral("cbMp4VideoFPS"), &lblMp4VideoFPS);
    chMp4CopyWhenFits = grid.checkBox(QStringLiteral("chMp4CopyWhenFits"));
    chMp4VideoDontCopy = grid.checkBox(QStringLiteral("chMp4VideoDontCopy"));
    grid.finish();

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(gbMp4VideoOptions);
    layout->addStretch();

    connect(cbMp4VideoCodec, &QComboBox::currentIndexChanged, this,
            [this](int i) { userEdit([&] { s.Mp4.VideoCodec = i; }); });
    connect(cbMp4Preset, &QComboBox::currentIndexChanged, this, [this](int i) { userEdit([&] { s.Mp4.Preset = i; }); });
    connect(cbMp4VideoQuality, &TAutoTextCombo::valueEdited, this,
            [this] { userEdit([&] { s.Mp4.VideoQuality = cbMp4VideoQuality->Value(); }); });
    connect(cbMp4VideoBitrate, &TAutoTextCombo::valueEdited, this,
            [this] { userEdit([&] { s.Mp4.VideoBitrate = cbMp4VideoBitrate->Value(); }); });
    connect(cbMp4VideoFPS, &TAutoTextCombo::valueEdited, this,
            [this] { userEdit([&] { s.Mp4.VideoFPS = cbMp4VideoFPS->Value(); }); });
    connect(chMp4CopyWhenFits, &QCheckBox::toggled, this,
            [this](bool on) { userEdit([&] { s.Mp4.CopyWhenFits = on; }); });
    connect(chMp4VideoDontCopy, &QCheckBox::toggled, this,
            [this](bool on) { userEdit([&] { s.Mp4.DoNotCopyVideo = on; }); });
    return page;
}

void TVideoSection::FillLists()
{
    // The controls are quiet while the lists are refilled, so no refill writes into the settings.
    const TQuietControls quiet(this);
    // SetFixedItems keeps each fixed list's index where it still fits. The typed lists get their
    // value lists through SetItems.
    SetFixedItems(cbAviVideoCodec, VideoCodecDisplayTexts());
    cbAviVideoThreads->SetItems(ThreadsList());
    cbAviVideoBitrate->SetItems(AviVideoBitrateList());
    cbAviVideoFPS->SetItems(FrameRateList());
    cbAviVideoAspect->SetItems(AspectList());
    SetFixedItems(cbMpgVideo, MpegPresetDisplayTexts());
    SetFixedItems(cbMpegVersion, MpegVersionTexts());
    cbMpgVideoBitrate->SetItems(MpgVideoBitrateList());
    cbMpgVideoFPS->SetItems(FrameRateList());
    SetFixedItems(cbMp4VideoCodec, Mp4VideoCodecDisplayTexts());
    // Refilling the codec list replaces its items, and with them their enabled flags and hints, so
    // the hardware states are applied again right away.
    showHardware();
    SetFixedItems(cbMp4Preset, Mp4PresetNames());
    cbMp4VideoQuality->SetItems(Mp4QualityList());
    cbMp4VideoBitrate->SetItems(AviVideoBitrateList());
    cbMp4VideoFPS->SetItems(FrameRateList());
}

void TVideoSection::showHardware()
{
    // Enabling single entries needs the combo's model to be a QStandardItemModel. With any other
    // model nothing changes.
    auto *model = qobject_cast<QStandardItemModel *>(cbMp4VideoCodec->model());
    const QList<TMp4CodecOffer> offers = Mp4CodecOffers(m_hardware);
    // Offer i belongs to codec entry i. Entries past the offers, and missing items, are left as
    // they are.
    for (int i = 0; model && i < offers.size(); ++i) {
        if (QStandardItem *item = model->item(i)) {
            // A disabled entry cannot be chosen in the open list, and the offer's note becomes the
            // entry's tooltip.
            item->setEnabled(offers[i].Enabled);
            item->setToolTip(offers[i].Note);
        }
    }
}

void TVideoSection::ShowSettings()
{
    // The controls are quiet, so moving the tab and the selections does not write them back or
    // emit edited.
    const TQuietControls quiet(this);
    pcVideoFormat->setCurrentIndex(s.OutputFormat);
    // ListIndex turns a stored index outside a refilled list into no selection rather than a wrong
    // entry.
    cbAviVideoCodec->setCurrentIndex(ListIndex(cbAviVideoCodec, s.Avi.VideoCodec));
    cbAviVideoThreads->SetValue(s.Avi.EncoderThreads);
    cbAviVideoBitrate->SetValue(s.Avi.VideoBitrate);
    cbAviVideoFPS->SetValue(s.Avi.VideoFPS);
    cbAviVideoAspect->SetValue(s.Avi.VideoAspect);
    chAviVideo2Pass->setChecked(s.Avi.Video2Pass);
    chAviVideoDontCopy->setChecked(s.Avi.DoNotCopyVideo);
    cbMpgVideo->setCurrentIndex(ListIndex(cbMpgVideo, s.Mpg.VideoFormat));
    // The codec list's signal is blocked here, so the info label is set directly.
    lblMpgInfo->setText(MpegInfoLabel(s));
    cbMpegVersion->setCurrentIndex(ListIndex(cbMpegVersion, s.Mpg.MPEGVersion));
    cbMpgVideoBitrate->SetValue(s.Mpg.VideoBitrate);
    cbMpgVideoFPS->SetValue(s.Mpg.VideoFPS);
    chMpgVideo2Pass->setChecked(s.Mpg.Video2Pass);
    chMpgVideoDontCopy->setChecked(s.Mpg.DoNotCopyVideo);
    cbMp4VideoCodec->setCurrentIndex(ListIndex(cbMp4VideoCodec, s.Mp4.VideoCodec));
    cbMp4Preset->setCurrentIndex(ListIndex(cbMp4Preset, s.Mp4.Preset));
    cbMp4VideoQuality->SetValue(s.Mp4.VideoQuality);
    cbMp4VideoBitrate->SetValue(s.Mp4.VideoBitrate);
    cbMp4VideoFPS->SetValue(s.Mp4.VideoFPS);
    chMp4CopyWhenFits->setChecked(s.Mp4.CopyWhenFits);
    chMp4VideoDontCopy->setChecked(s.Mp4.DoNotCopyVideo);
}

void TVideoSection::ApplyApplicability(const TApplicability &a)
{
    // Each flag enables a control together with its caption. Check boxes carry their own text and
    // are enabled alone.
    EnableWithLabel(cbAviVideoCodec, lblAviVideoCodec, a.AviVideoCodec);
    EnableWithLabel(cbAviVideoThreads, lblAviVideoThreads, a.AviEncoderThreads);
    // The thread count can also be hidden, a separate flag from being greyed out.
    cbAviVideoThreads->setVisible(a.AviEncoderThreadsVisible);
    lblAviVideoThreads->setVisible(a.AviEncoderThreadsVisible);
    EnableWithLabel(cbAviVideoBitrate, lblAviVideoBitrate, a.AviVideoBitrate);
    EnableWithLabel(cbAviVideoFPS, lblAviVideoFPS, a.AviVideoFPS);
    EnableWithLabel(cbAviVideoAspect, lblAviVideoAspect, a.AviVideoAspect);
    chAviVideo2Pass->setEnabled(a.AviVideo2Pass);

    EnableWithLabel(cbMpgVideo, lblMpgVideo, a.MpgVideoFormat);
    // The MPEG info label follows the MPEG format list.
    lblMpgInfo->setEnabled(a.MpgVideoFormat);
    chMpgVideo2Pass->setEnabled(a.MpgVideo2Pass);
    EnableWithLabel(cbMpgVideoBitrate, lblMpgVideoBitrate, a.MpgVideoBitrate);
    EnableWithLabel(cbMpgVideoFPS, lblMpgVideoFPS, a.MpgVideoFPS);
    EnableWithLabel(cbMpegVersion, lblMpegVersion, a.MpgMPEGVersion);

    // This enables the MP4 codec list as a whole; showHardware enables its single entries.
    EnableWithLabel(cbMp4VideoCodec, lblMp4VideoCodec, a.Mp4VideoCodec);
    EnableWithLabel(cbMp4Preset, lblMp4Preset, a.Mp4Preset);
    EnableWithLabel(cbMp4VideoQuality, lblMp4VideoQuality, a.Mp4VideoQuality);
    EnableWithLabel(cbMp4VideoBitrate, lblMp4VideoBitrate, a.Mp4VideoBitrate);
    EnableWithLabel(cbMp4VideoFPS, lblMp4VideoFPS, a.Mp4VideoFPS);
    chMp4CopyWhenFits->setEnabled(a.Mp4CopyWhenFits);
}

void TVideoSection::SetLang()
{
    const TMainModuleStrings &t = AppStrings().Main;
    headerLabel()->setText(t.lblOutputFormatVideoSettings);
    gbAviVideoOptions->setTitle(t.gbAviVideoOptions);
    lblAviVideoCodec->setText(t.lblAviVideoCodec);
    lblAviVideoThreads->setText(t.lblAviVideoThreads);
    lblAviVideoBitrate->setText(t.lblAviVideoBitrate);
    lblAviVideoFPS->setText(t.lblAviVideoFPS);
    lblAviVideoAspect->setText(t.lblAviVideoAspect);
    chAviVideo2Pass->setText(t.chAviVideo2Pass);
    chAviVideoDontCopy->setText(t.chAviVideoDontCopy);
    gbMPEGSettings->setTitle(t.gbMPEGSettings);
    lblMpgVideo->setText(t.lblMpgVideo);
    lblMpegVersion->setText(t.lblMpegVersion);
    lblMpgVideoBitrate->setText(t.lblMpgVideoBitrate);
    lblMpgVideoFPS->setText(t.lblMpgVideoFPS);
    chMpgVideo2Pass->setText(t.chMpgVideo2Pass);
    chMpgVideoDontCopy->setText(t.chMpgVideoDontCopy);
    gbMp4VideoOptions->setTitle(t.gbMp4VideoOptions);
    lblMp4VideoCodec->setText(t.lblMp4VideoCodec);
    lblMp4Preset->setText(t.lblMp4Preset);
    lblMp4VideoQuality->setText(t.lblMp4VideoQuality);
    lblMp4VideoBitrate->setText(t.lblMp4VideoBitrate);
    lblMp4VideoFPS->setText(t.lblMp4VideoFPS);
    // The page has no room for a second line under the fixed panel height, so the quality
    // scale is explained where it is typed.
    cbMp4VideoQuality->setToolTip(t.lblMp4Info);
    lblMp4VideoQuality->setToolTip(t.lblMp4Info);
    // The copy-when-fits box carries its explanation as a hint.
    chMp4CopyWhenFits->setText(t.chMp4CopyWhenFits);
    chMp4CopyWhenFits->setToolTip(t.chMp4CopyWhenFits_Hint);
    chMp4VideoDontCopy->setText(t.chMp4VideoDontCopy);
    // The lists hold translated texts, so they are rebuilt, and the values are then shown again in
    // the rebuilt lists.
    FillLists();
    ShowSettings();
}
