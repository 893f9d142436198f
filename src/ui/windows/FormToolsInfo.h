#pragma once
// The tools window: shows the tools report in a read-only box the user can select and copy.
#include <QWidget>

class QAction;
class QPlainTextEdit;
class QPushButton;

class TFormToolsInfo : public QWidget
{
    Q_OBJECT
public:
    // mainWindow: the window it is centred on when first shown.
    explicit TFormToolsInfo(QWidget *mainWindow);

    // The Tools info command: builds the report for the tools located afresh, replaces the
    // text and shows the window. A tool that cannot be read ends the command with the
    // system's message shown as an error; the window is then not shown. FFmpeg's version comes
    // into the report once FFmpeg has answered.
    bool ShowToolsReport();
    // Replaces the text with a report.
    void SetReport(const QString &report);
    QString Text() const;

private:
    void SetLang();
    void refreshReport();   // again with what has been learnt since, while shown

    // Found by tests by these object names.
    QPlainTextEdit *me;
    QPushButton *btnClose;
    QAction *actClose, *actEsc, *actSelectAll;
};
