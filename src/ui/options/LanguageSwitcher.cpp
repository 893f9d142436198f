#include "options/LanguageSwitcher.h"

#include "app/AppParams.h"
#include "cmdline/FormCmdLine.h"
#include "conversion/FormErrors.h"
#include "conversion/FormProgress.h"
#include "lang/AppStrings.h"
#include "lang/LanguageChoice.h"
#include "main/FormAbout.h"
#include "main/FormMain.h"
#include "options/FormOptions.h"
#include "windows/FileInfoForm.h"
#include "windows/ToolsInfoForm.h"

namespace {

template <typename Window>
void setLang(const TFormMain &main, TAuxWindow which)
{
    if (auto *w = qobject_cast<Window *>(main.AuxWindow(which)))
        w->SetLang();
}

} // namespace

void SetLangAllWindows(TFormMain &main)
{
    setLang<TFormOptions>(main, TAuxWindow::Options);
    main.SetLang();
    main.CalcFooter();
    setLang<TFormProgress>(main, TAuxWindow::Progress);
    setLang<TFormAbout>(main, TAuxWindow::About);
    setLang<TFormErrors>(main, TAuxWindow::Errors);
    setLang<TFormFileInfo>(main, TAuxWindow::FileInfo);
    setLang<TFormCmdLine>(main, TAuxWindow::CmdLine);
    setLang<TFormToolsInfo>(main, TAuxWindow::ToolsInfo);
}

bool SwitchLanguageTo(TFormMain &main, const QString &nativeName)
{
    const TLangIniList *list = LangIniList();
    if (!list || !SwitchLanguage(AppStrings(), AppParams, *list, nativeName))
        return false;
    SetLangAllWindows(main);
    return true;
}
