// Profiles through the panel: saved, listed, chosen and loaded again; the last session; and
// how the list draws its entries.
#include "ui/encoder/ProfileBar.h"

#include "core/encoder/ProfileDisplayName.h"
#include "ui/encoder/PanelControls.h"
#include "ui/encoder/PanelFixture.h"
#include "ui/encoder/ProfileCombo.h"
#include "ui/encoder/ProfileEntryPainter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

namespace {

// Adds nothing to PanelTest; each test gets its own program directory from the fixture, so
// profiles saved here never reach another test.
class ProfileBarTest : public PanelTest
{};

// Changes a good part of every panel through its controls.
void editEverything(TEncoderPanel &panel)
{
    // Each value goes in through the control the user would touch, so the panel's change handlers
    // write it into the settings the same way a user's edit would.
    control<QComboBox>(panel, "cbAviVideoCodec")->setCurrentIndex(2);
    control<QComboBox>(panel, "cbAviVideoThreads")->setEditText(QStringLiteral("3"));
    control<QComboBox>(panel, "cbAviVideoBitrate")->setEditText(QStringLiteral("777"));
    control<QComboBox>(panel, "cbAviVideoFPS")->setCurrentIndex(8);
    control<QComboBox>(panel, "cbAviVideoAspect")->setEditText(QStringLiteral("16:9"));
    control<QCheckBox>(panel, "chAviVideo2Pass")->setChecked(true);
    control<QComboBox>(panel, "cbMpgVideo")->setCurrentIndex(2);
    control<QComboBox>(panel, "cbMpegVersion")->setCurrentIndex(1);
    control<QComboBox>(panel, "cbMpgVideoBitrate")->setEditText(QStringLiteral("4000"));
    control<QComboBox>(panel, "cbMpgVideoFPS")->setEditText(QStringLiteral("25"));
    control<QCheckBox>(panel, "chMpgVideo2Pass")->setChecked(true);
    control<QComboBox>(panel, "cbAudioCodec")->setCurrentIndex(3);
    control<QComboBox>(panel, "cbAudioBitrate")->setEditText(QStringLiteral("192"));
    control<QComboBox>(panel, "cbAudioSampling")->setCurrentIndex(5);
    control<QComboBox>(panel, "cbAudioChannels")->setCurrentIndex(2);
    control<QSlider>(panel, "tbAudioVolume")->setValue(175);
    control<QComboBox>(panel, "cbResolution")->setCurrentIndex(1);
    control<QSpinBox>(panel, "edResWidth")->setValue(640);
    control<QSpinBox>(panel, "edResHeight")->setValue(360);
    control<QSpinBox>(panel, "edCropTop")->setValue(8);
    control<QSpinBox>(panel, "edCropBottom")->setValue(16);
    control<QSpinBox>(panel, "edCropLeft")->setValue(24);
    control<QSpinBox>(panel, "edCropRight")->setValue(32);
    control<QCheckBox>(panel, "chVideoFourcc")->setChecked(true);
    control<QComboBox>(panel, "cbVideoTag")->setEditText(QStringLiteral("DX50"));
    control<QComboBox>(panel, "cbInterlacing")->setCurrentIndex(2);
    control<QPlainTextEdit>(panel, "meParams")->setPlainText(QStringLiteral("-metadata title=\"a b\""));
    // Index 1 is the MPG page, so the saved profile also carries a page other than the first one.
    control<QTabWidget>(panel, "pcVideoFormat")->setCurrentIndex(1);
}

TEST_F(ProfileBarTest, SavedProfileIsListedSelectedAndRestoresEveryControl)
{
    // With the shipped profiles copied, the list starts from a known set of entries rather than
    // from an empty folder.
    copyShippedProfiles();
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    panel.GetProfiles();
    const int shipped = panel.ProfileBar()->Profiles().size();
    // Pins the number of shipped .ini files, so a profile added to or removed from the resources
    // fails here before the counts further down go wrong.
    ASSERT_EQ(shipped, 8);

    editEverything(panel);
    // Both the settings and the controls' shown state are kept, because a load could restore one
    // and still leave the other wrong.
    const TEncoderSettings edited = panel.Settings();
    const QStringList shown = shownState(panel);

    // Saved inside ProfilesDir, so the file joins the list; a file saved elsewhere does not, as
    // the next test shows.
    const QString file = AppParams.ProfilesDir + QStringLiteral("/Mine.ini");
    ASSERT_TRUE(panel.SaveProfileAs(file));
    ASSERT_EQ(panel.ProfileBar()->Profiles().size(), shipped + 1);
    const int entry = panel.ProfileBar()->SelectedEntry();
    // Entries 0 and 1 are the last session and the encoder defaults, so any saved profile comes
    // after them.
    ASSERT_GE(entry, 2);
    // Without a DisplayName in the file, the entry shows the file's base name: "Mine.ini" is
    // listed as "Mine".
    EXPECT_EQ(panel.ProfileBar()->EntryTexts().at(entry), QStringLiteral("Mine"));

    // The defaults reset comes first so that the load has something to undo; the inequality guards
    // against edits that happen to equal the defaults.
    panel.actSetDefaultEncoderSettingsExecute();
    EXPECT_NE(shownState(panel), shown);

    // The profile is loaded by its list index, the same path the user takes when choosing it from
    // the list.
    panel.actLoadSelectedProfileExecute(entry);
    EXPECT_EQ(panel.Settings(), edited);
    EXPECT_EQ(shownState(panel), shown);
}

// No shipped profiles are copied here, so any entry in the list could only come from the save
// below.
TEST_F(ProfileBarTest, ProfileSavedElsewhereStaysOutOfTheList)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    panel.GetProfiles();
    // Entry 1 is the defaults entry; the save must not move the selection away from it.
    panel.ProfileBar()->SelectEntry(1);
    ASSERT_TRUE(panel.SaveProfileAs(tmp.path() + QStringLiteral("/Elsewhere.ini")));
    // A file outside ProfilesDir is written but never listed.
    EXPECT_TRUE(panel.ProfileBar()->Profiles().isEmpty());
    EXPECT_EQ(panel.ProfileBar()->SelectedEntry(), 1);
    // Loading by file takes it whatever the list says.
    control<QSlider>(panel, "tbAudioVolume")->setValue(20);
    // Going through 20 first makes 100 a real change of the slider, so its handler writes 100 even
    // though 100 is the starting volume.
    control<QSlider>(panel, "tbAudioVolume")->setValue(100);
    ASSERT_TRUE(panel.SaveProfileAs(tmp.path() + QStringLiteral("/Elsewhere.ini")));
    control<QSlider>(panel, "tbAudioVolume")->setValue(20);
    // Loaded through the settings object, not the panel; the label checked next shows that the
    // panel follows the settings.
    EXPECT_TRUE(settings.LoadProfile(tmp.path() + QStringLiteral("/Elsewhere.ini")));
    // Volume 100 is shown as "1.00x", so the label proves the saved 100 came back over the 20 set
    // just before.
    EXPECT_EQ(control<QLabel>(panel, "lblAudioVolume")->text(), QStringLiteral("1.00x"));
    // A missing file makes LoadProfile return false.
    EXPECT_FALSE(settings.LoadProfile(tmp.path() + QStringLiteral("/Missing.ini")));
}

TEST_F(ProfileBarTest, LoadedProfileIsShownAndEditsAreMarked)
{
    copyShippedProfiles();
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    panel.GetProfiles();
    TProfileBar &bar = *panel.ProfileBar();
    const int listed = bar.Profiles().size();
    // A fresh bar carries no edit mark.
    EXPECT_FALSE(bar.Edited());

    // A listed profile loaded by dialog selects its own entry.
    const QString dvd = AppParams.ProfilesDir + QStringLiteral("/DVD PAL.ini");
    // The path lies in ProfilesDir, so loading it selects the existing entry rather than adding
    // one; ProfileEntryFile maps that entry back to the same path.
    ASSERT_TRUE(panel.LoadProfileFile(dvd));
    EXPECT_EQ(ProfileEntryFile(bar.SelectedEntry(), bar.Profiles(), AppParams.ProfilesDir), dvd);

    // An edit marks the entry; taking the edit back clears the mark. The audio track follows
    // the selected file and is no edit of the profile.
    control<QSlider>(panel, "tbAudioVolume")->setValue(150);
    // The mark comes from comparing the settings with the loaded profile, not from counting edits,
    // which is why moving the slider back to 100 clears it.
    EXPECT_TRUE(bar.Edited());
    control<QSlider>(panel, "tbAudioVolume")->setValue(100);
    EXPECT_FALSE(bar.Edited());
    // The track is written into the settings directly, without a control, and EncoderEdited is
    // called after the write, so only the bar's own comparison decides the mark.
    settings.EncoderInPlace().Audio.AudioTrack = 2;
    settings.EncoderEdited();
    EXPECT_FALSE(bar.Edited());
    // A codec change after that is a real edit and marks the entry again.
    control<QComboBox>(panel, "cbAviVideoCodec")->setCurrentIndex(vcWmv2);
    EXPECT_TRUE(bar.Edited());

    // A profile from elsewhere gets an entry of its own, chosen again from the list later.
    const QString mine = dataFile(QStringLiteral("Mine.ini"));
    // The file sets only a display name and a volume of 250; the display name, not the file name,
    // becomes the entry text.
    ASSERT_TRUE(testsupport::writeFile(mine, "[MAIN]\nDisplayName=My phone\n[AUDIO]\nVolume=250\n"));
    ASSERT_TRUE(panel.LoadProfileFile(mine));
    // A freshly loaded profile matches itself, so the new entry starts without a mark.
    EXPECT_FALSE(bar.Edited());
    // The file lies outside ProfilesDir, yet loading it by file adds it to the list, unlike saving
    // it there.
    EXPECT_EQ(bar.Profiles().size(), listed + 1);
    const int entry = bar.SelectedEntry();
    EXPECT_EQ(bar.EntryTexts().at(entry), QStringLiteral("My phone"));
    panel.actSetDefaultEncoderSettingsExecute();
    // The defaults command moves the selection to entry 1, away from the added entry.
    EXPECT_EQ(bar.SelectedEntry(), 1);
    panel.actLoadSelectedProfileExecute(entry);
    // Choosing the added entry again reads the file, which brings back the volume of 250.
    EXPECT_EQ(panel.Settings().Audio.Volume, 250);
    ASSERT_TRUE(panel.LoadProfileFile(mine));
    // A second load of the same file reuses its entry; the list does not grow to listed + 2.
    EXPECT_EQ(bar.Profiles().size(), listed + 1);

    EXPECT_FALSE(panel.LoadProfileFile(dataFile(QStringLiteral("Missing.ini"))));
    // A failed load returns false and leaves the selection where it was.
    EXPECT_EQ(bar.SelectedEntry(), entry);
}

TEST_F(ProfileBarTest, LastSessionIsSavedAndChosenFromEntryZero)
{
    {
        // The first panel lives only in this block; index 7 is Motion JPEG, as the check further
        // down reads it.
        TConversionSettings settings;
        TEncoderPanel panel(settings);
        control<QComboBox>(panel, "cbAviVideoCodec")->setCurrentIndex(7);
        settings.SaveLastSession();
    }
    // A fresh settings object starts from the defaults: the saved session is not applied on
    // construction, which is why the codec is still Xvid below.
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    panel.GetProfiles();
    // The last session is not one of the listed profiles.
    EXPECT_TRUE(panel.ProfileBar()->Profiles().isEmpty());
    // With no profile files, the list holds exactly the two fixed entries.
    EXPECT_EQ(panel.ProfileBar()->EntryTexts(),
              (QStringList{QStringLiteral("The last session settings"), QStringLiteral("Encoder default settings")}));
    EXPECT_EQ(panel.Settings().Avi.VideoCodec, vcXvid);
    // Loading the last session makes the panel show the codec saved by the first panel.
    settings.LoadLastSession();
    EXPECT_EQ(control<QComboBox>(panel, "cbAviVideoCodec")->currentText(), QStringLiteral("Motion JPEG"));
    panel.actSetDefaultEncoderSettingsExecute();
    // Entry 0 loads the last session, so the codec comes back after the defaults reset.
    panel.actLoadSelectedProfileExecute(0);
    EXPECT_EQ(panel.Settings().Avi.VideoCodec, vcMotionJpeg);
}

TEST_F(ProfileBarTest, ShippedEntriesShowTheirColourCodes)
{
    copyShippedProfiles();
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    panel.GetProfiles();
    const QStringList texts = panel.ProfileBar()->EntryTexts();
    // EntryTexts gives the raw text, including the tab and the colour codes at its end.
    const int entry =
        int(texts.indexOf(QStringLiteral("Phone clips\tto H.264 AVI [clb=200,220,255][clf=000,000,128]")));
    ASSERT_GE(entry, 2) << texts.join(QLatin1Char('|')).toStdString();
    // ProfileEntryLook cuts the codes off the text; clb gives the background and clf the text
    // colour, with leading zeros read as numbers, so "000,000,128" becomes 0, 0, 128.
    const TProfileEntryLook look = ProfileEntryLook(texts[entry]);
    EXPECT_EQ(look.Text, QStringLiteral("Phone clips\tto H.264 AVI"));
    EXPECT_EQ(look.Background, (TRgb{200, 220, 255}));
    EXPECT_EQ(look.TextColor, (TRgb{0, 0, 128}));

    // This entry uses blanks instead of a tab; the codes are cut the same way.
    const int mp4 =
        int(texts.indexOf(QStringLiteral("Phone clips to MP4 (H.264/AAC) [clb=200,235,255][clf=000,064,128]")));
    ASSERT_GE(mp4, 2) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ProfileEntryLook(texts[mp4]).Text, QStringLiteral("Phone clips to MP4 (H.264/AAC)"));
    // Loading the MP4 profile sets the output format and the codecs, and the tab widget follows to
    // the MP4 page.
    panel.actLoadSelectedProfileExecute(mp4);
    EXPECT_EQ(panel.Settings().OutputFormat, ofMP4);
    EXPECT_EQ(panel.Settings().Mp4.VideoCodec, mvcH264);
    EXPECT_EQ(panel.Settings().Audio.AudioCodec, acAac);
    EXPECT_EQ(control<QTabWidget>(panel, "pcVideoFormat")->currentWidget()->objectName(), QStringLiteral("tsMp4"));
}

// Draws one entry through the list's delegate into an image.
QImage drawEntry(const QString &text, int row, bool highlighted, QPalette palette = QApplication::palette())
{
    // Empty rows fill the model up to the wanted row, because the delegate draws row 1 differently
    // from the rows after it, as the bold test shows.
    QStandardItemModel model;
    for (int i = 0; i <= row; ++i)
        model.appendRow(new QStandardItem(i == row ? text : QString()));
    TProfileItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, ProfileEntryHeight);
    option.palette = palette;
    option.state = QStyle::State_Enabled | (highlighted ? QStyle::State_Selected : QStyle::State_None);
    // The delegate's height hint must match the fixed entry height, or the list would lay out rows
    // that differ from the rectangle painted here.
    EXPECT_EQ(delegate.sizeHint(option, model.index(row, 0)).height(), ProfileEntryHeight);
    QImage image(200, ProfileEntryHeight, QImage::Format_RGB32);
    // Starting from white makes any pixel the delegate leaves unpainted visible in the checks.
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(row, 0));
    return image;
}

bool hasPixel(const QImage &image, QRgb colour)
{
    // The alpha byte is masked off on both sides, so only the red, green and blue parts are
    // compared.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                return true;
    return false;
}

TEST_F(ProfileBarTest, EntriesAreDrawnFromTheirColourCodes)
{
    const QString text = QStringLiteral("Phone\tsmall [clb=200,220,255][clf=000,000,128]");
    // Row 3 keeps the entry off row 1, which is drawn bold.
    const QImage plain = drawEntry(text, 3, false);
    // A vertical gradient: lighter at the top, the code's colour at the bottom, clear of the text.
    EXPECT_EQ(QColor(plain.pixel(199, ProfileEntryHeight - 1)), QColor(200, 220, 255));
    // The top is 8 lighter in each channel, capped at 255: 200 becomes 208, 220 becomes 228, and
    // 255 stays 255.
    EXPECT_EQ(QColor(plain.pixel(199, 0)), QColor(208, 228, 255));
    EXPECT_TRUE(hasPixel(plain, qRgb(0, 0, 128)));

    // Without codes: the grey background, black text.
    const QImage grey = drawEntry(QStringLiteral("Simple"), 2, false);
    // Entries without codes get a flat 240 grey.
    EXPECT_EQ(QColor(grey.pixel(199, ProfileEntryHeight - 1)), QColor(240, 240, 240));
    EXPECT_TRUE(hasPixel(grey, qRgb(0, 0, 0)));

    // The highlighted entry of the open list is plain highlight, whatever its codes.
    QPalette palette;
    // Highlight colours that appear nowhere else in the entry, so the pixels found below can only
    // come from the highlight.
    palette.setColor(QPalette::Highlight, QColor(10, 20, 30));
    palette.setColor(QPalette::HighlightedText, QColor(250, 250, 0));
    const QImage high = drawEntry(text, 3, true, palette);
    EXPECT_EQ(QColor(high.pixel(199, 0)), QColor(10, 20, 30));
    // Top and bottom pixels are the same, so the highlighted entry has no gradient.
    EXPECT_EQ(QColor(high.pixel(199, ProfileEntryHeight - 1)), QColor(10, 20, 30));
    EXPECT_TRUE(hasPixel(high, qRgb(250, 250, 0)));
    // The code's text colour gives way to the highlighted text colour.
    EXPECT_FALSE(hasPixel(high, qRgb(0, 0, 128)));
}

TEST_F(ProfileBarTest, DefaultsEntryIsBoldAndTabsAreExpanded)
{
    // Bold text covers more pixels than the same text drawn normally.
    auto inked = [](const QImage &image) {
        // Counts the dark pixels; a pixel counts when its grey value is below 128.
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    const QString text = QStringLiteral("Encoder default settings");
    // The same text is drawn in row 1 and in row 2, so boldness follows the row, not the text.
    EXPECT_GT(inked(drawEntry(text, 1, false)), inked(drawEntry(text, 2, false)));

    // A tab leaves a gap wider than a blank; the rightmost ink moves right.
    auto rightmostInk = [](const QImage &image) {
        // A value of -1 means no ink was found at all.
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    right = std::max(right, x);
        return right;
    };
    // The 10 pixel margin keeps a tab wider than a blank by more than small differences between
    // fonts.
    EXPECT_GT(rightmostInk(drawEntry(QStringLiteral("a\tb"), 2, false)),
              rightmostInk(drawEntry(QStringLiteral("a b"), 2, false)) + 10);
}

}   // namespace
