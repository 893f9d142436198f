// Every shipped command image must really draw: the SVG icon engine is a separate package,
// and a machine without it would show blank toolbar buttons.
#include "ui/kit/Icons.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

TEST(KitIcons, EveryShippedImageDraws)
{
    const QStringList files = QDir(testsupport::sourceDir() + QStringLiteral("/resources/icons"))
                                  .entryList({QStringLiteral("*.svg")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        const QString name = file.chopped(4);
        const QImage image = KitIcon(name).pixmap(24, 24).toImage();
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << name.toStdString() << " draws nothing";
    }
}
