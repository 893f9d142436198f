/*
 * Fills the main window's extension hooks with lambdas that create and reach the encoder panel and
 * the command-line window. Hooks that are given the main window look up the panel through panelOf
 * on each call. The settings-file hooks get no window, so they share a QPointer that
 * PrepareEncoderControls fills; the QPointer turns null if the panel is destroyed. The panel hooks
 * do nothing, or return a fixed default, while no panel exists.
 */
#include "EncoderInstall.h"

#include "EncoderPanel.h"
#include "ProfileBar.h"
#include "ui/cmdline/FormCmdLine.h"
#include "core/filelist/FileListModel.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FormMain.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace {

TEncoderPanel *panelOf(TFormMain &main)
{
    return qobject_cast<TEncoderPanel *>(main.EncoderPanel());
}

TFormCmdLine *cmdLineOf(TFormMain &main)
{
    return qobject_cast<TFormCmdLine *>(main.AuxWindow(TAuxWindow::CmdLine));
}

// A hook that runs one of the panel's commands (nothing while there is no panel).
template <typename Command> std::function<void(TFormMain &)> onPanel(Command command)
{
    // std::invoke with a member-function pointer calls command on p, so one template serves every
    // argument-free panel command.
    return [command](TFormMain &main) {
        if (TEncoderPanel *p = panelOf(main))
            std::invoke(command, p);
    };
}

QString selectedFile(TFormMain &main)
{
    const int row = main.Grid()->SelectedRow();
    // An invalid or absent selection gives an empty file name.
    return main.FileList().IsValidRowIndex(row) ? main.FileList().GetNgFullFileName(row) : QString();
}

} // namespace

void InstallEncoderPanel(TFormMainExtensions &ext)
{
    // The settings-file hooks have no window argument: they reach the panel through this.
    auto panel = std::make_shared<QPointer<TEncoderPanel>>();

    ext.PrepareEncoderControls = [panel](TFormMain &main) {
        auto *p = new TEncoderPanel(&main);
        p->SetLinkActions(main.actGoToHomePage, main.actGoToFacebook);
        // Every settings change in the panel makes the main window re-run InitControls.
        QObject::connect(p, &TEncoderPanel::settingsChanged, &main, &TFormMain::InitControls);
        main.SetEncoderPanel(p);
        *panel = p;
    };
    ext.LoadLastProfile = onPanel(&TEncoderPanel::LoadLastSessionProfile);
    ext.FillProfileList = onPanel(&TEncoderPanel::GetProfiles);
    // With no panel there is nothing to save, so the hook reports success.
    ext.SaveLastProfile = [panel](TFormMain &) { return !*panel || (*panel)->SaveLastSessionProfile(); };

    ext.GetDefaultVideoCodecIndex = [panel] { return *panel ? (*panel)->DefaultVideoCodec() : int(vcXvid); };
    ext.SetDefaultVideoCodecIndex = [panel](int codec) {
        if (*panel)
            (*panel)->SetDefaultVideoCodec(codec);
    };
    ext.GetOutputFormat = [panel] { return *panel ? (*panel)->Settings().OutputFormat : ofAVI; };
    ext.SetOutputFormat = [panel](TOutputFormat format) {
        if (*panel)
            (*panel)->SetOutputFormat(format);
    };

    ext.InitEncoderControls = onPanel(&TEncoderPanel::ApplyApplicability);
    ext.SetLangEncoder = [](TFormMain &main) {
        if (TEncoderPanel *p = panelOf(main))
            p->SetLang();
        if (TFormCmdLine *c = cmdLineOf(main))
            c->SetLang();
    };

    ext.LoadProfile = onPanel(&TEncoderPanel::actLoadProfileExecute);
    ext.SaveProfile = onPanel(&TEncoderPanel::actSaveProfileExecute);
    ext.SetDefaultEncoderSettings = onPanel(&TEncoderPanel::actSetDefaultEncoderSettingsExecute);
    // The entry currently selected in the profile bar is loaded, as when it is chosen there.
    ext.LoadSelectedProfile = [](TFormMain &main) {
        if (TEncoderPanel *p = panelOf(main))
            p->actLoadSelectedProfileExecute(p->ProfileBar()->SelectedEntry());
    };

    ext.CreateWindow[size_t(TAuxWindow::CmdLine)] = [](TFormMain &main) -> QWidget * {
        return new TFormCmdLine(&main);
    };
    ext.ShowHideCmdLine = [](TFormMain &main) {
        TEncoderPanel *p = panelOf(main);
        TFormCmdLine *c = cmdLineOf(main);
        // The command line needs both the panel's settings and the open window; if either is
        // missing, nothing happens.
        if (p && c)
            c->ToggleCommandLine(p->Settings(), p->BuildEnvironment(), selectedFile(main));
    };
    ext.RowSelected = [](TFormMain &main, int row) {
        // The file name is read from the row before the panel check, and the command-line window
        // is told only after the panel has taken the new file.
        const QString file = main.FileList().GetNgFullFileName(row);
        TEncoderPanel *p = panelOf(main);
        if (!p)
            return;
        p->FileSelected(file);
        if (TFormCmdLine *c = cmdLineOf(main))
            c->FileSelected(p->Settings(), p->BuildEnvironment(), file);
    };
}
