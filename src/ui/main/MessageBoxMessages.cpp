#include "ui/main/MessageBoxMessages.h"

#include "core/app/AppText.h"

#include <QMessageBox>

void TMessageBoxMessages::warning(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(ProductName), text, QMessageBox::Ok, m_owner);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}
