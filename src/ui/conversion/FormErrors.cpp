/*
 * Shows the error log in an editable box. The box is filled from a TErrorLog when the window is
 * built and kept in step through the log's cleared and entryAdded signals. User edits stay in the
 * box only: saving writes the box's text, and clearing empties just the box. ShowReasonOf uses
 * line numbers from the log to move the box to one entry. On a language change, retranslateShown
 * rewrites the headings and the counted caption from the last shown language into the current one,
 * then remembers the current one.
 */
#include "ui/conversion/FormErrors.h"

#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/app/UserMessages.h"
#include "core/app/WriteFailure.h"
#include "core/lang/AppStrings.h"
#include "core/lang/Retranslation.h"
#include "ui/kit/AuxWindowLook.h"
#include "ui/kit/LanguageChange.h"
#include "ui/kit/NameFilter.h"
#include "ui/kit/PartNames.h"
#include "ui/kit/ReportWindow.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

TFormErrors::TFormErrors(TErrorLog &log, QWidget *mainWindow)
    : QWidget(mainWindow, AuxWindowFlags), m_log(log), m_shownTexts(AppStrings())
{
    setObjectName(QStringLiteral("FormErrors"));
    setMinimumSize(400, 200);
    resize(646, 349);

    me = MakeReportBox(this, TReportBoxKind::Editable);
    // The selection stays visible when the box loses focus.
    QPalette pal = me->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    me->setPalette(pal);

    actClearLog = new QAction(this);
    actSaveLog = new QAction(this);
    actClose = new QAction(this);
    actEsc = AddCloseOnEsc(this);
    connect(actClearLog, &QAction::triggered, this, &TFormErrors::actClearLogExecute);
    connect(actSaveLog, &QAction::triggered, this, &TFormErrors::actSaveLogExecute);
    connect(actClose, &QAction::triggered, this, &QWidget::close);

    btnClearLog = ButtonFor(actClearLog, this);
    btnSaveLog = ButtonFor(actSaveLog, this);
    btnClose = ButtonFor(actClose, this);
    NameParts({{actClearLog, "actClearLog"},
               {actSaveLog, "actSaveLog"},
               {actClose, "actClose"},
               {actEsc, "actEsc"},
               {btnClearLog, "btnClearLog"},
               {btnSaveLog, "btnSaveLog"},
               {btnClose, "btnClose"}});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(me, 1);
    layout->addWidget(MakeButtonRow(this, {btnClearLog, btnSaveLog, btnClose}));

    // Entries logged before the window existed are copied in first; the connections below then
    // bring in later ones.
    for (const QString &line : m_log.Lines())
        me->appendPlainText(line);
    connect(&m_log, &TErrorLog::cleared, me, &QPlainTextEdit::clear);
    connect(&m_log, &TErrorLog::entryAdded, this, [this](const QStringList &lines) {
        for (const QString &line : lines)
            me->appendPlainText(line);
    });

    SetLang();
    FollowLanguage(this, [this] { retranslateShown(); });
    CentreOnFirstShow(this, mainWindow);
}

void TFormErrors::SetLang()
{
    const TErrorsModuleStrings &t = AppStrings().Errors;
    setWindowTitle(t.Caption);
    SetActionText(actClose, btnClose, t.actClose);
    SetActionText(actSaveLog, btnSaveLog, t.actSaveLog);
    SetActionText(actClearLog, btnClearLog, t.actClearLog);
}

void TFormErrors::retranslateShown()
{
    // Read before SetLang resets the caption, which may still carry the error count.
    const QString title = windowTitle();
    const TRetranslation headings(QLatin1String("Errors"), m_shownTexts, AppStrings(),
                                  {QStringLiteral("EntryNumber"), QStringLiteral("EntryDateTime"),
                                   QStringLiteral("EntryInputFile"), QStringLiteral("EntryOutputFile")});
    // A line changes only where it holds one of these four entry headings in the last shown
    // language.
    QStringList lines = me->toPlainText().split(QLatin1Char('\n'));
    bool changed = false;
    for (QString &line : lines) {
        const QString now = headings.Apply(line);
        changed = changed || now != line;
        line = now;
    }
    // Set only when a heading changed, since setPlainText resets the box's cursor and undo
    // history.
    if (changed)
        me->setPlainText(lines.join(QLatin1Char('\n')));
    SetLang();
    // After a run with errors the caption carries their number.
    if (title != m_shownTexts.Errors.Caption)
        setWindowTitle(
            TRetranslation(QLatin1String("Main"), m_shownTexts, AppStrings(), {QStringLiteral("Errors")}).Apply(title));
    // Updated last, so the next change translates from this language, not the one before it.
    m_shownTexts = AppStrings();
}

void TFormErrors::actClearLogExecute()
{
    // Only the box is emptied. The entries in m_log stay, and ShowReasonOf still counts lines by
    // them.
    me->clear();
}

std::unique_ptr<QFileDialog> TFormErrors::MakeSaveDialog()
{
    // The default name's folder is created first, so the dialog can open inside it.
    const QString folder = QFileInfo(DefaultErrorLogFileName()).absolutePath();
    QDir().mkpath(folder);
    return ::MakeSaveDialog(this, DefaultErrorLogFileName(), QStringLiteral("log"),
                            DialogNameFilter(AppStrings().Errors.dlgSaveLogFilter, QStringLiteral("*.log")));
}

void TFormErrors::actSaveLogExecute()
{
    std::unique_ptr<QFileDialog> dlg = MakeSaveDialog();
    // Nothing is saved when the dialog is cancelled or returns no file.
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty())
        return;
    SaveLogTo(dlg->selectedFiles().first());
}

bool TFormErrors::SaveLogTo(const QString &fileName)
{
    const QString text = me->toPlainText();
    // An empty box gives an empty list; splitting an empty string would give one empty line
    // instead.
    if (SaveErrorLogText(fileName, text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'))))
        return true;
    QString message = FormatMessageText(AppStrings().Main.CantCreateFile, fileName);
    // The reason is added only when one is found, giving "<message>: <reason>." rather than
    // "<message>.".
    if (const QString why = WriteFailureReason(fileName); !why.isEmpty())
        message += QStringLiteral(": ") + why;
    ShowError(message + u'.');
    return false;
}

bool TFormErrors::ShowReasonOf(const QString &inputFile)
{
    // A negative number means the log has no entry to show.
    const int target = m_log.TextLineOf(inputFile);
    if (target < 0)
        return false;
    const QTextBlock block = me->document()->findBlockByNumber(target);
    // The box may have been edited or cleared since, so the log's line number can lie past its
    // end.
    if (!block.isValid())
        return false;
    me->setTextCursor(QTextCursor(block));
    // QPlainTextEdit scrolls by lines rather than pixels, so setting the same number brings the
    // entry toward the top, not just into view.
    me->verticalScrollBar()->setValue(target);
    return true;
}
