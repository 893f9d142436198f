#pragma once
// Warnings of the core shown as message boxes owned by the main window: caption "Tavrin",
// warning icon, always on top, one OK button.
#include "core/app/UserMessages.h"

#include <QPointer>
#include <QWidget>

class TMessageBoxMessages : public IUserMessages
{
public:
    explicit TMessageBoxMessages(QWidget *owner) : m_owner(owner) {}
    void warning(const QString &text) override;

private:
    QPointer<QWidget> m_owner;
};
