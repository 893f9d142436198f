/*
 * Checks that a language switch, made through the Options window's language list or through
 * SwitchLanguageTo, reaches every window of the program. That includes windows never shown, fixed
 * list entries, fields in their Auto state, and statuses and error log entries made before the
 * switch. shown() reads the texts as the live widgets display them. expected() builds the same
 * ShownTexts from a loaded string table, and expectTexts() compares the two field by field,
 * labelled with the moment of the check. German and Russian tables come from the fixture's
 * language folder through langFile(), and a default-built TAppStrings serves as English.
 */
#include "core/filelist/FileListModel.h"
#include "ui/cmdline/FormCmdLine.h"
#include "ui/conversion/FormErrors.h"
#include "ui/conversion/FormProgress.h"
#include "ui/encoder/AutoTextCombo.h"
#include "ui/encoder/EncoderPanel.h"
#include "ui/main/FormAbout.h"
#include "ui/options/LanguageSwitcher.h"
#include "ui/options/OptionsFixture.h"

#include "support/gui/WindowParts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

using testsupport::command;
using testsupport::part;

namespace {

// What a switch must reach in every window: the texts as the window shows them.
struct ShownTexts {
    // Fields are filled by position in the brace lists of both shown() and expected(), so their
    // order here must match those two lists exactly.
    QString options, optionsClose, analysisEntry, mainConvert, fileHeader, progress, about, errors, fileInfo, cmdLine,
        toolsInfo;
};

// Each text is read where the user sees it: window captions, the Options OK button, entry 2 of the
// analysis list, the Convert command and the file name column header of the list model.
ShownTexts shown(TFormMain &main, TFormOptions &o)
{
    return {o.windowTitle(),
            part<QPushButton>(o, "btnOK")->text(),
            part<QComboBox>(o, "cbFileListFileAnalysis")->itemText(2),
            command(main, "actConvert")->text(),
            main.FileList().headerData(colFileName, Qt::Horizontal, Qt::DisplayRole).toString(),
            main.Progress()->windowTitle(),
            main.About()->windowTitle(),
            main.Errors()->windowTitle(),
            main.FileInfo()->windowTitle(),
            main.CmdLine()->windowTitle(),
            main.ToolsInfo()->windowTitle()};
}

// Pairs each shown text with its string-table key. The Options OK button is expected to carry
// Main.Close. The file header gets the same leading space the model shows. The command-line
// window's caption is Main.CommandLineInfo rather than a caption key of its own.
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

// Each field is a separate EXPECT, so a failure names the window that stayed in the old language,
// and the when label tells which switch it was.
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

}   // namespace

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
    // Selecting analysis entry 1 before the switch lets the test show afterwards that
    // retranslating the list keeps the index and the faQuick value it set.
    part<QComboBox>(o, "cbFileListFileAnalysis")->setCurrentIndex(1);
    // Only changing the list's index drives the switch; the list shows native names, while the
    // loaded table reports its LanguageName and AppParams records the ini file name.
    part<QComboBox>(o, "cbLanguage")
        ->setCurrentIndex(part<QComboBox>(o, "cbLanguage")->findText(QStringLiteral("Deutsch")));
    EXPECT_EQ(AppParams.LanguageIni, QStringLiteral("German.ini"));
    EXPECT_EQ(AppStrings().LanguageName, QStringLiteral("German"));
    expectTexts(shown(main, o), expected(german), "German");
    // Fixed entries of the main window's lists.
    auto entry = [&main](const char *list, int i) {
        const auto *cb = main.findChild<QComboBox *>(QLatin1String(list));
        return cb && i < cb->count() ? cb->itemText(i) : QStringLiteral("<none>");
    };
    // Each index is a fixed entry of a main window list whose text comes from the string table,
    // not from data, so it must follow the switch.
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
    EXPECT_EQ(part<QComboBox>(o, "cbFileListFileAnalysis")->currentIndex(), 1);
    EXPECT_EQ(main.ProgramOptions().Values().FileAnalysis, faQuick);
    EXPECT_EQ(part<QComboBox>(o, "cbLanguage")->currentText(), QStringLiteral("Deutsch"));

    // Switching back must restore every English text from the default table, proving the switch
    // works in both directions and not only once.
    part<QComboBox>(o, "cbLanguage")
        ->setCurrentIndex(part<QComboBox>(o, "cbLanguage")->findText(QStringLiteral("English")));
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

    // 900 is a typed value. The lowercase auto typed into sampling is still taken as the Auto
    // state, which the assert on Settings confirms before any switch.
    aviBitrate->setEditText(QStringLiteral("900"));
    sampling->setEditText(QStringLiteral("auto"));   // the Auto word typed in another case
    ASSERT_TRUE(panel->Settings().Audio.AudioSampling.IsAuto);
    ASSERT_EQ(audioBitrate->currentText(), QStringLiteral("Auto"));

    // The fixture's test language has its own Auto word, asserted first so that the checks below
    // test retranslation rather than that table's content.
    part<QComboBox>(o, "cbLanguage")
        ->setCurrentIndex(part<QComboBox>(o, "cbLanguage")->findText(QStringLiteral("Testisch")));
    ASSERT_EQ(AppStrings().Main.Auto, QStringLiteral("Automatik"));
    EXPECT_EQ(audioBitrate->currentText(), QStringLiteral("Automatik"));
    EXPECT_EQ(audioBitrate->itemText(0), QStringLiteral("Automatik"));
    EXPECT_EQ(sampling->currentText(), QStringLiteral("Automatik"));
    // Entry 0 of these fixed lists is the Auto entry. The audio track list only starts with the
    // Auto word followed by a space, since more text follows it.
    for (const char *list : {"cbResolution", "cbInterlacing", "cbAudioCodec", "cbAudioChannels"})
        EXPECT_EQ(main.findChild<QComboBox *>(QLatin1String(list))->itemText(0), QStringLiteral("Automatik")) << list;
    EXPECT_TRUE(main.findChild<QComboBox *>(QStringLiteral("cbAudioTrackNo"))
                    ->itemText(0)
                    .startsWith(QStringLiteral("Automatik ")));
    // The typed 900 is kept as typed, and the settings still hold Auto for both audio fields and
    // the value 900 for the AVI bitrate, so the switch changes words only.
    EXPECT_EQ(aviBitrate->currentText(), QStringLiteral("900"));
    EXPECT_TRUE(panel->Settings().Audio.AudioBitrate.IsAuto);
    EXPECT_TRUE(panel->Settings().Audio.AudioSampling.IsAuto);
    EXPECT_EQ(panel->Settings().Avi.VideoBitrate, TAutoText::Value(QStringLiteral("900")));
    EXPECT_EQ(command(main, "actConvert")->text(), QStringLiteral("Umwandeln"));

    // Back in English the Auto word returns in both Auto fields, while 900 and the Auto state of
    // sampling stay as they were.
    part<QComboBox>(o, "cbLanguage")
        ->setCurrentIndex(part<QComboBox>(o, "cbLanguage")->findText(QStringLiteral("English")));
    EXPECT_EQ(audioBitrate->currentText(), QStringLiteral("Auto"));
    EXPECT_EQ(sampling->currentText(), QStringLiteral("Auto"));
    EXPECT_EQ(aviBitrate->currentText(), QStringLiteral("900"));
    EXPECT_TRUE(panel->Settings().Audio.AudioSampling.IsAuto);
}

TEST_F(OptionsTest, UnlistedNameSwitchesNothing)
{
    start();
    // An unknown language name returns false and leaves both the ini setting and the Options
    // caption in English.
    EXPECT_FALSE(SwitchLanguageTo(QStringLiteral("Klingon")));
    EXPECT_EQ(AppParams.LanguageIni, QStringLiteral("English.ini"));
    EXPECT_EQ(options().windowTitle(), QStringLiteral("Options"));
}

TEST_F(OptionsTest, WithoutALanguageFolderTheListKeepsEnglishAndDoesNothing)
{
    // With the fixture's lang folder deleted, the list holds English only. Selecting and
    // activating that one entry must change no text.
    QDir(appDir + QStringLiteral("/lang")).removeRecursively();
    start();
    TFormOptions &o = options();
    EXPECT_EQ(part<QComboBox>(o, "cbLanguage")->count(), 1);
    EXPECT_EQ(part<QComboBox>(o, "cbLanguage")->currentText(), QStringLiteral("English"));
    part<QComboBox>(o, "cbLanguage")->setCurrentIndex(0);
    part<QComboBox>(o, "cbLanguage")->activated(0);
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Options"));
}

TEST_F(OptionsTest, TheSavedLanguageIsSelectedAtStart)
{
    // The settings file names the test language, so at start the list must already show that
    // language and the Options caption must come from its table.
    ASSERT_TRUE(
        testsupport::writeFile(appDir + QStringLiteral("/tavrin.ini"), "[MAIN]\nLeft=10\nLanguageIni=Testish.ini\n"));
    start();
    EXPECT_EQ(part<QComboBox>(options(), "cbLanguage")->currentText(), QStringLiteral("Testisch"));
    EXPECT_EQ(options().windowTitle(), QStringLiteral("Einstellerei"));
}

// Texts already made before a switch: the grid's statuses, the error log's headings and its
// caption with the number of errors.
TEST_F(OptionsTest, StatusesAndLogHeadingsMadeBeforeASwitchFollowIt)
{
    TFormMain &main = start();
    TAppStrings german;
    german.LoadFromFile(langFile("German.ini"));
    const TAppStrings english;
    main.AddFileNames({makeInput("a.3gp"), makeInput("b.3gp"), makeInput("c.3gp")});
    TFileListModel &list = main.FileList();
    // Row 0 keeps its initial Ready status. Row 1 gets Done with a colour value, and row 2 gets
    // Error followed by a detail that is not from the string table.
    list.SetStatus(1, english.Main.Done, 0xff0000u);
    list.SetStatus(2, english.Main.Error + QStringLiteral(" (1): moov atom not found"), 0x0000ffu);
    TErrorLog &log = main.Controller().Log();
    log.AddErrorEntry(QStringLiteral("ExitCode: 1"), QStringLiteral("/in/c.3gp"), QStringLiteral("/out/c.avi"), 1);
    // The caption is set by hand in the form the program uses for an error count, so the test can
    // check that it is rebuilt in the new language.
    main.Errors()->setWindowTitle(english.Main.Errors + QStringLiteral(" (1)"));

    auto statuses = [&] {
        return QStringList{list.Row(0).Text[colStatus], list.Row(1).Text[colStatus], list.Row(2).Text[colStatus]};
    };
    auto logText = [&] { return testsupport::part<QPlainTextEdit>(*main.Errors(), "me")->toPlainText(); };
    // German first, then back to English. Every check runs for both, so texts must be rebuilt from
    // state rather than translated once.
    for (const TAppStrings *t : std::initializer_list<const TAppStrings *>{&german, &english}) {
        SwitchLanguageTo(t == &german ? QStringLiteral("Deutsch") : QStringLiteral("English"));
        const char *when = t == &german ? "German" : "back to English";
        EXPECT_EQ(statuses(), (QStringList{t->Main.Ready, t->Main.Done,
                                           t->Main.Error + QStringLiteral(" (1): moov atom not found")}))
            << when;
        // The colour set with the status must survive rewriting the status text.
        EXPECT_EQ(list.Row(1).StatusColor, 0xff0000u) << when;
        // The log's headings are translated, but the tool's own output line "ExitCode: 1" stays as
        // it was written.
        EXPECT_TRUE(logText().startsWith(t->Errors.EntryNumber + QStringLiteral(" 1\n"))) << logText().toStdString();
        EXPECT_TRUE(logText().contains(t->Errors.EntryInputFile + QStringLiteral(" /in/c.3gp\n"))) << when;
        EXPECT_TRUE(logText().contains(QStringLiteral("\nExitCode: 1\n"))) << when;
        EXPECT_EQ(main.Errors()->windowTitle(), t->Main.Errors + QStringLiteral(" (1)")) << when;
    }
}

// After a switch nothing the main window shows is left in English: no label, button, check
// box, group title, list entry, command or column header reads an English text of the string
// table whose translation differs.
TEST_F(OptionsTest, NoMainWindowTextLeftInEnglishAfterASwitch)
{
    // Russian.ini is copied from the source resources into the fixture's language folder so the
    // list can offer it.
    ASSERT_TRUE(
        QFile::copy(testsupport::sourceDir() + QStringLiteral("/resources/lang/Russian.ini"), langFile("Russian.ini")));
    TFormMain &main = start();
    TFormOptions &o = options();
    main.show();
    const TAppStrings english;
    for (const char *lang : {"German.ini", "Russian.ini"}) {
        TAppStrings other;
        other.LoadFromFile(langFile(lang));
        QSet<QString> translated, englishOnly;
        // englishOnly holds the English texts that differ from their translation and appear
        // nowhere in the other table. An English text that the other language uses for some key is
        // therefore never flagged.
        for (const TAppStringKey &k : AppStringKeys())
            translated.insert(k.Get(other));
        for (const TAppStringKey &k : AppStringKeys())
            if (k.Get(english) != k.Get(other) && !translated.contains(k.Get(english)))
                englishOnly.insert(k.Get(english));
        // The list is selected by its native name, while the assert checks the ini file name that
        // AppParams records.
        QComboBox *languages = part<QComboBox>(o, "cbLanguage");
        languages->setCurrentIndex(languages->findText(
            QLatin1String(lang) == u"German.ini" ? QStringLiteral("Deutsch") : QStringLiteral("Русский")));
        ASSERT_EQ(AppParams.LanguageIni, QLatin1String(lang));

        QStringList left;
        // Ampersand mnemonics are removed, and a trimmed copy is tried too, so a padded header
        // such as " File" still matches its table text.
        auto check = [&](const QObject *where, QString text) {
            text.remove(u'&');
            if (englishOnly.contains(text) || englishOnly.contains(text.trimmed()))
                left << where->objectName() + QStringLiteral(": ") + text;
        };
        for (const QLabel *l : main.findChildren<QLabel *>())
            check(l, l->text());
        for (const QAbstractButton *b : main.findChildren<QAbstractButton *>())
            check(b, b->text());
        for (const QGroupBox *g : main.findChildren<QGroupBox *>())
            check(g, g->title());
        for (const QComboBox *c : main.findChildren<QComboBox *>())
            for (int i = 0; i < c->count(); ++i)
                check(c, c->itemText(i));
        for (const QAction *a : main.findChildren<QAction *>())
            check(a, a->text());
        // Column headers come from the model rather than from a widget, so the main window stands
        // in as the place named in the report.
        for (int c = 0; c < main.FileList().columnCount(); ++c)
            check(&main, main.FileList().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        EXPECT_TRUE(left.isEmpty()) << lang << ":\n" << left.join(u'\n').toStdString();
    }
    // The language lives in the global AppParams and AppStrings(), so the test switches back to
    // English when it ends.
    part<QComboBox>(o, "cbLanguage")
        ->setCurrentIndex(part<QComboBox>(o, "cbLanguage")->findText(QStringLiteral("English")));
}
