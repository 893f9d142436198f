#include "ui/kit/FrontWindow.h"

#include <QApplication>
#include <QScreen>

namespace {

// Picks the window a dialog should open over. Windows count as in front only when visible, not
// minimized, not a popup, tooltip or splash, and flagged to stay on top. KeepInFront must run
// before a dialog is shown; MoveClearOf shifts a window off another one.
bool staysInFront(const QWidget *w)
{
    if (!w || !w->isVisible() || w->isMinimized())
        return false;
    const Qt::WindowType type = w->windowType();
    // Popups, tooltips and splash screens are excluded even when they carry the stay-on-top hint.
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen
           && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

QWidget *windowOnTop(const QWidget *except)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Returns the first match in topLevelWidgets order, which is not the stacking order.
    for (QWidget *w : windows)
        if (w != except && staysInFront(w))
            return w;
    return nullptr;
}

}   // namespace

QWidget *FrontWindow(QWidget *fallback)
{
    QWidget *active = QApplication::activeWindow();
    if (staysInFront(active))
        return active;
    if (QWidget *onTop = windowOnTop(nullptr))
        return onTop;
    // With no active window (the application in the background) the caller's fallback is used.
    return active ? active : fallback;
}

void KeepInFront(QWidget *dialog)
{
    // Only when another window of ours stays on top; a dialog alone keeps normal stacking.
    if (windowOnTop(dialog))
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void MoveClearOf(QWidget *window, const QWidget *other)
{
    if (!other || !other->isVisible())
        return;
    const QRect them = other->frameGeometry();
    const QRect mine = window->frameGeometry();
    // Windows that do not overlap are left where they are.
    if (!mine.intersects(them))
        return;
    const QScreen *screen = other->screen();
    // Without a screen the room is empty, and the first place below is taken unchecked.
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QSize size = mine.size();
    // Tried in order: below, above, right, left. Other at (100,100)-(399,299), window 200x150 with
    // left edge 150: below puts it at (150,300).
    const QPoint places[] = {
        {mine.left(), them.bottom() + 1},
        {mine.left(), them.top() - size.height()},
        {them.right() + 1, mine.top()},
        {them.left() - size.width(), mine.top()},
    };
    for (const QPoint &at : places) {
        // The whole frame must fit the available area, not just its corner.
        if (room.isEmpty() || room.contains(QRect(at, size))) {
            // move() places the frame's top-left corner for a top-level window.
            window->move(at);
            return;
        }
    }
}
