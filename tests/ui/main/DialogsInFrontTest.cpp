// Questions open over the window in front: the always-on-top progress window (during a run)
// or command-line preview would otherwise hide them, and Alt+F4 on the main window during a
// run would seem to do nothing. Offscreen the owner and the stacking hint are checked; under
// an X server with a window manager (QT_QPA_PLATFORM=xcb, xprop installed) also the stacking.
#include "core/lang/AppStrings.h"
#include "ui/kit/AuxWindowLook.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/main/MessageBoxMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace {

// The window manager's stacking order of our windows, bottom first; empty without one.
QList<WId> stackingOrder()
{
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (QGuiApplication::platformName() != QLatin1String("xcb") || xprop.isEmpty())
        return {};
    QProcess p;
    p.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!p.waitForFinished(10000))
        return {};
    // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400007, 0x600005"
    const QString out = QString::fromLatin1(p.readAllStandardOutput());
    const qsizetype hash = out.indexOf(u'#');
    QList<WId> ids;
    for (const QString &part : out.mid(hash + 1).split(u',')) {
        bool ok = false;
        const WId id = part.trimmed().toULongLong(&ok, 16);
        if (hash >= 0 && ok)
            ids << id;
    }
    return ids;
}

}   // namespace

TEST_F(MainWindowTest, AQuestionOpensOverTheAlwaysOnTopWindow)
{
    TFormMain &w = start();
    w.show();
    QWidget progress(&w, AuxWindowFlags);   // the progress window during a run
    progress.setWindowTitle(QStringLiteral("Conversion"));
    progress.resize(420, 300);
    progress.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    w.activateWindow();   // the user closes the main window: Alt+F4 there
    QTest::qWaitForWindowActive(&w);

    TMessageBoxMessages boxes(&w);
    QWidget *owner = nullptr;
    bool staysOnTop = false;
    qsizetype boxAt = 1, progressAt = 0;
    int looks = 0;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || ++looks < 10)   // the window manager stacks it first
            return;
        poll.stop();
        owner = box->parentWidget();
        staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (const QList<WId> order = stackingOrder(); !order.isEmpty()) {
            boxAt = order.indexOf(box->winId());
            progressAt = order.indexOf(progress.winId());
        }
        box->button(QMessageBox::No)->click();
    });
    poll.start();
    const QString question = AppStrings().Main.AbortRunToQuit;
    EXPECT_FALSE(boxes.Show({TMessageKind::Question, QStringLiteral("Tavrin"), question}));
    EXPECT_EQ(owner, &progress);
    EXPECT_TRUE(staysOnTop);
    EXPECT_GT(boxAt, progressAt) << "the question is stacked under the progress window";

    // Without an always-on-top window a question is an ordinary dialog over the main window.
    progress.hide();
    w.activateWindow();
    QTest::qWaitForWindowActive(&w);
    looks = 0;
    poll.start();
    EXPECT_FALSE(boxes.Show({TMessageKind::Question, QStringLiteral("Tavrin"), question}));
    EXPECT_EQ(owner, &w);
    EXPECT_FALSE(staysOnTop);
}
