// Texts too wide for the settings panel keep their start readable and end in an ellipsis,
// with the whole text as tooltip; texts that fit are drawn whole.
#include "core/conversion/ConversionSettings.h"
#include "ui/encoder/EncoderPanel.h"
#include "ui/encoder/PanelControls.h"
#include "ui/encoder/PanelFixture.h"
#include "ui/kit/ElidedCombo.h"
#include "ui/kit/ElidedLabel.h"

namespace {

constexpr QChar Ellipsis(0x2026);

void expectElided(const QString &shown, const QString &whole, const QString &toolTip)
{
    EXPECT_TRUE(shown.endsWith(Ellipsis)) << shown.toStdString();
    EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_EQ(toolTip, whole);
}

class ElidedTextTest : public paneltest::PanelTest
{};

}   // namespace

TEST_F(ElidedTextTest, SectionHeaderTitle)
{
    TElidedLabel label;
    label.setAlignment(Qt::AlignCenter);
    label.setFixedWidth(120);
    label.setText(QStringLiteral("Audio"));
    label.grab();   // paints: the tooltip follows what is drawn
    EXPECT_EQ(label.DisplayedText(), QStringLiteral("Audio"));
    EXPECT_TRUE(label.toolTip().isEmpty());

    const QString longTitle = QStringLiteral("Формат выходного файла / Настройки видео");
    label.setText(longTitle);
    label.grab();
    expectElided(label.DisplayedText(), longTitle, label.toolTip());
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.DisplayedText()), 120);
    EXPECT_EQ(label.minimumSizeHint().width(), 0);
}

TEST_F(ElidedTextTest, ChosenCodecInTheNarrowVideoSection)
{
    TConversionSettings settings;
    TEncoderPanel panel(settings);
    panel.resize(870, 306);
    auto *codec = control<TElidedCombo>(panel, "cbAviVideoCodec");
    codec->setMaximumWidth(140);   // narrower than the list's longest name
    codec->setCurrentIndex(0);
    panel.grab();
    EXPECT_EQ(codec->DisplayedText(), QStringLiteral("Xvid"));
    EXPECT_TRUE(codec->toolTip().isEmpty());

    codec->setCurrentIndex(3);   // the longest name of the list
    panel.grab();
    ASSERT_GT(codec->fontMetrics().horizontalAdvance(codec->currentText()), codec->width());
    expectElided(codec->DisplayedText(), codec->currentText(), codec->toolTip());
    EXPECT_LT(codec->fontMetrics().horizontalAdvance(codec->DisplayedText()), codec->width());
}
