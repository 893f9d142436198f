// tavrin-cli convert [--output-dir DIR] [--if-exists rename|overwrite|skip] [--format avi|mpg] FILE...
// Converts like the Convert command: progress on stderr, one result line per file on stdout.
// The script command (CmdScript.cpp) shares this code with a target file.
#include "CmdConvert.h"
#include "CliSetup.h"

#include "conversion/ConversionRun.h"
#include "conversion/runner/ConsoleRunner.h"

#include <QFileInfo>
#include <optional>

namespace {

struct ConvertArgs {
    QString outputDir;
    int ifExists = oeRename;
    TOutputFormat format = ofAVI;
    bool formatGiven = false;
    QString scriptFile;
    QStringList files;
};

// Parses the convert options (and --out for the script command); an error text on failure.
QString parseArgs(QStringList args, bool script, ConvertArgs &out)
{
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opt = args.takeFirst();
        if (opt == QLatin1String("--")) {
            break;
        }
        if (args.isEmpty())
            return QStringLiteral("missing value for %1").arg(opt);
        const QString value = args.takeFirst();
        if (opt == QLatin1String("--output-dir")) {
            out.outputDir = QFileInfo(value).absoluteFilePath();
        } else if (opt == QLatin1String("--if-exists")) {
            const QStringList policies = {QStringLiteral("rename"), QStringLiteral("overwrite"), QStringLiteral("skip")};
            out.ifExists = int(policies.indexOf(value));
            if (out.ifExists < 0)
                return QStringLiteral("--if-exists takes rename, overwrite or skip");
        } else if (opt == QLatin1String("--format")) {
            if (value == QLatin1String("avi"))
                out.format = ofAVI;
            else if (value == QLatin1String("mpg"))
                out.format = ofMPG;
            else
                return QStringLiteral("--format takes avi or mpg");
            out.formatGiven = true;
        } else if (script && opt == QLatin1String("--out")) {
            out.scriptFile = QFileInfo(value).absoluteFilePath();
        } else {
            return QStringLiteral("unknown option %1").arg(opt);
        }
    }
    out.files = args;
    if (script && out.scriptFile.isEmpty())
        return QStringLiteral("--out FILE.bat|FILE.sh is required");
    if (out.files.isEmpty())
        return QStringLiteral("no file given");
    return QString();
}

// Progress on stderr, results on stdout.
class ConsoleObserver : public IConversionObserver, public IConsoleLineListener
{
public:
    explicit ConsoleObserver(TConversionRun &run) : m_run(run) { SetConsoleLineListener(this); }
    ~ConsoleObserver() override { SetConsoleLineListener(nullptr); }

    void conev(qint64, const QString &) override
    {
        if (!m_run.State().Converting)
            return;
        // Until the file's encoder starts, the lines (of the probe) meet the previous file's output.
        if (m_staleOutput && m_run.State().EncoderOutput == *m_staleOutput) {
            m_run.EncoderLine(true);
            return;
        }
        m_staleOutput.reset();
        const TProgressView view = m_run.EncoderLine(true);
        const TEncoderProgress p = ParseEncoderProgress(m_run.State().EncoderOutput);
        const TRunState &s = m_run.State();
        const QString key = QStringLiteral("%1/%2/%3").arg(s.RunFileNo).arg(s.PassNo).arg(p.Frame);
        if (!view.Changed || p.Frame == 0 || key == m_lastKey)
            return;
        m_lastKey = key;
        QString line = QStringLiteral("\r[%1/%2]").arg(s.RunFileNo).arg(s.RunFileCount);
        if (s.TwoPass)
            line += QStringLiteral(" pass %1").arg(s.PassNo);
        line += QStringLiteral(" %1% frame %2 speed %3 fps").arg(view.Percent).arg(p.Frame).arg(p.Speed);
        cliErr(line.leftJustified(m_lastWidth));
        m_lastWidth = int(line.size());
    }

    void FileEnds(const TRunState &, const TRowResult &r) override
    {
        endProgressLine();
        cliOut(QStringLiteral("%1 -> %2: %3\n").arg(r.InputFile, r.OutputFile, r.Text));
    }

    void FileAnalysing(const TRunState &s, const QString &) override { m_staleOutput = s.EncoderOutput; }

    void EncoderOutputShown(const QStringList &) override { endProgressLine(); }

private:
    void endProgressLine()
    {
        if (m_lastWidth > 0)
            cliErr(QStringLiteral("\n"));
        m_lastWidth = 0;
    }

    TConversionRun &m_run;
    int m_lastWidth = 0;
    QString m_lastKey;
    std::optional<QStringList> m_staleOutput;
};

} // namespace

int runConversionCommand(const CliGlobalOptions &global, const QStringList &rawArgs, bool script)
{
    const QString name = script ? QStringLiteral("script") : QStringLiteral("convert");
    ConvertArgs args;
    if (const QString error = parseArgs(rawArgs, script, args); !error.isEmpty()) {
        cliErr(QStringLiteral("tavrin-cli %1: %2\n").arg(name, error));
        return CliUsage;
    }

    CliSetup setup;
    if (const int status = cliSetup(global, name, CliNeedsFFmpeg | CliNeedsSettings, setup))
        return status;

    TConversionOptions options;
    options.Settings = setup.Settings;
    options.Environment.Resolutions = setup.Resolutions;
    if (args.formatGiven)
        options.Settings.OutputFormat = args.format;
    bool invalidSetting = false;
    options.Environment.Report = [&](const QString &, const QString &message) {
        invalidSetting = true;
        cliErr(QStringLiteral("tavrin-cli %1: %2\n").arg(name, QString(message).replace(QLatin1String("\r\n"), QLatin1String(" "))));
    };
    options.OutDir = args.outputDir;
    options.OutputExists = args.ifExists;
    options.PauseMs = 0;   // nothing to wait for without windows

    QList<TRunItem> items;
    for (int i = 0; i < args.files.size(); ++i)
        items << TRunItem{i, QFileInfo(args.files[i]).absoluteFilePath()};

    TConversionRun run;
    ConsoleObserver observer(run);
    run.SetObserver(&observer);
    const TRunSummary summary = run.Run(items, options, args.scriptFile);

    if (summary.FFmpegMissing)
        return CliNoFFmpeg;
    if (invalidSetting)
        return CliUsage;
    if (!summary.RaisedError.isEmpty())
        cliErr(QStringLiteral("tavrin-cli %1: %2\n").arg(name, summary.RaisedError));
    if (!summary.NormalEnd)
        return CliFileFailed;
    for (const TRowResult &r : summary.Results) {
        if (r.Failed || r.Aborted)
            return CliFileFailed;
    }
    if (script)
        cliOut(QStringLiteral("Script written: %1\n").arg(args.scriptFile));
    return CliOk;
}

namespace {

const CliCommandRegistrar registrar(
    QStringLiteral("convert"),
    QStringLiteral("convert [--output-dir DIR] [--if-exists rename|overwrite|skip] [--format avi|mpg] FILE...\n"
                   "                           converts like the Convert command; progress on stderr; one result line per file"),
    [](const CliGlobalOptions &global, const QStringList &args) {
        return runConversionCommand(global, args, false);
    });

} // namespace
