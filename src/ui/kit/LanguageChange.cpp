/*
 * Announces a language change and lets widgets follow it. The announcement loads Qt's own
 * translations first, so Qt's texts are ready when the windows retranslate, then sends one
 * LanguageChange synchronously to the application and flushes the posted copies. Each follower is
 * an event filter owned by its widget that runs the widget's setLang on that event.
 */
#include "ui/kit/LanguageChange.h"

#include "core/app/AppParams.h"
#include "ui/kit/QtTranslations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

void AnnounceLanguageChange()
{
    // Qt's translations are installed before the event, so standard texts are already in the new
    // language when windows rebuild theirs.
    LoadQtTranslations(AppParams.LanguageIni);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    // The application posts the event on to the windows, one each however often it was sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

namespace {

class TLanguageFollower : public QObject
{
public:
    // Owned by the widget, so the callback lives exactly as long as the widget.
    TLanguageFollower(QWidget *widget, std::function<void()> setLang) : QObject(widget), m_setLang(std::move(setLang))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::LanguageChange)
            m_setLang();
        // Never consumes the event: the widget's own handling still runs after setLang.
        return false;
    }

private:
    std::function<void()> m_setLang;
};

}   // namespace

void FollowLanguage(QWidget *widget, std::function<void()> setLang)
{
    new TLanguageFollower(widget, std::move(setLang));
}
