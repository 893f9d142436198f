// Esc in the main window: it closes an open drop-down or menu only, and after a run it
// follows the settings file's EscExit.
#include "core/filelist/FileListModel.h"
#include "ui/main/MainWindowFixture.h"

#include "support/gui/WindowParts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using testsupport::command;
using testsupport::part;

namespace {

// Esc as the keyboard delivers it: to the widget with the keyboard, through the shortcuts.
void pressEsc()
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_Escape);
}

}   // namespace

TEST_F(MainWindowTest, EscInAnOpenPopupClosesOnlyThePopup)
{
    TFormMain &w = start();   // no settings file: Esc closes the window
    ASSERT_TRUE(command(w, "actEsc")->isEnabled());
    w.AddFileNames({makeFile("a.3gp")});
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    struct Case {
        const char *what;
        std::function<QWidget *()> open;
    };
    const Case cases[] = {
        {"drop-down list",
         [&]() -> QWidget * {
             part<QComboBox>(w, "cbAfterConversion")->setFocus();
             part<QComboBox>(w, "cbAfterConversion")->showPopup();
             return part<QComboBox>(w, "cbAfterConversion")->view();
         }},
        {"grid menu",
         [&]() -> QWidget * {
             part<QMenu>(w, "popLv")->popup(w.geometry().center());
             return part<QMenu>(w, "popLv");
         }},
    };
    // Esc reaches the popup, or (without a keyboard grab) the window's Esc command.
    const std::pair<const char *, std::function<void()>> keys[] = {
        {"key", pressEsc},
        {"window command", [&] { command(w, "actEsc")->trigger(); }},
    };
    for (const Case &c : cases) {
        for (const auto &[how, esc] : keys) {
            QWidget *popup = c.open();
            ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); })) << c.what;
            esc();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); })) << c.what << ", " << how;
            EXPECT_TRUE(w.isVisible()) << c.what << ", " << how;
            EXPECT_EQ(w.FileList().rowCount(), 1) << c.what << ", " << how;
        }
    }
    // With no popup open Esc still closes the window.
    pressEsc();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindowTest, EscAfterARunFollowsTheSettingsFile)
{
    for (const bool escExit : {false, true}) {
        ASSERT_TRUE(testsupport::writeFile(iniName(), escExit ? "[MAIN]\r\nEscExit=1\r\n" : "[MAIN]\r\n"));
        TFormMain &w = start();
        EXPECT_EQ(command(w, "actEsc")->isEnabled(), escExit);
        w.DisableAll();
        EXPECT_FALSE(command(w, "actEsc")->isEnabled());
        w.EnableAll();
        EXPECT_EQ(command(w, "actEsc")->isEnabled(), escExit) << escExit;
    }
}

// Under a window manager Esc comes from the X server, to the popup's keyboard grab or, where
// there is none, to the window: on a first start (no settings file, Esc closes the window) it
// closes the drop-down only. Needs QT_QPA_PLATFORM=xcb (Xvfb with openbox) and xdotool.
TEST_F(MainWindowTest, EscFromTheXServerClosesOnlyTheDropDown)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (QGuiApplication::platformName() != QLatin1String("xcb") || xdotool.isEmpty())
        GTEST_SKIP() << "needs an X server (QT_QPA_PLATFORM=xcb) and xdotool";
    TFormMain &w = start();
    ASSERT_TRUE(command(w, "actEsc")->isEnabled());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const char *name : {"cbOutputExists", "cbAfterConversion"}) {
        auto *combo = part<QComboBox>(w, name);
        combo->setFocus();
        combo->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); })) << name;
        QTest::qWait(300);   // the popup takes the keyboard
        QProcess::execute(xdotool, {QStringLiteral("key"), QStringLiteral("Escape")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); })) << name;
        QTest::qWait(300);   // an Esc that reached the window late would close it now
        EXPECT_TRUE(w.isVisible()) << name;
    }
    // The next Esc, with no popup open, is the window's.
    QProcess::execute(xdotool, {QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }));
}
