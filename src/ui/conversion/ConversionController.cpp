#include "ui/conversion/ConversionController.h"

#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/app/UserMessages.h"
#include "ui/conversion/FormErrors.h"
#include "ui/conversion/FormProgress.h"
#include "core/conversion/RunTally.h"
#include "ui/encoder/EncoderPanel.h"
#include "core/encoder/ResolutionList.h"
#include "core/filelist/FileListModel.h"
#include "core/lang/AppStrings.h"
#include "ui/main/FormMain.h"
#include "core/platform/Platform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <utility>

TConversionController::TConversionController(TFormMain &main)
    : QObject(&main)
    , m_main(main)
    , m_run(&m_log)
{
    m_run.SetObserver(this);
    ErrorBox = [this](const QString &text) {
        QMessageBox::critical(&m_main, QStringLiteral("Tavrin"), text);
    };
    AskAbortToClose = [this] {
        return QMessageBox::question(&m_main, QStringLiteral("Tavrin"),
                                     AppStrings().Main.AbortRunToQuit)
            == QMessageBox::Yes;
    };
    connect(&m_run, &TConversionRun::finished, this, [this] {
        if (std::exchange(m_closeAfterRun, false))
            m_main.close();
    });
}

TConversionController::~TConversionController()
{
    m_run.SetObserver(nullptr);
}

TFormProgress *TConversionController::Progress()
{
    if (!m_progress) {
        m_progress = new TFormProgress(m_run, &m_main);
        connect(m_progress, &TFormProgress::showErrorsRequested, this, [this] {
            Errors()->show();
            Errors()->raise();
        });
    }
    return m_progress;
}

TFormErrors *TConversionController::Errors()
{
    if (!m_errors)
        m_errors = new TFormErrors(m_log, &m_main);
    return m_errors;
}

TConversionOptions TConversionController::options() const
{
    TConversionOptions o;
    if (auto *panel = qobject_cast<TEncoderPanel *>(m_main.EncoderPanel())) {
        o.Settings = panel->Settings();
        o.Environment = panel->BuildEnvironment();
    } else {
        o.Settings = DefaultEncoderSettings(vcXvid);
        o.Environment.Resolutions = ResolutionList(LoadResolutionEntries(AppParams.ResolutionTxt));
    }
    if (!m_main.rbOutDirIsInDir->isChecked())
        o.OutDir = m_main.edOutDir->text();
    o.OutputExists = m_main.cbOutputExists->currentIndex();
    o.AfterConversion = m_main.cbAfterConversion->currentIndex();
    o.Jobs = SimultaneousConversionsInUse();
    return o;
}

bool TConversionController::Convert(const QString &batFile)
{
    if (IsConverting())
        return false;
    const TConversionOptions o = options();
    // An empty chosen directory cannot be made; beside the inputs is not what was asked.
    if (!m_main.rbOutDirIsInDir->isChecked() && o.OutDir.trimmed().isEmpty()) {
        UserMessages().warning(FormatMessageText(AppStrings().Main.CantCreateDirectory, o.OutDir));
        return false;
    }
    QList<TRunItem> items;
    const TFileListModel &list = m_main.FileList();
    for (int row = 0; row < list.rowCount(); ++row) {
        if (!list.IsChecked(row))
            continue;
        const TFileRow &r = list.Row(row);
        TStatusColor color = TStatusColor::Normal;
        if (r.StatusColor == AppParams.ColorOK)
            color = TStatusColor::OK;
        else if (r.StatusColor == AppParams.ColorError)
            color = TStatusColor::Error;
        items << TRunItem{row, list.GetNgFullFileName(row), r.Text[colStatus], color, r.Analysis};
    }
    Progress();
    Errors();
    return m_run.Start(items, o, batFile);
}

bool TConversionController::CloseDuringRun()
{
    if (!IsConverting())
        return true;
    if (!m_closeAfterRun && AskAbortToClose && AskAbortToClose()) {
        m_closeAfterRun = true;
        m_run.RequestAbort();
    }
    return false;
}

void TConversionController::JobProgress(int slot, int fileNo, const QString &inputFile, qint32 percent)
{
    Progress()->JobProgress(slot, fileNo, inputFile, percent);
}

void TConversionController::BatchProgress(qint32 percent)
{
    Progress()->BatchProgress(percent);
}

void TConversionController::RunBegins(const TRunState &)
{
    m_main.DisableAll();
    Progress()->ClearRun();
    Errors()->setWindowTitle(AppStrings().Errors.Caption);
}

void TConversionController::ProgressStarts(const TRunState &s)
{
    Progress()->RunStarting(s.AudioOnlyOutput);
    Progress()->BatchStarting(s.BatMode ? 1 : SimultaneousConversionsInUse());
    if (!s.BatMode) {
        Progress()->show();
        Progress()->raise();
    }
}

void TConversionController::FileStarts(const TRunState &s, const QString &inputFile)
{
    Progress()->FileStarting(inputFile);
}

void TConversionController::RowStatus(int row, const QString &text, TStatusColor color)
{
    // The grid takes colours as they are kept in the parameters (red in the lowest byte).
    std::optional<quint32> tcolor;
    if (color == TStatusColor::OK)
        tcolor = AppParams.ColorOK;
    else if (color == TStatusColor::Error)
        tcolor = AppParams.ColorError;
    m_main.FileList().SetStatus(row, text, tcolor);
}

void TConversionController::FileAnalysing(const TRunState &, const QString &outputFile)
{
    Progress()->FileAnalysing(outputFile);
}

void TConversionController::FileEnds(const TRunState &, const TRowResult &r)
{
    Progress()->FileEnded(r);
}

void TConversionController::EncoderOutputShown(const QStringList &lines)
{
    Progress()->ShowOutput(lines);
}

void TConversionController::RunEnds(const TRunState &s, const TRunSummary &summary)
{
    m_main.EnableAll();
    Progress()->RunFinished(summary, s.BatMode);
    // Nobody watches the window: the desktop tells the end instead.
    if (!s.BatMode && summary.RunFileCount > 0 && (!m_main.isVisible() || m_main.isMinimized()))
        Platform().Notify(AppStrings().Progress.RunFinished, RunTallyText(TallyRun(summary)));
    if (summary.NormalEnd && summary.ErrorCount > 0) {
        if (!summary.ForceAbort) {
            Errors()->show();
            Errors()->raise();
        }
        Errors()->setWindowTitle(AppStrings().Main.Errors + QStringLiteral(" (%1)").arg(summary.ErrorCount));
    }
    if (!summary.RaisedError.isEmpty() && ErrorBox)
        ErrorBox(summary.RaisedError);
}

void TConversionController::CloseApplication()
{
    m_main.close();
}

void InstallConversion(TFormMainExtensions &ext)
{
    // One controller per main window, made when the main window creates the progress window.
    auto controller = std::make_shared<QPointer<TConversionController>>();
    auto get = [controller](TFormMain &main) {
        if (!*controller)
            *controller = new TConversionController(main);
        return controller->data();
    };
    ext.CreateWindow[size_t(TAuxWindow::Progress)] = [get](TFormMain &main) -> QWidget * {
        return get(main)->Progress();
    };
    ext.CreateWindow[size_t(TAuxWindow::Errors)] = [get](TFormMain &main) -> QWidget * {
        return get(main)->Errors();
    };
    ext.IsConverting = [controller] { return *controller && (*controller)->IsConverting(); };
    ext.CloseDuringRun = [controller] { return !*controller || (*controller)->CloseDuringRun(); };
    ext.Convert = [get](TFormMain &main) { get(main)->Convert(); };
    ext.SaveBat = [get](TFormMain &main, const QString &batFile) { get(main)->Convert(batFile); };
    ext.GetProgressSettings = [controller]() -> std::optional<TProgressSettings> {
        if (!*controller)
            return std::nullopt;
        return (*controller)->Progress()->Settings();
    };
}
