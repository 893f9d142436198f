// Every window at its first-start size shows its labels, buttons, titles, tab texts, column
// headers and list entries whole, in every language the program ships.
#include "ui/layout/ClippedText.h"

#include "ui/kit/LanguageChange.h"

#include "support/gui/ProgramDirFixture.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

QStringList languageFiles()
{
    const QDir dir(testsupport::sourceDir() + QStringLiteral("/resources/lang"));
    QStringList files;
    for (const QString &f : dir.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
        files << dir.filePath(f);
    return files;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class ClippedTextTest : public ProgramDirTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(makeProgramDir("[MAIN]\nLanguageIni=English.ini\nFileAnalysis=None\n"));
        launch();
    }

    // What find reports of a window in each language, each of its tab pages in turn.
    QStringList inEveryLanguage(QWidget *w, QStringList (*find)(QWidget *) = ClippedTexts)
    {
        w->show();
        QStringList found;
        for (const QString &file : languageFiles()) {
            AppStrings().SetEN();
            AppStrings().LoadFromFile(file);
            AnnounceLanguageChange();
            const QString lang = QFileInfo(file).baseName();
            settle();
            QStringList clipped = find(w);
            for (QTabWidget *tabs : w->findChildren<QTabWidget *>()) {
                if (!tabs->isVisible())
                    continue;
                const int was = tabs->currentIndex();
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    settle();
                    clipped << find(w);
                }
                tabs->setCurrentIndex(was);
            }
            clipped.removeDuplicates();
            for (const QString &c : std::as_const(clipped))
                found << w->objectName() + u' ' + lang + u' ' + c;
        }
        return found;
    }
};

}   // namespace

TEST_F(ClippedTextTest, MainWindowWithItsSettingsPanel)
{
    EXPECT_EQ(window->size(), QSize(870, 700));
    const QStringList clipped = inEveryLanguage(window.get());
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
}

// Nothing cut off by the window's edge, nothing under a scroll bar, nothing that needs sideways
// scrolling: every control of the main window and its settings panel can be reached whole.
TEST_F(ClippedTextTest, EveryControlInReachAtTheFirstStartSize)
{
    ASSERT_EQ(window->size(), QSize(870, 700));
    const QStringList unreachable = inEveryLanguage(window.get(), UnreachableControls);
    EXPECT_TRUE(unreachable.isEmpty()) << unreachable.join(u'\n').toStdString();
}

// Larger windows give their room to the list and the panels without cutting anything: from
// the first-start size to a maximised full-HD window, in every language.
TEST_F(ClippedTextTest, EveryControlWholeAtLargerSizes)
{
    for (const QSize size : {QSize(1024, 768), QSize(1280, 900), QSize(1600, 1000), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        const QStringList cut = inEveryLanguage(window.get(), UnreachableControls) + inEveryLanguage(window.get());
        EXPECT_TRUE(cut.isEmpty()) << size.width() << "x" << size.height() << "\n" << cut.join(u'\n').toStdString();
    }
}

TEST_F(ClippedTextTest, AdditionalParametersInViewAtTheFirstStartSize)
{
    window->show();
    settle();
    auto *params = window->findChild<QPlainTextEdit *>(QStringLiteral("meParams"));
    ASSERT_NE(params, nullptr);
    EXPECT_TRUE(params->isVisible());
    EXPECT_EQ(params->visibleRegion().boundingRect(), params->rect());
}

TEST_F(ClippedTextTest, AuxiliaryWindows)
{
    const QList<QWidget *> windows = window->AuxWindows();
    ASSERT_EQ(windows.size(), 7);
    for (QWidget *w : windows) {
        ASSERT_NE(w, nullptr);
        const QStringList clipped = inEveryLanguage(w);
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
        w->hide();
    }
}
