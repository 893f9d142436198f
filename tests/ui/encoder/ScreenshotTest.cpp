// Not a check: with TAVRIN_PANEL_SCREENSHOTS=<folder> set, saves pictures of the settings panel
// (AVI, MPG and MP4 pages, the MP4 page in English and German) and of the open profile list
// there (run under a display, e.g. xvfb-run with QT_QPA_PLATFORM=xcb). Skipped otherwise.
#include "core/lang/AppStrings.h"
#include "ui/encoder/PanelControls.h"
#include "ui/encoder/PanelFixture.h"
#include "ui/encoder/ProfileBar.h"
#include "ui/kit/LanguageChange.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QThread>

namespace {

void settle()
{
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(30);
    }
}

class Screenshot : public PanelTest
{};

TEST_F(Screenshot, PanelPagesAndProfileList)
{
    const QString out = qEnvironmentVariable("TAVRIN_PANEL_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set TAVRIN_PANEL_SCREENSHOTS to take the pictures";
    copyShippedProfiles();
    const QDir shipped(testsupport::sourceDir() + QStringLiteral("/resources/data"));
    for (const QString &f : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(f), AppParams.DataDir + QLatin1Char('/') + f);

    QWidget window;
    window.resize(1026, 340);
    TConversionSettings settings;
    TEncoderPanel panel(settings, &window);
    panel.resize(1026, 340);
    QAction home(QApplication::style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Home page"));
    QAction social(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation), QStringLiteral("Facebook"));
    panel.SetLinkActions(&home, &social);
    panel.GetProfiles();
    window.show();

    control<QComboBox>(panel, "cbAviVideoCodec")->setCurrentIndex(vcH264);
    control<QComboBox>(panel, "cbAviVideoBitrate")->setEditText(QStringLiteral("1200"));
    control<QComboBox>(panel, "cbResolution")->setCurrentIndex(1);
    control<QSpinBox>(panel, "edCropTop")->setValue(8);
    control<QPlainTextEdit>(panel, "meParams")->setPlainText(QStringLiteral("-pix_fmt yuv420p"));
    settle();
    ASSERT_TRUE(window.grab().save(out + QStringLiteral("/panel-avi.png")));

    control<QTabWidget>(panel, "pcVideoFormat")->setCurrentIndex(1);
    control<QComboBox>(panel, "cbMpgVideo")->setCurrentIndex(0);
    settle();
    ASSERT_TRUE(window.grab().save(out + QStringLiteral("/panel-mpg.png")));

    // The MP4 page in English and in German, with a quality value (the bitrate then rests),
    // copying what fits and the loudness evened out.
    control<QTabWidget>(panel, "pcVideoFormat")->setCurrentIndex(2);
    control<QComboBox>(panel, "cbMp4VideoQuality")->setEditText(QStringLiteral("23"));
    control<QCheckBox>(panel, "chMp4CopyWhenFits")->setChecked(true);
    control<QComboBox>(panel, "cbAudioCodec")->setCurrentIndex(acAac);
    control<QCheckBox>(panel, "chAudioLoudness")->setChecked(true);
    settle();
    ASSERT_TRUE(window.grab().save(out + QStringLiteral("/panel-mp4-en.png")));
    AppStrings().LoadFromFile(testsupport::sourceDir() + QStringLiteral("/resources/lang/German.ini"));
    AnnounceLanguageChange();
    settle();
    ASSERT_TRUE(window.grab().save(out + QStringLiteral("/panel-mp4-de.png")));
    AppStrings().SetEN();
    AnnounceLanguageChange();
    control<QTabWidget>(panel, "pcVideoFormat")->setCurrentIndex(0);

    // The open list: the profile bar with the list below it, as the screen shows them.
    auto *combo = control<QComboBox>(panel, "cbProfile");
    combo->setCurrentIndex(2);
    combo->showPopup();
    settle();
    combo->view()->setCurrentIndex(combo->model()->index(4, 0));
    settle();
    QWidget *popup = combo->view()->window();
    const QPixmap bar = panel.ProfileBar()->grab();
    const QPixmap list = popup->grab();
    const QRect barRect(panel.ProfileBar()->mapToGlobal(QPoint(0, 0)), bar.deviceIndependentSize().toSize());
    const QRect listRect(popup->mapToGlobal(QPoint(0, 0)), list.deviceIndependentSize().toSize());
    const QRect all = barRect.united(listRect);
    QPixmap picture(all.size());
    picture.fill(window.palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.drawPixmap(barRect.topLeft() - all.topLeft(), bar);
    painter.drawPixmap(listRect.topLeft() - all.topLeft(), list);
    painter.end();
    ASSERT_TRUE(picture.save(out + QStringLiteral("/profile-list.png")));
    combo->hidePopup();
}

}   // namespace
