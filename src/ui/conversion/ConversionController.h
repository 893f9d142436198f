#pragma once
// Ties a conversion run to the desktop: the main window's grid, commands and options, the
// progress window and the error log window. The main window reaches it through its
// extension hooks (InstallConversion).
#include "core/conversion/ConversionRun.h"
#include "core/conversion/ErrorLog.h"

#include <QObject>
#include <functional>

class TFormMain;
class TFormProgress;
class TFormErrors;
struct TFormMainExtensions;

class TConversionController : public QObject, public IConversionObserver
{
    Q_OBJECT
public:
    explicit TConversionController(TFormMain &main);
    ~TConversionController() override;

    // The windows, created on first use and then only shown and hidden.
    TFormProgress *Progress();
    TFormErrors *Errors();

    // actConvertExecute: every checked row. batFile given (Save BAT): the script instead.
    // Returns at once; the run goes on driven by its children (false: nothing started).
    bool Convert(const QString &batFile = QString());
    // The main window is being closed during a run: asks whether to abort. Yes: the run is
    // aborted and the main window closed again once it is over. False: stay open for now.
    bool CloseDuringRun();
    bool IsConverting() const { return m_run.State().Converting; }
    TConversionRun &Run() { return m_run; }
    TErrorLog &Log() { return m_log; }

    // The application's error box for an error that ended a run (tests answer it).
    std::function<void(const QString &text)> ErrorBox;
    // The question whether to abort the run to close the program (tests answer it).
    std::function<bool()> AskAbortToClose;

    // IConversionObserver
    void RunBegins(const TRunState &) override;
    void ProgressStarts(const TRunState &) override;
    void FileStarts(const TRunState &, const QString &inputFile) override;
    void RowStatus(int row, const QString &text, TStatusColor color) override;
    void FileAnalysing(const TRunState &, const QString &outputFile) override;
    void FileEnds(const TRunState &, const TRowResult &) override;
    void EncoderOutputShown(const QStringList &lines) override;
    void JobProgress(int slot, int fileNo, const QString &inputFile, qint32 percent) override;
    void BatchProgress(qint32 percent) override;
    void RunEnds(const TRunState &, const TRunSummary &) override;
    void CloseApplication() override;

private:
    TConversionOptions options() const;

    TFormMain &m_main;
    TErrorLog m_log;
    TConversionRun m_run;
    TFormProgress *m_progress = nullptr;
    TFormErrors *m_errors = nullptr;
    bool m_closeAfterRun = false;
};

// Plugs the progress and error windows and the Convert / Save BAT commands into the main
// window's extensions. The controller is made with the progress window and lives as long as
// the main window.
void InstallConversion(TFormMainExtensions &ext);
