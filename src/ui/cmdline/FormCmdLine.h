#pragma once
// The FFmpeg command-line preview (F2): a small tool window on top of the others showing the
// command the conversion would run for the selected file.
#include "core/encoder/CommandBuilder.h"
#include "core/encoder/RowSettings.h"
#include "core/media/VideoFileInfo.h"

#include <QWidget>
#include <memory>
#include <optional>

class QPlainTextEdit;
class TConversionSettings;
class TProgramOptions;

class TFormCmdLine : public QWidget
{
    Q_OBJECT
public:
    // mainWindow: the window it is centred on when first shown.
    explicit TFormCmdLine(QWidget *mainWindow);

    // The command (actShowCmdLine): hides the window when it is visible, else shows it with the
    // preview for info (a cleared record: no row selected; nullptr: the analysis is still being
    // made, and the preview follows with it through FileSelected). settings: the batch's; own:
    // the row's own settings over them (null: none).
    using TOwn = std::shared_ptr<const TRowSettings>;
    void ToggleCommandLine(const TEncoderSettings &settings, const TBuildEnvironment &env, const TVideoFileInfo *info,
                           TOwn own = {});
    // The selected row's analysis arrived: while the window is visible the preview follows it.
    void FileSelected(const TEncoderSettings &settings, const TBuildEnvironment &env, const TVideoFileInfo &info,
                      TOwn own = {});
    // Builds the preview for info and shows the window.
    void ShowCommandLine(const TEncoderSettings &settings, const TBuildEnvironment &env, const TVideoFileInfo &info,
                         TOwn own = {});
    // While the window is visible, every change of settings rebuilds the preview for the file
    // shown. Invalid values show as empty pieces there: the message comes with F2 or Convert.
    void FollowSettings(const TConversionSettings &settings, const TProgramOptions &options);

    // The text shown.
    QString Text() const;
    void SetLang();

private:
    QPlainTextEdit *me;
    // The analysis the text was built for; none while the selected file is being analysed.
    std::optional<TVideoFileInfo> m_info;
    TOwn m_own;   // the shown row's own settings
};
