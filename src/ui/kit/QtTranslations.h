#pragma once
// Qt's own texts (standard buttons, file dialogs, context menus) in the program's language.
#include <QString>

// Installs Qt's translations for the language of languageIni (a file name of the lang
// folder) in place of the previous ones; English needs none. Qt's files come from its
// translations folder (Debian: qt6-translations-l10n). Returns whether a file was loaded.
bool LoadQtTranslations(const QString &languageIni);
