#include "ui/options/LanguageSwitcher.h"

#include "core/app/AppParams.h"
#include "ui/cmdline/FormCmdLine.h"
#include "ui/conversion/FormErrors.h"
#include "ui/conversion/FormProgress.h"
#include "core/lang/AppStrings.h"
#include "core/lang/LanguageChoice.h"
#include "ui/main/FormAbout.h"
#include "ui/main/FormMain.h"
#include "ui/options/FormOptions.h"
#include "ui/windows/FileInfoForm.h"
#include "ui/windows/ToolsInfoForm.h"

void SetLangAllWindows(TFormMain &main)
{
    main.Options()->SetLang();
    main.SetLang();
    main.CalcFooter();
    main.Progress()->SetLang();
    main.About()->SetLang();
    main.Errors()->SetLang();
    main.FileInfo()->SetLang();
    main.CmdLine()->SetLang();
    main.ToolsInfo()->SetLang();
}

bool SwitchLanguageTo(TFormMain &main, const QString &nativeName)
{
    const TLangIniList *list = LangIniList();
    if (!list || !SwitchLanguage(AppStrings(), AppParams, *list, nativeName))
        return false;
    SetLangAllWindows(main);
    return true;
}
