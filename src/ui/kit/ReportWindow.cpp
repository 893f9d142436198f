#include "ui/kit/ReportWindow.h"

#include "ui/kit/AuxWindowLook.h"
#include "ui/kit/FrontWindow.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

// Small factories that give the report windows one look: a frameless monospace text box, buttons
// wired to actions, a right-aligned button row, an Esc action that closes the window, and a save
// dialog. Callers create the actions, put buttons in a row, and set the texts of each action and
// its button together with SetActionText.
QPlainTextEdit *MakeReportBox(QWidget *parent, TReportBoxKind kind)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("me"));
    box->setFrameShape(QFrame::NoFrame);
    // Always shown, so the text width does not jump as lines are added.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only Editable boxes accept typing; both read-only kinds are fixed, and only NoWrap also
    // turns wrapping off.
    box->setReadOnly(kind != TReportBoxKind::Editable);
    if (kind == TReportBoxKind::ReadOnlyNoWrap)
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(MonospaceFont());
    return box;
}

QPushButton *ButtonFor(QAction *action, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    // Button and action share one handler: the click just triggers the action.
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

QWidget *MakeButtonRow(QWidget *parent, std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 6, 8, 8);
    // The stretch comes first, so the buttons sit at the right end.
    layout->addStretch();
    for (QPushButton *b : buttons)
        layout->addWidget(b);
    return row;
}

QAction *AddCloseOnEsc(QWidget *window)
{
    auto *esc = new QAction(window);
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    // Esc works from any widget in the window, not only the focused one.
    esc->setShortcutContext(Qt::WindowShortcut);
    window->addAction(esc);
    QObject::connect(esc, &QAction::triggered, window, &QWidget::close);
    return esc;
}

void SetActionText(QAction *action, QPushButton *button, const QString &text, const QString &hint)
{
    // An empty hint makes the text its own tooltip.
    const QString tip = hint.isEmpty() ? text : hint;
    action->setText(text);
    action->setToolTip(tip);
    button->setText(text);
    button->setToolTip(tip);
}

std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget *parent, const QString &proposedFile, const QString &suffix,
                                            const QString &nameFilter)
{
    auto dlg = std::make_unique<QFileDialog>(parent);
    dlg->setAcceptMode(QFileDialog::AcceptSave);
    dlg->setFileMode(QFileDialog::AnyFile);
    // The suffix is added when the user types a name without one.
    dlg->setDefaultSuffix(suffix);
    dlg->setNameFilter(nameFilter);
    // Explicitly asks before overwriting an existing file.
    dlg->setOption(QFileDialog::DontConfirmOverwrite, false);
    // Set before the dialog is shown, while its flags can still change.
    KeepInFront(dlg.get());
    // The folder comes from the proposed file, which is then preselected.
    dlg->setDirectory(QFileInfo(proposedFile).absolutePath());
    dlg->selectFile(proposedFile);
    return dlg;
}
