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
