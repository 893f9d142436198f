// Section headers keep the start of a long (translated) title readable.
#include "kit/ElidedLabel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(SectionHeader, LongTitleIsShortenedFromTheEndWithTheWholeTitleAsTooltip)
{
    TElidedLabel label;
    label.setAlignment(Qt::AlignCenter);
    label.setFixedWidth(120);
    struct Case {
        QString text;
        bool fits;
    };
    const Case cases[] = {
        {QStringLiteral("Audio"), true},
        {QStringLiteral("Формат выходного файла / Настройки видео"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        label.setText(c.text);
        label.grab();   // paints: the tooltip follows what is drawn
        if (c.fits) {
            EXPECT_EQ(label.DisplayedText(), c.text);
            EXPECT_TRUE(label.toolTip().isEmpty());
        } else {
            EXPECT_TRUE(label.DisplayedText().endsWith(QChar(0x2026)));
            EXPECT_TRUE(c.text.startsWith(label.DisplayedText().chopped(1)));
            EXPECT_LE(label.fontMetrics().horizontalAdvance(label.DisplayedText()), 120);
            EXPECT_EQ(label.toolTip(), c.text);
        }
    }
    EXPECT_EQ(label.minimumSizeHint().width(), 0);
}
