#include "ui/conversion/ConversionController.h"

#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/app/ProgramOptions.h"
#include "core/app/UserMessages.h"
#include "core/conversion/ConversionSettings.h"
#include "core/conversion/RunTally.h"
#include "core/filelist/FileListModel.h"
#include "core/lang/AppStrings.h"
#include "core/media/SelectedFileAnalysis.h"
#include "core/platform/Platform.h"
#include "ui/conversion/FormErrors.h"
#include "ui/conversion/FormProgress.h"
#include "ui/kit/FrontWindow.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>
#include <utility>

TConversionController::TConversionController(TConversionSettings &settings, const TProgramOptions &options,
                                             TFileListModel &files, TSelectedFileAnalysis &analyses, QWidget &window)
    : QObject(&window), m_settings(settings), m_options(options), m_files(files), m_analyses(analyses),
      m_window(window), m_run(&m_log), m_script(&m_log)
{
    m_run.SetObserver(this);
    m_script.SetObserver(this);
    connect(&m_run, &TConversionRun::finished, this, &TConversionController::ended);
    connect(&m_script, &TScriptWriter::finished, this, &TConversionController::ended);
}

TConversionController::~TConversionController()
{
    m_run.SetObserver(nullptr);
    m_script.SetObserver(nullptr);
}

void TConversionController::ended(const TRunSummary &summary)
{
    if (std::exchange(m_closeAfterRun, false)) {
        m_window.close();
        return;
    }
    if (!RunEndedClean(summary) || m_afterRun == acDoNothing)
        return;
    if (m_afterRun == acCloseWindows && !Platform().PowerOff())
        ShowWarning(AppStrings().Main.PowerOffRefused);   // the program still closes, but not in silence
    m_window.close();
}

void TConversionController::SetWindows(TFormProgress &progress, TFormErrors &errors)
{
    m_progress = &progress;
    m_errors = &errors;
    connect(m_progress, &TFormProgress::showErrorsRequested, this, &TConversionController::showErrors);
}

void TConversionController::showErrors()
{
    // The first failure's reason, beside the run's summary rather than over it.
    m_errors->ShowReasonOf(QString());
    m_errors->show();
    MoveClearOf(m_errors, m_progress);
    m_errors->raise();
}

bool TConversionController::Convert(const QString &batFile)
{
    if (IsConverting())
        return false;
    const TConversionOptions o = m_settings.RunOptions(m_options.Values());
    // An empty chosen directory cannot be made; beside the inputs is not what was asked.
    if (!m_settings.Output().OutIn && o.OutDir.trimmed().isEmpty()) {
        ShowWarning(FormatMessageText(AppStrings().Main.CantCreateDirectory, o.OutDir));
        return false;
    }
    // A chosen folder that takes no new file is told once, not by every row in turn; one
    // that cannot be made ends the run at its first row.
    const bool folderKnown = batFile.isEmpty() && QFileInfo(o.OutDir).isDir();
    if (const QString why = folderKnown ? WriteFolderProblem(o.OutDir) : QString(); !why.isEmpty()) {
        ShowWarning(FormatMessageText(AppStrings().Main.CantWrite, o.OutDir) + QStringLiteral(": ") + why);
        return false;
    }
    QList<TRunItem> items;
    const TFileListModel &list = m_files;
    for (int row = 0; row < list.rowCount(); ++row) {
        if (!list.IsChecked(row))
            continue;
        const TFileRow &r = list.Row(row);
        TStatusColor color = TStatusColor::Normal;
        if (r.StatusColor == AppParams.ColorOK)
            color = TStatusColor::OK;
        else if (r.StatusColor == AppParams.ColorError)
            color = TStatusColor::Error;
        const QString fileName = list.GetNgFullFileName(row);
        // A file looked at since it was added (its preview, its information) is not read again;
        // that analysis is the newer one when both are at hand.
        TSharedAnalysis analysis = m_analyses.Kept(fileName);
        items << TRunItem{row, fileName, r.Text[colStatus], color, analysis ? analysis : r.Analysis, r.TreeRoot, r.Own};
    }
    m_afterRun = o.AfterConversion;
    m_writingScript = !batFile.isEmpty();
    return m_writingScript ? m_script.Start(items, o, batFile) : m_run.Start(items, o);
}

bool TConversionController::CloseDuringRun()
{
    if (!IsConverting())
        return true;
    if (!m_closeAfterRun && AskYesNo(AppStrings().Main.AbortRunToQuit)) {
        m_closeAfterRun = true;
        m_run.RequestAbort();
        m_script.RequestAbort();
    }
    return false;
}

void TConversionController::JobProgress(int slot, int fileNo, const QString &inputFile, qint32 percent,
                                        const QString &speed)
{
    m_progress->JobProgress(slot, fileNo, inputFile, percent, speed);
}

void TConversionController::BatchProgress(qint32 percent)
{
    m_progress->BatchProgress(percent);
}

void TConversionController::Retranslate()
{
    auto *main = qobject_cast<QMainWindow *>(&m_window);
    if (!main || !m_tally || main->statusBar()->currentMessage() != m_tallyShown)
        return;
    m_tallyShown = RunTallyText(*m_tally);
    main->statusBar()->showMessage(m_tallyShown);
}

void TConversionController::RunBegins(const TRunState &)
{
    emit runStarts();
    // The last run's tally no longer describes the list.
    if (auto *main = qobject_cast<QMainWindow *>(&m_window))
        main->statusBar()->clearMessage();
    m_progress->ClearRun();
    m_errors->setWindowTitle(AppStrings().Errors.Caption);
}

void TConversionController::ProgressStarts(const TRunState &s)
{
    m_progress->RunStarting(s.AudioOnlyOutput);
    m_progress->BatchStarting(m_writingScript ? 1 : m_options.Values().SimultaneousConversions);
    if (!m_writingScript) {
        m_progress->show();
        m_progress->raise();
    }
}

void TConversionController::FileStarts(const TRunState &s, const QString &inputFile)
{
    m_progress->FileStarting(inputFile);
}

void TConversionController::RowStatus(int row, const QString &text, TStatusColor color)
{
    // The grid takes colours as they are kept in the parameters (red in the lowest byte).
    std::optional<quint32> tcolor;
    if (color == TStatusColor::OK)
        tcolor = AppParams.ColorOK;
    else if (color == TStatusColor::Error)
        tcolor = AppParams.ColorError;
    m_files.SetStatus(row, text, tcolor);
}

void TConversionController::FileAnalysing(const TRunState &, const QString &outputFile)
{
    m_progress->FileAnalysing(outputFile);
}

void TConversionController::LeftoversRemoved(const QStringList &names)
{
    // The desktop's log (the session's journal): nothing the user has to act on.
    for (const QString &name : names)
        qInfo().noquote() << FormatMessageText(AppStrings().Main.LeftoverRemoved, name);
}

void TConversionController::FileEnds(const TRunState &, const TRowResult &r)
{
    m_progress->FileEnded(r);
}

void TConversionController::EncoderOutputShown(const QStringList &lines)
{
    m_progress->ShowOutput(lines);
}

void TConversionController::RunEnds(const TRunState &, const TRunSummary &summary)
{
    emit runEnds();
    m_progress->RunFinished(summary, m_writingScript);
    if (!m_writingScript && summary.RunFileCount > 0) {
        m_tally = TallyRun(summary);
        const QString tally = RunTallyText(*m_tally);
        // The progress window may close by itself: the main window keeps the tally in view.
        if (auto *main = qobject_cast<QMainWindow *>(&m_window)) {
            main->statusBar()->showMessage(tally);
            m_tallyShown = tally;
        }
        // Nobody watches the program: the desktop tells the end instead.
        if (!m_window.isVisible() || m_window.isMinimized() || !QApplication::activeWindow())
            Platform().Notify(AppStrings().Progress.RunFinished, tally);
    }
    if (summary.NormalEnd && summary.ErrorCount > 0) {
        if (!summary.ForceAbort)
            showErrors();
        m_errors->setWindowTitle(AppStrings().Main.Errors + QStringLiteral(" (%1)").arg(summary.ErrorCount));
    }
    if (!summary.RaisedError.isEmpty())
        ShowError(summary.RaisedError);
}
