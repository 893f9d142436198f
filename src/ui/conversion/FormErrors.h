#pragma once
// The error log window: shows the log of the last run (the user may edit the text), clears it
// and saves it on request.
#include "core/conversion/ErrorLog.h"
#include "core/lang/AppStrings.h"

#include <QWidget>
#include <memory>

class QAction;
class QFileDialog;
class QPlainTextEdit;
class QPushButton;

class TFormErrors : public QWidget
{
    Q_OBJECT
public:
    TFormErrors(TErrorLog &log, QWidget *mainWindow);

    // The save dialog as actSaveLog shows it: in the program directory, proposing
    // "Tavrin_Errors.log", asking before it replaces a file.
    std::unique_ptr<QFileDialog> MakeSaveDialog();
    // Writes the box's lines to fileName; a failure is shown as an error. False on failure.
    bool SaveLogTo(const QString &fileName);
    // Scrolls the box to the reason of inputFile's failure (the last entry of that file; the
    // first entry when inputFile has none). False when the log has no entry.
    bool ShowReasonOf(const QString &inputFile);

private:
    void SetLang();
    void actClearLogExecute();
    void actSaveLogExecute();
    // Headings and caption already shown, in the language they were made in.
    void retranslateShown();

    TErrorLog &m_log;
    TAppStrings m_shownTexts;   // the language of what the box and the caption show

    // Found by tests by these object names.
    QPlainTextEdit *me;
    QPushButton *btnClearLog, *btnSaveLog, *btnClose;
    QAction *actClearLog, *actSaveLog, *actClose, *actEsc;
};
