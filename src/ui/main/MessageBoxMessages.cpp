#include "ui/main/MessageBoxMessages.h"

#include <QApplication>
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
    QWidget *parent = QApplication::activeWindow();
    QMessageBox box(icon, message.Caption, message.Text, buttons, parent ? parent : m_owner.data());
    box.setWindowFlag(Qt::WindowStaysOnTopHint, message.Kind == TMessageKind::Warning);
    const int answer = box.exec();
    return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
}
