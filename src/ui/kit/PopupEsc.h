#pragma once
// Esc pressed while a drop-down list or a menu is open is the popup's, however the key reaches
// a window's shortcut: with or without a keyboard grab, before or after the popup closed. One
// rule whatever the settings hold: a popup's Esc never closes a window.
#include <QObject>

class TPopupEsc : public QObject
{
public:
    // Watches every key of the application while it lives.
    explicit TPopupEsc(QObject *parent);
    ~TPopupEsc() override;
    // True while the Esc being handled was pressed with a popup open.
    bool PopupsEsc() const { return m_popupsEsc; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_popupsEsc = false;
    quint64 m_pressedAt = 0;   // the key event's time stamp; 0 where events carry none
};
