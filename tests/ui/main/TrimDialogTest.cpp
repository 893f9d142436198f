// The Trim dialog of a row: pictures at both ends taken by FFmpeg without waiting, times typed
// as mm:ss.f, the output's length or the problem shown, and the cut set on the row and shown
// in the grid.
#include "core/app/ToolLocator.h"
#include "core/lang/AppStrings.h"
#include "ui/kit/LanguageChange.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FormTrim.h"
#include "ui/main/MainWindowFixture.h"

#include "support/gui/Screenshots.h"
#include "support/gui/WindowParts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using testsupport::part;

namespace {

class TrimDialog : public MainWindowTest
{
protected:
    // The main window with one clip of six seconds, analysed, its row selected.
    TFormMain &withClip()
    {
        AppParams.ffmpeg = testsupport::realFFmpeg();
        const QString clip = files.filePath(QStringLiteral("VID_20090501_102030.3gp"));
        EXPECT_TRUE(testsupport::make3gpClip(clip, 6));
        TFormMain &w = start();
        w.ProgramOptions().SetFileAnalysis(faQuick);
        w.AddFileNames({clip});
        waitForIntake(w);
        w.Grid()->SelectRow(0);
        return w;
    }
    static TFormTrim *openTrim(TFormMain &w)
    {
        testsupport::command(w, "actTrim")->trigger();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<TFormTrim *>(top); dialog && dialog->isVisible())
                return dialog;
        }
        return w.findChild<TFormTrim *>();
    }
    static QString cell(TFormMain &w, int role)
    {
        const QAbstractItemModel *look = w.Grid()->View()->model();
        return look->data(look->index(0, colDuration), role).toString();
    }
    static void type(TFormTrim &d, const char *field, const QString &text)
    {
        QLineEdit *edit = part<QLineEdit>(d, field);
        edit->setText(text);
        emit edit->editingFinished();
    }
};

}   // namespace

TEST_F(TrimDialog, PicturesTimesAndTheCutOnTheRow)
{
    if (testsupport::realFFmpeg().isEmpty())
        GTEST_SKIP() << "needs FFmpeg";
    TFormMain &w = withClip();
    const QString whole = cell(w, Qt::DisplayRole);
    TFormTrim *d = openTrim(w);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(part<QLabel>(*d, "lblClipLength")->text(), QStringLiteral("Clip length: 00:06.0"));

    // Both pictures come from FFmpeg, on a worker.
    QSignalSpy shown(d, &TFormTrim::pictureShown);
    ASSERT_TRUE(shown.wait(60000) && (shown.size() == 2 || shown.wait(60000)));
    for (const char *picture : {"lblStartPicture", "lblEndPicture"})
        EXPECT_FALSE(part<QLabel>(*d, picture)->pixmap().isNull()) << picture;

    // A time that does not read, or a cut that leaves nothing, keeps OK off and says why.
    QPushButton *ok = part<QDialogButtonBox>(*d, "buttons")->button(QDialogButtonBox::Ok);
    QLabel *length = part<QLabel>(*d, "lblOutputLength");
    const struct {
        const char *start, *end;
        QString shown;
        bool ok;
    } rows[] = {
        {"1:75", "", AppStrings().Main.Trim_BadTime, false},
        {"7", "", QStringLiteral("The cut starts at 00:07.0, past the end of the clip (00:06.0)"), false},
        {"3", "2.5", QStringLiteral("The cut ends at 00:02.5, not after its start at 00:03.0"), false},
        {"", "", QStringLiteral("Output length: 00:06.0"), true},
        {"00:01.5", "4", QStringLiteral("Output length: 00:02.5"), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.start) + " " + row.end);
        part<QLineEdit>(*d, "edStart")->setText(QLatin1String(row.start));
        part<QLineEdit>(*d, "edEnd")->setText(QLatin1String(row.end));
        EXPECT_EQ(length->text(), row.shown);
        EXPECT_EQ(ok->isEnabled(), row.ok);
    }
    // A new end takes a new picture.
    shown.clear();
    type(*d, "edEnd", QStringLiteral("4"));
    ASSERT_TRUE(shown.wait(60000));
    EXPECT_EQ(shown.first().first().toBool(), true);

    ok->click();
    const std::shared_ptr<const TRowSettings> own = w.FileList().Row(0).Own;
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Edits.Start, 1.5);
    EXPECT_EQ(own->Edits.End, 4.0);
    // The grid shows the output's length, marked, and the cut on hover.
    EXPECT_TRUE(cell(w, Qt::DisplayRole).startsWith(QStringLiteral("\u2702 ")))
        << cell(w, Qt::DisplayRole).toStdString();
    EXPECT_NE(cell(w, Qt::DisplayRole), QStringLiteral("\u2702 ") + whole);
    EXPECT_EQ(cell(w, Qt::ToolTipRole), QStringLiteral("Cut: 00:01.5 to 00:04.0"));

    // Opened again, it shows the cut; Clear and OK give the row the whole clip back.
    d = openTrim(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(part<QLineEdit>(*d, "edStart")->text(), QStringLiteral("00:01.5"));
    EXPECT_EQ(part<QLineEdit>(*d, "edEnd")->text(), QStringLiteral("00:04.0"));
    part<QPushButton>(*d, "btnClear")->click();
    part<QDialogButtonBox>(*d, "buttons")->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(w.FileList().Row(0).Own);
    EXPECT_EQ(cell(w, Qt::DisplayRole), whole);
    EXPECT_TRUE(cell(w, Qt::ToolTipRole).isEmpty());
}

// Not a check: with TAVRIN_SCREENSHOT_DIR=<folder> set, shows the Trim dialog of a clip with a
// cut in English and in German and saves trim-dialog-en.png and trim-dialog-de.png there.
TEST_F(TrimDialog, ScreenshotsInTwoLanguages)
{
    const QString dir = testsupport::screenshotDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVRIN_SCREENSHOT_DIR to take the pictures";
    TFormMain &w = withClip();
    w.show();
    TFormTrim *d = openTrim(w);
    ASSERT_NE(d, nullptr);
    QSignalSpy shown(d, &TFormTrim::pictureShown);
    type(*d, "edStart", QStringLiteral("00:01.5"));
    type(*d, "edEnd", QStringLiteral("00:04.2"));
    QTest::qWaitFor([&shown] { return shown.size() >= 2; }, 60000);
    for (const auto &[lang, file] : {std::pair{"en", "English.ini"}, {"de", "German.ini"}}) {
        AppStrings().SetEN();
        AppParams.LanguageIni = QLatin1String(file);
        AppStrings().LoadFromFile(testsupport::sourceDir() + QStringLiteral("/resources/lang/") + QLatin1String(file));
        AnnounceLanguageChange();   // Qt's own buttons too
        testsupport::settle();
        ASSERT_TRUE(d->grab().save(dir + QStringLiteral("/trim-dialog-%1.png").arg(QLatin1String(lang))));
    }
    AppParams.LanguageIni.clear();
    AppStrings().SetEN();
    AnnounceLanguageChange();
}
