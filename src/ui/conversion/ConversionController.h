#pragma once
// Ties a conversion run to the desktop: the file list, the conversion settings, the progress
// window and the error log window, and does what "After conversion" asks after a clean run.
// The main window owns it and hands it the two windows.
#include "core/conversion/ConversionRun.h"
#include "core/conversion/ErrorLog.h"
#include "core/conversion/RunTally.h"
#include "core/conversion/ScriptWriter.h"

#include <QObject>
#include <optional>

class QWidget;
class TConversionSettings;
class TFileListModel;
class TFormErrors;
class TFormProgress;
class TProgramOptions;
class TSelectedFileAnalysis;

class TConversionController : public QObject, public IConversionObserver
{
    Q_OBJECT
public:
    // window: the main window (closed by the run, parent of its message boxes). analyses: what
    // the selection has analysed already, which the run uses before the list's own analyses.
    // options: the program options (files encoded at once).
    TConversionController(TConversionSettings &settings, const TProgramOptions &options, TFileListModel &files,
                          TSelectedFileAnalysis &analyses, QWidget &window);
    ~TConversionController() override;

    // The windows the run drives; both must be given before the first run.
    void SetWindows(TFormProgress &progress, TFormErrors &errors);
    TFormProgress *Progress() const { return m_progress; }
    TFormErrors *Errors() const { return m_errors; }

    // actConvertExecute: every checked row. batFile given (Save BAT): the script instead.
    // Returns at once; the run goes on driven by its children (false: nothing started).
    bool Convert(const QString &batFile = QString());
    // The main window is being closed during a run: asks whether to abort. Yes: the run is
    // aborted and the main window closed again once it is over. False: stay open for now.
    bool CloseDuringRun();
    // A language change: the status bar's tally of the last run in the new language.
    void Retranslate();
    bool IsConverting() const { return m_run.State().Converting || m_script.State().Converting; }
    TConversionRun &Run() { return m_run; }
    TErrorLog &Log() { return m_log; }

    // IConversionObserver
    void RunBegins(const TRunState &) override;
    void ProgressStarts(const TRunState &) override;
    void FileStarts(const TRunState &, const QString &inputFile) override;
    void RowStatus(int row, const QString &text, TStatusColor color) override;
    void FileAnalysing(const TRunState &, const QString &outputFile) override;
    void LeftoversRemoved(const QStringList &names) override;
    void FileEnds(const TRunState &, const TRowResult &) override;
    void EncoderOutputShown(const QStringList &lines) override;
    void JobProgress(int slot, int fileNo, const QString &inputFile, qint32 percent, const QString &speed) override;
    void BatchProgress(qint32 percent) override;
    void RunEnds(const TRunState &, const TRunSummary &) override;

signals:
    // The main window's commands are off from the run's start to its end.
    void runStarts();
    void runEnds();

private:
    void showErrors();
    // A run or a script is over: the main window closes when asked to, else "After conversion"
    // follows a clean run (switch the computer off, close the program).
    void ended(const TRunSummary &summary);

    TConversionSettings &m_settings;
    const TProgramOptions &m_options;
    TFileListModel &m_files;
    TSelectedFileAnalysis &m_analyses;
    QWidget &m_window;
    TErrorLog m_log;
    TConversionRun m_run;
    TScriptWriter m_script;
    bool m_writingScript = false;
    // The last run's tally in the main window's status bar, shown again in a new language.
    std::optional<TRunTally> m_tally;
    QString m_tallyShown;           // the script writer, not the run, is at work
    int m_afterRun = acDoNothing;   // "After conversion" as it was when the run started
    TFormProgress *m_progress = nullptr;
    TFormErrors *m_errors = nullptr;
    bool m_closeAfterRun = false;
};
