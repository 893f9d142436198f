/*
 * An application-wide key filter that marks an Esc as a popup's. A press or shortcut override seen
 * with a popup open sets the flag and remembers its time stamp; the Esc's release clears it, and
 * so does a later Esc with another time stamp. Events are only observed, never consumed.
 */
#include "ui/kit/PopupEsc.h"

#include <QApplication>
#include <QKeyEvent>

TPopupEsc::TPopupEsc(QObject *parent) : QObject(parent)
{
    // The application filter sees each key before any widget or shortcut does.
    qApp->installEventFilter(this);
}

TPopupEsc::~TPopupEsc()
{
    qApp->removeEventFilter(this);
}

bool TPopupEsc::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Auto-repeated Esc presses do not change the state.
    if (key->key() != Qt::Key_Escape || key->isAutoRepeat())
        return QObject::eventFilter(watched, event);
    if (type == QEvent::KeyRelease) {
        m_popupsEsc = false;
    } else if (QApplication::activePopupWidget()) {
        // Seen before the popup closes: the same press may still reach a window afterwards.
        m_popupsEsc = true;
        // The override and the press of one keystroke share this time stamp, so both count as the
        // popup's.
        m_pressedAt = key->timestamp();
    } else if (m_popupsEsc && key->timestamp() != m_pressedAt) {
        m_popupsEsc = false;   // another press, its release lost
    }
    // Always passes the event on: this only records, the windows decide.
    return QObject::eventFilter(watched, event);
}
