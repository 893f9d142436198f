#pragma once
// The Options window's language choice.
#include <QString>

// The listed language whose native name is nativeName becomes the language and every window
// follows (AnnounceLanguageChange). False, changing nothing, when no listed language has that
// name.
bool SwitchLanguageTo(const QString &nativeName);
