#pragma once
// Drop-down lists and number fields change with the mouse wheel only when they have the
// focus: a wheel turned to scroll a panel must not change the controls it passes over. The
// wheel then goes on to the panel under them, and a click gives the control the focus.
#include <QObject>

class TWheelGuard : public QObject
{
    Q_OBJECT
public:
    // Guards every combo box and spin box of the application, existing and future; once.
    static void Install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
