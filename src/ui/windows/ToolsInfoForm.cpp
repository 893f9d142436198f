/*
 * Builds the tools window by hand: a read-only, unwrapped, fixed-width text box with both scroll
 * bars always on fills the window above a panel with a right-aligned Close button. Esc and the
 * button close the window, and Ctrl+A selects all. ShowToolsReport fills and shows the window and
 * asks FFmpeg for what is still unknown; the answers call refreshReport, which redoes the report
 * while the window is visible. changeEvent reruns SetLang on a language change, and showEvent
 * centres the window on the main window at its first show only.
 */
#include "ui/windows/ToolsInfoForm.h"

#include "core/app/UserMessages.h"
#include "ui/kit/AuxWindowLook.h"

#include "core/lang/AppStrings.h"
#include "core/app/AppParams.h"
#include "core/windows/ToolVersions.h"
#include "core/encoder/HardwareCheck.h"
#include "core/windows/ToolsInfo.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormToolsInfo::TFormToolsInfo(QWidget *mainWindow)
    : QWidget(mainWindow, AuxWindowFlags)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FormToolsInfo"));
    resize(705, 299);

    me = new QPlainTextEdit(this);
    me->setObjectName(QStringLiteral("me"));
    me->setReadOnly(true);
    me->setLineWrapMode(QPlainTextEdit::NoWrap);
    me->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    me->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every character gets the same width, so the columns of the plain-text report line up.
    me->setFont(MonospaceFont());

    actClose = new QAction(this);
    actEsc = new QAction(this);
    actEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    actSelectAll = new QAction(this);
    actSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // Both shortcuts fire only once their actions are added to this widget, and the window context
    // makes them work wherever focus is inside it.
    for (QAction *a : {actEsc, actSelectAll}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // actClose has no shortcut of its own; it is reached through the button.
    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actEsc, &QAction::triggered, this, &QWidget::close);
    connect(actSelectAll, &QAction::triggered, me, &QPlainTextEdit::selectAll);

    auto *pnBottom = new QWidget(this);
    btnClose = new QPushButton(pnBottom);
    // The button goes through actClose, so both it and Esc end in QWidget::close.
    connect(btnClose, &QPushButton::clicked, actClose, &QAction::trigger);
    auto *buttons = new QHBoxLayout(pnBottom);
    buttons->setContentsMargins(8, 6, 8, 8);
    // The stretch before the button pushes Close to the right edge.
    buttons->addStretch();
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(me, 1);
    layout->addWidget(pnBottom);

    SetLang();
}

void TFormToolsInfo::SetLang()
{
    const TToolsInfoModuleStrings &t = AppStrings().ToolsInfo;
    setWindowTitle(t.Caption);
    actClose->setText(t.actClose);
    actClose->setToolTip(t.actClose);
    btnClose->setText(t.actClose);
}

void TFormToolsInfo::changeEvent(QEvent *event)
{
    // The texts are redone on each language change, and the base handler still runs for every
    // event.
    if (event->type() == QEvent::LanguageChange)
        SetLang();
    QWidget::changeEvent(event);
}

bool TFormToolsInfo::ShowToolsReport()
{
    QString error;
    const QString report = GetToolsInfoStr(ToolsInfoLabelWidth, &error);
    if (!error.isEmpty()) {
        ShowError(error);
        return false;
    }
    SetReport(report);
    // The window is shown before FFmpeg is asked, so the answers find it visible.
    show();
    // FFmpeg names its version, and the hardware check answers, later when not asked before;
    // the report then comes again.
    if (KnownFFmpegVersion(AppParams.ffmpeg).isEmpty()) {
        AskFFmpegVersion(AppParams.ffmpeg, this, [this](const QString &version) {
            // An empty version adds nothing to the report, so no refresh is made.
            if (!version.isEmpty())
                refreshReport();
        });
    }
    // The hardware answer refreshes whatever its states, because refreshReport reads them back
    // itself through KnownHardwareEncoders.
    if (!KnownHardwareEncoders(AppParams.ffmpeg))
        AskHardwareEncoders(AppParams.ffmpeg, this, [this](const THardwareStates &) { refreshReport(); });
    return true;
}

void TFormToolsInfo::refreshReport()
{
    // Answers that come after the window was closed change nothing.
    if (!isVisible())
        return;
    const QString again = GetToolsInfoStr(ToolsInfoLabelWidth, AppParams.ffmpeg, AppParams.MediaInfoDll, nullptr,
                                          ToolVersionsKnown(AppParams.ffmpeg, AppParams.MediaInfoDll),
                                          KnownHardwareEncoders(AppParams.ffmpeg));
    if (!again.isEmpty())
        SetReport(again);
}

void TFormToolsInfo::SetReport(const QString &report)
{
    me->clear();
    me->setPlainText(report);
}

QString TFormToolsInfo::Text() const
{
    return me->toPlainText();
}

void TFormToolsInfo::showEvent(QShowEvent *event)
{
    // m_placed limits centring to the first show, so later shows keep the place the user moved the
    // window to. With the main window's centre at (800,450), a 705x299 window has rect().center()
    // (352,149) and goes to (448,301).
    if (!m_placed && m_mainWindow) {
        m_placed = true;
        move(m_mainWindow->geometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}
