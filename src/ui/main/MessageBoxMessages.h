#pragma once
// The desktop program's messages: modal message boxes over the window in front (the progress
// window during a run, the main window when none is active). Warnings stay on top of every
// window, the others while an always-on-top window of ours is shown.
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
