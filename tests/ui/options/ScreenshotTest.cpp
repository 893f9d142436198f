// Not a check: with TAVRIN_SCREENSHOT_DIR=<folder> set, shows the Options window in English
// and in German and saves options-en.png and options-de.png there (run under a display, e.g.
// xvfb-run with QT_QPA_PLATFORM=xcb). Skipped otherwise.
#include "ui/options/OptionsFixture.h"

#include "support/gui/Screenshots.h"
#include "support/gui/WindowParts.h"

#include <QComboBox>
#include <QPixmap>

using testsupport::command;
using testsupport::part;

TEST_F(OptionsTest, Screenshots)
{
    const QString dir = testsupport::screenshotDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT_DIR to take the pictures";
    TFormMain &main = start();
    main.show();
    command(main, "actShowOptions")->trigger();
    TFormOptions &o = options();
    testsupport::settle();
    ASSERT_TRUE(o.grab().save(dir + QStringLiteral("/options-en.png")));
    part<QComboBox>(o, "cbLanguage")
        ->setCurrentIndex(part<QComboBox>(o, "cbLanguage")->findText(QStringLiteral("Deutsch")));
    testsupport::settle();
    ASSERT_TRUE(o.grab().save(dir + QStringLiteral("/options-de.png")));
}
