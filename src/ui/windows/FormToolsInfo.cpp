/*
 * Shows the tools report in a read-only, unwrapped box that fills the window above a row holding
 * one Close button. Esc and the button close the window, and Ctrl+A selects the whole text.
 * ShowToolsReport builds the report, shows the window and asks FFmpeg for its version or hardware
 * encoders when these are not yet known. Each answer calls refreshReport, which rebuilds the
 * report from what is now known, but only while the window is visible. SetLang sets the texts at
 * start and again on every language change.
 */
#include "ui/windows/FormToolsInfo.h"

#include "core/app/AppParams.h"
#include "core/app/UserMessages.h"
#include "core/encoder/HardwareCheck.h"
#include "core/lang/AppStrings.h"
#include "core/reports/ToolVersions.h"
#include "core/reports/ToolsInfo.h"
#include "ui/kit/AuxWindowLook.h"
#include "ui/kit/LanguageChange.h"
#include "ui/kit/PartNames.h"
#include "ui/kit/ReportWindow.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormToolsInfo::TFormToolsInfo(QWidget *mainWindow) : QWidget(mainWindow, AuxWindowFlags)
{
    setObjectName(QStringLiteral("FormToolsInfo"));
    resize(705, 299);

    me = MakeReportBox(this, TReportBoxKind::ReadOnlyNoWrap);
    // Lines are not wrapped, so long report lines are reached with the horizontal bar, which stays
    // on even when nothing overflows.
    me->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    actClose = new QAction(this);
    actEsc = AddCloseOnEsc(this);
    actSelectAll = new QAction(this);
    actSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // With the window context, Ctrl+A selects the report from anywhere in this window, not only
    // when the box has focus.
    actSelectAll->setShortcutContext(Qt::WindowShortcut);
    addAction(actSelectAll);
    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actSelectAll, &QAction::triggered, me, &QPlainTextEdit::selectAll);
    btnClose = ButtonFor(actClose, this);
    NameParts({{actClose, "actClose"}, {actEsc, "actEsc"}, {actSelectAll, "actSelectAll"}, {btnClose, "btnClose"}});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1: the box takes all spare height, and the button row takes only what it needs.
    layout->addWidget(me, 1);
    layout->addWidget(MakeButtonRow(this, {btnClose}));

    SetLang();
    FollowLanguage(this, [this] { SetLang(); });
    CentreOnFirstShow(this, mainWindow);
}

void TFormToolsInfo::SetLang()
{
    const TToolsInfoModuleStrings &t = AppStrings().ToolsInfo;
    setWindowTitle(t.Caption);
    SetActionText(actClose, btnClose, t.actClose);
}

bool TFormToolsInfo::ShowToolsReport()
{
    QString error;
    const QString report = GetToolsInfoStr(ToolsInfoLabelWidth, &error);
    // A non-empty error means a tool could not be read: the message is shown, the window stays
    // hidden and the caller gets false.
    if (!error.isEmpty()) {
        ShowError(error);
        return false;
    }
    SetReport(report);
    // The window is shown before FFmpeg is asked, so that refreshReport finds it visible when the
    // answers come.
    show();
    // FFmpeg names its version, and the hardware check answers, later when not asked before;
    // the report then comes again.
    if (KnownFFmpegVersion(AppParams.ffmpeg).isEmpty()) {
        AskFFmpegVersion(AppParams.ffmpeg, this, [this](const QString &version) {
            if (!version.isEmpty())
                refreshReport();
        });
    }
    if (!KnownHardwareEncoders(AppParams.ffmpeg))
        AskHardwareEncoders(AppParams.ffmpeg, this, [this](const THardwareStates &) { refreshReport(); });
    return true;
}

void TFormToolsInfo::refreshReport()
{
    // Answers that arrive after the window was closed are dropped; the next ShowToolsReport builds
    // the report afresh anyway.
    if (!isVisible())
        return;
    // No error pointer is passed, so a failed rebuild is silent, and an empty result keeps the
    // text already shown.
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
