// Not a check: with TAVRIN_SCREENSHOT_DIR=<folder> set, shows the file information window
// with a generated clip and the tools window, in English and in German, and saves
// fileinfo-en.png, fileinfo-de.png, tools-en.png and tools-de.png there (run under a display,
// e.g. xvfb-run with QT_QPA_PLATFORM=xcb). Skipped otherwise.
#include "ui/main/FileGrid.h"
#include "ui/options/LanguageSwitcher.h"
#include "ui/windows/InfoWindowsFixture.h"

#include "support/gui/Screenshots.h"
#include "support/gui/WindowParts.h"

#include <QAction>
#include <QPixmap>

using testsupport::command;

TEST_F(InfoWindowsTest, Screenshots)
{
    const QString dir = testsupport::screenshotDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT_DIR to take the pictures";
    TFormMain &w = startWithClips();
    w.show();
    w.Grid()->SelectRow(1);
    command(w, "actShowHideFileInfo")->trigger();
    command(w, "actToolsInfo")->trigger();
    const auto save = [&](const char *lang) {
        testsupport::settle();
        ASSERT_TRUE(fileInfo()->grab().save(dir + QStringLiteral("/fileinfo-%1.png").arg(QLatin1String(lang))));
        ASSERT_TRUE(toolsInfo()->grab().save(dir + QStringLiteral("/tools-%1.png").arg(QLatin1String(lang))));
    };
    save("en");
    ASSERT_TRUE(SwitchLanguageTo(QStringLiteral("Deutsch")));
    save("de");
}
