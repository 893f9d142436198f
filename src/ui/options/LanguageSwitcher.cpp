/*
 * Switches the language through the list of language files. Only when that succeeds does it tell
 * every window to follow; it returns false when there is no list.
 */
#include "ui/options/LanguageSwitcher.h"

#include "core/app/AppParams.h"
#include "core/lang/AppStrings.h"
#include "core/lang/LanguageChoice.h"
#include "ui/kit/LanguageChange.h"

bool SwitchLanguageTo(const QString &nativeName)
{
    const TLangIniList *list = LangIniList();
    if (!list || !SwitchLanguage(AppStrings(), AppParams, *list, nativeName))
        return false;
    AnnounceLanguageChange();
    return true;
}
