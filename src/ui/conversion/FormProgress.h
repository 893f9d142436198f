#pragma once
// The window that accompanies a conversion run: input and output file, a status line, the
// progress bar and the encoder's output. Every line of the run's encoder arrives at conev;
// the abort button and the close box hand the abort to the run.
#include "app/SettingsFile.h"
#include "conversion/ConversionRun.h"

#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TLevelProgressBar;

class TFormProgress : public QWidget
{
    Q_OBJECT
public:
    // mainWindow: the owner it is centred on; its caption is the application title.
    TFormProgress(TConversionRun &run, QWidget *mainWindow);

    // Reads the PROGRESS section of the settings file (when it exists) over the current state.
    void LoadSettings(const QString &iniName);
    // What the settings file keeps of this window.
    TProgressSettings Settings() const;
    void SetLang();

    // The line handler of the run's encoder (connected to TConversionRun::encoderLineRead).
    void conev(const QString &OutputLine);

    // The run's steps (see IConversionObserver).
    void RunStarting(bool audioOnly);
    void FileStarting(const QString &inputFile);
    void FileAnalysing(const QString &outputFile);
    void ShowResult(const QString &text, TStatusColor color, bool moveBarToEnd);
    void ShowOutput(const QStringList &lines);
    void RunFinished(bool normalEnd);

    void actAbortExecute();

    QLabel *lblEncoderOutput, *lblStatusDesc, *lblStatus, *lblInputFileDesc, *lblInputFile,
        *lblOutputFileDesc, *lblOutputFile, *lblProgress;
    QCheckBox *chHideEncoderOutput, *chCloseAfterConversion;
    QPlainTextEdit *me;
    TLevelProgressBar *pbFile;
    QPushButton *btnAbort;
    QAction *actAbort;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setStatusColor(TStatusColor color);
    void setAppTitle(const QString &title);

    TConversionRun &m_run;
    QWidget *m_mainWindow;
    bool m_placed = false;
};

// A Windows colour value (red in the lowest byte) as 0xRRGGBB.
quint32 ColorToRgb(quint32 windowsColor);
