/*
 * Shows one user message as a modal box and returns the answer. Errors get the critical icon,
 * questions get Yes and No, and any other kind gets the warning icon with OK. The result is true
 * only when OK or Yes ends the box.
 */
#include "ui/main/MessageBoxMessages.h"

#include "ui/kit/FrontWindow.h"

#include <QMessageBox>

bool TMessageBoxMessages::Show(const TUserMessage &message)
{
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (message.Kind == TMessageKind::Error)
        icon = QMessageBox::Critical;
    else if (message.Kind == TMessageKind::Question) {
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
    }
    QMessageBox box(icon, message.Caption, message.Text, buttons, FrontWindow(m_owner.data()));
    box.setWindowFlag(Qt::WindowStaysOnTopHint, message.Kind == TMessageKind::Warning);
    KeepInFront(&box);
    const int answer = box.exec();
    return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
}
