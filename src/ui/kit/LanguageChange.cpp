#include "ui/kit/LanguageChange.h"

#include "core/app/AppParams.h"
#include "ui/kit/QtTranslations.h"

#include <QCoreApplication>
#include <QEvent>

void AnnounceLanguageChange()
{
    LoadQtTranslations(AppParams.LanguageIni);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    // The application posts the event on to the windows, one each however often it was sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}
