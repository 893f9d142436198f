// Not a check: with TAVRIN_SCREENSHOT_DIR=<folder> set, shows the Options window in English
// and in German and saves options-en.png and options-de.png there (run under a display, e.g.
// xvfb-run with QT_QPA_PLATFORM=xcb). Skipped otherwise.
#include "OptionsFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QThread>

namespace {

void settle()
{
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
}

} // namespace

TEST_F(OptionsTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT_DIR to take the pictures";
    TFormMain &main = start();
    main.show();
    main.actShowOptions->trigger();
    TFormOptions &o = options();
    settle();
    ASSERT_TRUE(o.grab().save(dir + QStringLiteral("/options-en.png")));
    o.cbLanguage->setCurrentIndex(o.cbLanguage->findText(QStringLiteral("Deutsch")));
    settle();
    ASSERT_TRUE(o.grab().save(dir + QStringLiteral("/options-de.png")));
}
