#include "ui/kit/QtTranslations.h"

#include "core/lang/LanguageChoice.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Keeps at most one Qt translator installed, held in a function-static pointer and replaced on
// each call. The previous one is removed first, so a switch to English or a failed load leaves
// Qt's texts untranslated rather than in the old language.
bool LoadQtTranslations(const QString &languageIni)
{
    static QTranslator *translator = nullptr;
    // Without an application nothing can be installed and the previous translator stays.
    if (!QCoreApplication::instance())
        return false;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    const QLocale locale = LanguageFileLocale(languageIni);
    // English is Qt's built-in language: no file is loaded.
    if (locale.language() == QLocale::English)
        return false;
    auto *t = new QTranslator(QCoreApplication::instance());
    // Loads "qtbase_<locale>" from Qt's translations folder, e.g. qtbase_de.qm for German.
    if (!t->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    // Remembered so the next call can remove it.
    translator = t;
    return true;
}
