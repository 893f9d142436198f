// Controls the wheel passes over stay as they are; the grid font is always an installed one.
#include "ui/encoder/EncoderPanel.h"
#include "ui/main/FileGrid.h"
#include "ui/options/OptionsFixture.h"

#include "support/gui/WindowParts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

using testsupport::part;

namespace {

// Sends one wheel notch downward at the widget's centre. The delta is -120, and sendEvent delivers
// it at once.
void wheelDown(QWidget *w)
{
    const QPointF at = QRectF(w->rect()).center();
    // The pixel delta is empty and only the angle delta is set. The last argument marks the
    // direction as not inverted.
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

// Returns the current index for a combo box and the value for anything else, which this test only
// passes as a spin box.
QVariant valueOf(QWidget *w)
{
    if (auto *cb = qobject_cast<QComboBox *>(w))
        return cb->currentIndex();
    return qobject_cast<QSpinBox *>(w)->value();
}

}   // namespace

TEST_F(OptionsTest, WheelChangesListsAndNumbersOnlyWhenTheyHaveTheFocus)
{
    TFormMain &main = start();
    main.show();
    TFormOptions &o = options();
    o.show();
    QWidget *panel = main.EncoderPanel();
    ASSERT_NE(panel, nullptr);
    auto *interlacing = panel->findChild<QComboBox *>("cbInterlacing");
    ASSERT_NE(interlacing, nullptr);
    // Enabled here so that focus alone decides whether the wheel acts.
    interlacing->setEnabled(true);
    // A drop-down of the settings panel, one of the main window and a number field of Options.
    QWidget *outputExists = part<QComboBox>(main, "cbOutputExists");
    for (QWidget *w :
         std::initializer_list<QWidget *>{interlacing, outputExists, part<QSpinBox>(o, "edFileListRowHeight")}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // StrongFocus takes focus from Tab and clicks but not from the wheel, so wheeling over the
        // control does not focus it.
        EXPECT_EQ(w->focusPolicy(), Qt::StrongFocus);   // the wheel gives no focus
        const QVariant before = valueOf(w);
        wheelDown(w);
        EXPECT_EQ(valueOf(w), before);

        w->activateWindow();
        w->setFocus();
        // Focus arrives through the window system, so the test waits up to 2000 ms.
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }, 2000));
        wheelDown(w);
        EXPECT_NE(valueOf(w), before);
    }
}

TEST_F(OptionsTest, StoredFontThatIsNotInstalledFallsBackToTheDesktops)
{
    // The settings file names a family that is not installed, while the size is a real value.
    ASSERT_TRUE(testsupport::writeFile(appDir + "/tavrin.ini", "[MAIN]\nLanguageIni=English.ini\nFileAnalysis=None\n"
                                                               "ListFontName=No Such Family 7\nListFontSize=11\n"));
    TFormMain &main = start();
    TFileGrid &g = *main.Grid();
    const QString desktop = QApplication::font().family();
    // The name falls back to the application font's family, but the stored size 11 is kept.
    EXPECT_EQ(g.ListFontName(), desktop);
    EXPECT_EQ(g.ListFontSize(), 11);
    EXPECT_EQ(part<QFontComboBox>(options(), "cbFileListFont")->currentText(), desktop);

    // An installed family stays as chosen.
    QString installed;
    // Takes the last installed family other than the desktop's.
    for (const QString &f : QFontDatabase::families())
        if (QFontDatabase::hasFamily(f) && f != desktop)
            installed = f;
    ASSERT_FALSE(installed.isEmpty());
    TGridLook look = main.ProgramOptions().Values().Grid;
    look.ListFontName = installed;
    look.ListFontSize = 9;
    // An installed family set through the options object reaches both the grid and the stored
    // values.
    main.ProgramOptions().SetGridLook(look);
    EXPECT_EQ(g.ListFontName(), installed);
    EXPECT_EQ(main.ProgramOptions().Values().Grid.ListFontName, installed);
}
