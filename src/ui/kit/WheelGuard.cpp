#include "ui/kit/WheelGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>

namespace {

// Keeps combo boxes and spin boxes from taking wheel events they have not been focused for. The
// application filter changes their WheelFocus to StrongFocus when each widget is polished, and
// turns an unfocused wheel event into an ignored one, so the parent gets it.
bool guarded(const QObject *o)
{
    return qobject_cast<const QComboBox *>(o) || qobject_cast<const QAbstractSpinBox *>(o);
}

// The wheel would give such a control the focus before it sees the event.
void noWheelFocus(QWidget *w)
{
    // StrongFocus keeps click and Tab focus but not focus by wheel.
    if (w->focusPolicy() == Qt::WheelFocus)
        w->setFocusPolicy(Qt::StrongFocus);
}

bool focused(const QWidget *w)
{
    const QWidget *f = QApplication::focusWidget();
    // An editable combo's line edit counts: focus on any child makes the control focused.
    return w->hasFocus() || (f && w->isAncestorOf(f));
}

}   // namespace

void TWheelGuard::Install()
{
    static TWheelGuard *guard = nullptr;
    // Installs once, and only once an application exists.
    if (guard || !qApp)
        return;
    guard = new TWheelGuard(qApp);
    qApp->installEventFilter(guard);
    // Widgets made before installation are fixed here; later ones on their Polish event.
    for (QWidget *w : QApplication::allWidgets())
        if (guarded(w))
            noWheelFocus(w);
}

bool TWheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if ((t == QEvent::Wheel || t == QEvent::Polish) && guarded(watched)) {
        auto *w = static_cast<QWidget *>(watched);
        if (t == QEvent::Polish) {
            noWheelFocus(w);
        } else if (!focused(w)) {
            event->ignore();   // passed on to the parent, which may scroll
            // Filtered, so the control itself never sees the unfocused wheel.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
