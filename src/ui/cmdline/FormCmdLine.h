#pragma once
// The FFmpeg command-line preview (F2): a small tool window on top of the others showing the
// command the conversion would run for the selected file.
#include "core/encoder/CommandBuilder.h"

#include <QWidget>

class QPlainTextEdit;

class TFormCmdLine : public QWidget
{
    Q_OBJECT
public:
    // mainWindow: the window it is centred on when first shown.
    explicit TFormCmdLine(QWidget *mainWindow);

    // The command (actShowCmdLine): hides the window when it is visible, else shows the
    // preview for fileName (empty: no row selected).
    void ToggleCommandLine(const TEncoderSettings &settings, const TBuildEnvironment &env,
                           const QString &fileName);
    // Another row was selected: while the window is visible the preview follows it.
    void FileSelected(const TEncoderSettings &settings, const TBuildEnvironment &env,
                      const QString &fileName);
    // Builds the preview for fileName and shows the window.
    void ShowCommandLine(const TEncoderSettings &settings, const TBuildEnvironment &env,
                         const QString &fileName);

    // The text shown.
    QString Text() const;
    void SetLang();

private:
    QWidget *m_mainWindow;
    QPlainTextEdit *me;
    bool m_placed = false;
};
