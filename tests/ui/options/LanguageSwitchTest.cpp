#include "OptionsFixture.h"

#include "ui/cmdline/FormCmdLine.h"
#include "ui/conversion/FormErrors.h"
#include "ui/conversion/FormProgress.h"
#include "ui/encoder/AutoTextCombo.h"
#include "ui/encoder/EncoderPanel.h"
#include "core/filelist/FileListModel.h"
#include "ui/main/FormAbout.h"
#include "ui/options/LanguageSwitcher.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

namespace {

// What a switch must reach in every window: the texts as the window shows them.
struct ShownTexts {
    QString options, optionsClose, analysisEntry, mainConvert, fileHeader, progress, about, errors, fileInfo,
        cmdLine, toolsInfo;
};

ShownTexts shown(TFormMain &main, TFormOptions &o)
{
    return {o.windowTitle(),
            o.btnOK->text(),
            o.cbFileListFileAnalysis->itemText(2),
            main.actConvert->text(),
            main.FileList().headerData(colFileName, Qt::Horizontal, Qt::DisplayRole).toString(),
            main.Progress()->windowTitle(),
            main.About()->windowTitle(),
            main.Errors()->windowTitle(),
            main.FileInfo()->windowTitle(),
            main.CmdLine()->windowTitle(),
            main.ToolsInfo()->windowTitle()};
}

ShownTexts expected(const TAppStrings &t)
{
    return {t.Options.Caption,
            t.Main.Close,
            t.Options.FileAnalysis_None,
            t.Main.actConvert,
            QLatin1Char(' ') + t.Main.lvColumn_File,
            t.Progress.Caption,
            t.About.Caption,
            t.Errors.Caption,
            t.FileInfo.Caption,
            t.Main.CommandLineInfo,
            t.ToolsInfo.Caption};
}

void expectTexts(const ShownTexts &a, const ShownTexts &b, const char *when)
{
    EXPECT_EQ(a.options, b.options) << when;
    EXPECT_EQ(a.optionsClose, b.optionsClose) << when;
    EXPECT_EQ(a.analysisEntry, b.analysisEntry) << when;
    EXPECT_EQ(a.mainConvert, b.mainConvert) << when;
    EXPECT_EQ(a.fileHeader, b.fileHeader) << when;
    EXPECT_EQ(a.progress, b.progress) << when;
    EXPECT_EQ(a.about, b.about) << when;
    EXPECT_EQ(a.errors, b.errors) << when;
    EXPECT_EQ(a.fileInfo, b.fileInfo) << when;
    EXPECT_EQ(a.cmdLine, b.cmdLine) << when;
    EXPECT_EQ(a.toolsInfo, b.toolsInfo) << when;
}

} // namespace

TEST_F(OptionsTest, EveryWindowFollowsASwitchToGermanAndBack)
{
    TFormMain &main = start();
    TFormOptions &o = options();
    TAppStrings german;
    german.LoadFromFile(langFile("German.ini"));
    const TAppStrings english;
    // Every text checked differs between the two languages, so a window left behind shows.
    ASSERT_NE(german.Options.Caption, english.Options.Caption);
    ASSERT_NE(german.Progress.Caption, english.Progress.Caption);
    ASSERT_NE(german.Errors.Caption, english.Errors.Caption);
    ASSERT_NE(german.FileInfo.Caption, english.FileInfo.Caption);
    ASSERT_NE(german.ToolsInfo.Caption, english.ToolsInfo.Caption);
    ASSERT_NE(german.Main.CommandLineInfo, english.Main.CommandLineInfo);

    // The switch reaches windows that were never shown as well.
    ASSERT_TRUE(main.ToolsInfo()->isHidden());
    o.cbFileListFileAnalysis->setCurrentIndex(1);
    o.cbLanguage->setCurrentIndex(o.cbLanguage->findText(QStringLiteral("Deutsch")));
    EXPECT_EQ(AppParams.LanguageIni, QStringLiteral("German.ini"));
    EXPECT_EQ(AppStrings().LanguageName, QStringLiteral("German"));
    expectTexts(shown(main, o), expected(german), "German");
    // Fixed entries of the main window's lists.
    auto entry = [&main](const char *list, int i) {
        const auto *cb = main.findChild<QComboBox *>(QLatin1String(list));
        return cb && i < cb->count() ? cb->itemText(i) : QStringLiteral("<none>");
    };
    EXPECT_EQ(entry("cbOutputExists", 2), german.Main.cbOutputExists_Skip);
    EXPECT_EQ(entry("cbAfterConversion", 1), german.Main.cbAfterConversion_CloseApplication);
    EXPECT_EQ(entry("cbAviVideoCodec", 9), german.Main.cbAviVideoCodec_Copy);
    EXPECT_EQ(entry("cbMpgVideo", 2), german.Main.Custom);
    EXPECT_EQ(entry("cbResolution", 1), german.Main.Custom);
    EXPECT_EQ(entry("cbInterlacing", 2), german.Main.cbInterlacing_KeepOriginal);
    EXPECT_EQ(entry("cbAudioCodec", 8), german.Main.cbAudioCodec_Copy);
    EXPECT_EQ(entry("cbProfile", 0), german.Main.cbProfile_TheLastSessionSettings);
    EXPECT_EQ(entry("cbProfile", 1), german.Main.cbProfile_DefaultSettings);
    // Entry texts change, the selection and what it set stay.
    EXPECT_EQ(o.cbFileListFileAnalysis->currentIndex(), 1);
    EXPECT_EQ(AppParams.FileAnalysis, faQuick);
    EXPECT_EQ(o.cbLanguage->currentText(), QStringLiteral("Deutsch"));

    o.cbLanguage->setCurrentIndex(o.cbLanguage->findText(QStringLiteral("English")));
    EXPECT_EQ(AppParams.LanguageIni, QStringLiteral("English.ini"));
    expectTexts(shown(main, o), expected(english), "back to English");
}

// Fields in their Auto state show the Auto word of whatever language is in use; typed values
// stay as typed.
TEST_F(OptionsTest, AutoFieldsKeepTheirAutoStateAcrossSwitches)
{
    TFormMain &main = start();
    TFormOptions &o = options();
    auto *panel = main.EncoderPanel();
    ASSERT_NE(panel, nullptr);
    auto *audioBitrate = main.findChild<TAutoTextCombo *>(QStringLiteral("cbAudioBitrate"));
    auto *aviBitrate = main.findChild<TAutoTextCombo *>(QStringLiteral("cbAviVideoBitrate"));
    auto *sampling = main.findChild<TAutoTextCombo *>(QStringLiteral("cbAudioSampling"));
    auto *resolution = main.findChild<QComboBox *>(QStringLiteral("cbResolution"));
    ASSERT_TRUE(audioBitrate && aviBitrate && sampling && resolution);

    aviBitrate->setEditText(QStringLiteral("900"));
    sampling->setEditText(QStringLiteral("auto"));   // the Auto word typed in another case
    ASSERT_TRUE(panel->Settings().Audio.AudioSampling.IsAuto);
    ASSERT_EQ(audioBitrate->currentText(), QStringLiteral("Auto"));

    o.cbLanguage->setCurrentIndex(o.cbLanguage->findText(QStringLiteral("Testisch")));
    ASSERT_EQ(AppStrings().Main.Auto, QStringLiteral("Automatik"));
    EXPECT_EQ(audioBitrate->currentText(), QStringLiteral("Automatik"));
    EXPECT_EQ(audioBitrate->itemText(0), QStringLiteral("Automatik"));
    EXPECT_EQ(sampling->currentText(), QStringLiteral("Automatik"));
    for (const char *list : {"cbResolution", "cbInterlacing", "cbAudioCodec", "cbAudioChannels"})
        EXPECT_EQ(main.findChild<QComboBox *>(QLatin1String(list))->itemText(0), QStringLiteral("Automatik")) << list;
    EXPECT_TRUE(main.findChild<QComboBox *>(QStringLiteral("cbAudioTrackNo"))->itemText(0).startsWith(
        QStringLiteral("Automatik ")));
    EXPECT_EQ(aviBitrate->currentText(), QStringLiteral("900"));
    EXPECT_TRUE(panel->Settings().Audio.AudioBitrate.IsAuto);
    EXPECT_TRUE(panel->Settings().Audio.AudioSampling.IsAuto);
    EXPECT_EQ(panel->Settings().Avi.VideoBitrate, TAutoText::Value(QStringLiteral("900")));
    EXPECT_EQ(main.actConvert->text(), QStringLiteral("Umwandeln"));

    o.cbLanguage->setCurrentIndex(o.cbLanguage->findText(QStringLiteral("English")));
    EXPECT_EQ(audioBitrate->currentText(), QStringLiteral("Auto"));
    EXPECT_EQ(sampling->currentText(), QStringLiteral("Auto"));
    EXPECT_EQ(aviBitrate->currentText(), QStringLiteral("900"));
    EXPECT_TRUE(panel->Settings().Audio.AudioSampling.IsAuto);
}

TEST_F(OptionsTest, UnlistedNameSwitchesNothing)
{
    start();
    EXPECT_FALSE(SwitchLanguageTo(QStringLiteral("Klingon")));
    EXPECT_EQ(AppParams.LanguageIni, QStringLiteral("English.ini"));
    EXPECT_EQ(options().windowTitle(), QStringLiteral("Options"));
}

TEST_F(OptionsTest, WithoutALanguageFolderTheListKeepsEnglishAndDoesNothing)
{
    QDir(appDir + QStringLiteral("/lang")).removeRecursively();
    start();
    TFormOptions &o = options();
    EXPECT_EQ(o.cbLanguage->count(), 1);
    EXPECT_EQ(o.cbLanguage->currentText(), QStringLiteral("English"));
    o.cbLanguage->setCurrentIndex(0);
    o.cbLanguage->activated(0);
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Options"));
}

TEST_F(OptionsTest, TheSavedLanguageIsSelectedAtStart)
{
    ASSERT_TRUE(testsupport::writeFile(appDir + QStringLiteral("/tavrin.ini"),
                                       "[MAIN]\nLeft=10\nLanguageIni=Testish.ini\n"));
    start();
    EXPECT_EQ(options().cbLanguage->currentText(), QStringLiteral("Testisch"));
    EXPECT_EQ(options().windowTitle(), QStringLiteral("Einstellerei"));
}
