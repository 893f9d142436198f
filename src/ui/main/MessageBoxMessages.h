#pragma once
// The desktop program's messages: modal message boxes over the window the user works in (the
// main window when none is active). Warnings stay on top of every window.
#include "core/app/UserMessages.h"

#include <QPointer>
#include <QWidget>

class TMessageBoxMessages : public IUserMessages
{
public:
    explicit TMessageBoxMessages(QWidget *owner) : m_owner(owner) {}
    bool Show(const TUserMessage &message) override;

private:
    QPointer<QWidget> m_owner;
};
