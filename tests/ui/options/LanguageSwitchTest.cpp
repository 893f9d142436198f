#include "OptionsFixture.h"

#include "cmdline/FormCmdLine.h"
#include "conversion/FormErrors.h"
#include "conversion/FormProgress.h"
#include "filelist/FileListModel.h"
#include "options/LanguageSwitcher.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

namespace {

// What a switch must reach in every window: the texts as the window shows them.
struct ShownTexts {
    QString options, optionsClose, analysisEntry, mainConvert, fileHeader, progress, about, errors, cmdLine;
};

ShownTexts shown(TFormMain &main, TFormOptions &o)
{
    return {o.windowTitle(),
            o.btnOK->text(),
            o.cbFileListFileAnalysis->itemText(2),
            main.actConvert->text(),
            main.FileList().headerData(colFileName, Qt::Horizontal, Qt::DisplayRole).toString(),
            main.AuxWindow(TAuxWindow::Progress)->windowTitle(),
            main.AuxWindow(TAuxWindow::About)->windowTitle(),
            main.AuxWindow(TAuxWindow::Errors)->windowTitle(),
            main.AuxWindow(TAuxWindow::CmdLine) ? main.AuxWindow(TAuxWindow::CmdLine)->windowTitle() : QString()};
}

ShownTexts expected(const TAppStrings &t, bool withCmdLine)
{
    return {t.Options.Caption,
            t.Main.Close,
            t.Options.FileAnalysis_None,
            t.Main.actConvert,
            QLatin1Char(' ') + t.Main.lvColumn_File,
            t.Progress.Caption,
            t.About.Caption,
            t.Errors.Caption,
            withCmdLine ? t.Main.CommandLineInfo : QString()};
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
    EXPECT_EQ(a.cmdLine, b.cmdLine) << when;
}

} // namespace

TEST_F(OptionsTest, EveryWindowFollowsASwitchToGermanAndBack)
{
    TFormMain &main = start();
    TFormOptions &o = options();
    const bool cmdLine = main.AuxWindow(TAuxWindow::CmdLine) != nullptr;
    TAppStrings german;
    german.LoadFromFile(langFile("German.ini"));
    const TAppStrings english;
    // Every text checked differs between the two languages, so a window left behind shows.
    ASSERT_NE(german.Options.Caption, english.Options.Caption);
    ASSERT_NE(german.Progress.Caption, english.Progress.Caption);
    ASSERT_NE(german.Errors.Caption, english.Errors.Caption);

    o.cbFileListFileAnalysis->setCurrentIndex(1);
    o.cbLanguage->setCurrentIndex(o.cbLanguage->findText(QStringLiteral("Deutsch")));
    EXPECT_EQ(AppParams.LanguageIni, QStringLiteral("German.ini"));
    EXPECT_EQ(AppStrings().LanguageName, QStringLiteral("German"));
    expectTexts(shown(main, o), expected(german, cmdLine), "German");
    // Entry texts change, the selection and what it set stay.
    EXPECT_EQ(o.cbFileListFileAnalysis->currentIndex(), 1);
    EXPECT_EQ(AppParams.FileAnalysis, faQuick);
    EXPECT_EQ(o.cbLanguage->currentText(), QStringLiteral("Deutsch"));

    o.cbLanguage->setCurrentIndex(o.cbLanguage->findText(QStringLiteral("English")));
    EXPECT_EQ(AppParams.LanguageIni, QStringLiteral("English.ini"));
    expectTexts(shown(main, o), expected(english, cmdLine), "back to English");
}

TEST_F(OptionsTest, UnlistedNameSwitchesNothing)
{
    TFormMain &main = start();
    EXPECT_FALSE(SwitchLanguageTo(main, QStringLiteral("Klingon")));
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
