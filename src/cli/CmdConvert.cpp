// tavrin-cli convert [options] FILE|FOLDER|LIST.lst...
// Converts like the Convert command: progress on stderr, one result line (or JSON object) per
// file on stdout, the reason of each failure on stderr. The script command (CmdScript.cpp)
// shares this code with a target file.
#include "cli/CmdConvert.h"

#include "cli/CliFiles.h"
#include "cli/CliJobsFile.h"
#include "cli/CliSetup.h"
#include "cli/CliSignals.h"
#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/conversion/ConversionRun.h"
#include "core/conversion/RunOptions.h"
#include "core/conversion/ScriptWriter.h"
#include "core/lang/AppStrings.h"
#include "core/media/VideoFileInfo.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <climits>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

// Each option's text is its --help line. conversionOptions picks which of these options the
// convert and script commands offer.
const QCommandLineOption OutputDirOption(
    QStringLiteral("output-dir"),
    QStringLiteral("Writes the outputs into DIR (default: the settings file's output folder, else beside each input)."),
    QStringLiteral("DIR"));
const QCommandLineOption IfExistsOption(
    QStringLiteral("if-exists"),
    QStringLiteral("What to do when an output file exists (default: the settings file's choice, else rename)."),
    QStringLiteral("rename|overwrite|skip"));
const QCommandLineOption
    AudioTrackOption(QStringLiteral("audio-track"),
                     QStringLiteral("The audio stream to keep, counted from 1 (default: 0, the first)."),
                     QStringLiteral("N"));
const QCommandLineOption JobsOption(
    QStringLiteral("jobs"),
    QStringLiteral("Converts N files at once (default: the settings file's \"Simultaneous conversions\", else 1)."),
    QStringLiteral("N"));
const QCommandLineOption KeepTreeOption(
    QStringLiteral("keep-tree"),
    QStringLiteral("With an output folder, the files of a folder argument keep their subfolders below it "
                   "(default: the settings file's \"Keep folder structure\", else off)."));
const QCommandLineOption QuietOption({QStringLiteral("q"), QStringLiteral("quiet")},
                                     QStringLiteral("No progress and no result lines; failures are still reported."));
const QCommandLineOption JsonOption(
    QStringLiteral("json"),
    QStringLiteral("One JSON object per input on stdout, in the order of the inputs, instead of the result line: "
                   "input, output, status, result (done, skipped, failed, aborted), exitCode (FFmpeg's; null when it "
                   "never ran), elapsedMs, sizeBytes (the output's), and error (the reason) for a failure."));
const QCommandLineOption JsonProgressOption(
    QStringLiteral("json-progress"),
    QStringLiteral("Progress as JSON lines on stdout instead of the progress lines on stderr, at most one a second "
                   "per file: {\"event\":\"progress\", file, fileNo, fileCount, pass, percent, fps, fileLeftMs, "
                   "batchLeftMs, atMs}."));
const QCommandLineOption JobsFileOption(
    QStringLiteral("jobs-file"),
    QStringLiteral("Inputs with settings of their own, after the FILE arguments: a JSON array of objects with "
                   "\"file\" and optionally \"profile\", \"options\" (global setting options, e.g. "
                   "[\"--format\", \"mp4\"]), \"start\" and \"end\" (see docs/jobs-file.schema.json)."),
    QStringLiteral("FILE.json"));
const QCommandLineOption OutOption(
    QStringLiteral("out"),
    QStringLiteral("The script to write; its extension chooses the form: .sh (POSIX sh), .bat (Windows batch) or "
                   ".jobs (one self-contained command per line, for GNU parallel or xargs -P)."),
    QStringLiteral("FILE"));

// Each optional stays unset when its option is absent. value_or in runConversionCommand then falls
// back to the settings file's choice.
struct ConvertArgs {
    std::optional<QString> outputDir;   // unset: the settings file's choice
    std::optional<int> ifExists;
    std::optional<int> audioTrack;
    std::optional<int> jobs;
    bool keepTree = false;
    bool quiet = false;
    bool json = false;
    bool jsonProgress = false;
    QString scriptFile;
    QString jobsFile;
};

// Reads the convert options (and --out for the script command); an error text on failure.
QString parseArgs(const QCommandLineParser &parser, bool script, ConvertArgs &out)
{
    // The folder is made absolute against the working directory, so a relative --output-dir names
    // a folder below where the command was started.
    if (parser.isSet(OutputDirOption))
        out.outputDir = QFileInfo(parser.value(OutputDirOption)).absoluteFilePath();
    if (parser.isSet(IfExistsOption)) {
        // An unknown name leaves the optional empty, so for example "--if-exists replace" fails
        // with a text listing the three accepted names.
        out.ifExists = OutputExistsNamed(parser.value(IfExistsOption));
        if (!out.ifExists)
            return QStringLiteral("--if-exists takes %1, %2 or %3")
                .arg(OutputExistsName(oeRename), OutputExistsName(oeOverwrite), OutputExistsName(oeSkip));
    }
    if (parser.isSet(AudioTrackOption)) {
        bool ok = false;
        const int track = parser.value(AudioTrackOption).toInt(&ok);
        // The accepted range is 0 to MaxAudioStreams. 0 stays allowed because the help text gives
        // it as the default, the first stream.
        if (!ok || track < 0 || track > MaxAudioStreams)
            return QStringLiteral("--audio-track takes a number from 0 to %1").arg(MaxAudioStreams);
        out.audioTrack = track;
    }
    // --jobs is read only for convert. conversionOptions does not offer it to the script command.
    if (!script && parser.isSet(JobsOption)) {
        bool ok = false;
        const int jobs = parser.value(JobsOption).toInt(&ok);
        if (!ok || jobs < 1 || jobs > MaxRunJobs)
            return QStringLiteral("--jobs takes a number from 1 to %1").arg(MaxRunJobs);
        out.jobs = jobs;
    }
    // A jobs file lets the command run with no FILE argument. Without either, parsing fails with
    // "no file given".
    if (parser.isSet(JobsFileOption))
        out.jobsFile = QFileInfo(parser.value(JobsFileOption)).absoluteFilePath();
    else if (parser.positionalArguments().isEmpty())
        return QStringLiteral("no file given");
    out.keepTree = parser.isSet(KeepTreeOption);
    out.quiet = parser.isSet(QuietOption);
    out.json = !script && parser.isSet(JsonOption);
    out.jsonProgress = !script && parser.isSet(JsonProgressOption);
    // --out is mandatory for the script command, and its path is made absolute here.
    if (script) {
        if (!parser.isSet(OutOption))
            return QStringLiteral("--out FILE.sh|FILE.bat|FILE.jobs is required");
        out.scriptFile = QFileInfo(parser.value(OutOption)).absoluteFilePath();
    }
    return QString();
}

// Appends the inputs of a jobs file's entries, each with its entry's settings; a file listed
// already keeps its place and its settings.
void addJobInputs(CliInputs &inputs, const QList<CliJob> &jobs,
                  QHash<QString, std::shared_ptr<const TRowSettings>> &own)
{
    // Files already listed are collected first, so a job entry never adds a second copy of an
    // input.
    QSet<QString> listed(inputs.files.begin(), inputs.files.end());
    for (const CliJob &job : jobs) {
        // Each job's file is expanded like a FILE argument, so a folder or list file in an entry
        // yields several inputs that share that entry's settings.
        const CliInputs more = expandInputs({job.file});
        for (CliInputProblem p : more.problems) {
            // Problem positions count within the job's own expansion. Adding the current file
            // count places them among all inputs. For example, with 3 files listed, a problem at
            // position 0 moves to 3 and is reported just before the entry's first file.
            p.position += int(inputs.files.size());
            inputs.problems << p;
        }
        for (const QString &file : more.files) {
            // A duplicate is skipped even inside one entry. The first occurrence keeps both its
            // place and its settings, so a later entry for the same file changes nothing.
            if (listed.contains(file))
                continue;
            listed.insert(file);
            inputs.files << file;
            if (more.treeRoots.contains(file))
                inputs.treeRoots.insert(file, more.treeRoots.value(file));
            // An entry without settings of its own leaves the file out of own, and the file then
            // converts with the run's settings.
            if (job.own)
                own.insert(file, job.own);
        }
    }
}

// One line of convert --json. exitCode is null when FFmpeg never ran for the input; error is
// there when it failed, with the reason.
QString jsonLine(const QString &input, const QString &output, const QString &status, const QString &result,
                 std::optional<quint32> exitCode, double seconds, const QString &error = QString())
{
    // Names carry their units; "seconds" stays one release beside elapsedMs.
    const QFileInfo written(output);
    const bool done = result == QLatin1String("done");
    QJsonObject o{{QStringLiteral("input"), QFileInfo(input).absoluteFilePath()},
                  {QStringLiteral("output"), output},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("result"), result},
                  {QStringLiteral("exitCode"), exitCode ? QJsonValue(qint64(*exitCode)) : QJsonValue()},
                  {QStringLiteral("seconds"), seconds},
                  {QStringLiteral("elapsedMs"), qint64(seconds * 1000 + 0.5)},
                  {QStringLiteral("sizeBytes"), done && written.isFile() ? QJsonValue(written.size()) : QJsonValue()}};
    if (!error.isEmpty())
        o.insert(QStringLiteral("error"), error);
    // The compact form and the closing newline keep each object on one line of stdout.
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + QLatin1Char('\n');
}

QString problemLine(const CliInputProblem &p)
{
    // An input that never became a row has no output, a null exitCode and 0 seconds. Its reason
    // serves as both the status and the error.
    return jsonLine(p.name, QString(), p.reason, QStringLiteral("failed"), std::nullopt, 0.0, p.reason);
}

// FFmpeg's last lines as the error log keeps them for the file's failure; the cause that
// heads them is left out when the status already ends with it.
QString lastErrorLines(const TErrorLog &log, const QString &input, const QString &status)
{
    constexpr int Kept = 5;
    // The log is searched from its end, so the newest entry for the input supplies the lines.
    for (auto it = log.Entries().crbegin(); it != log.Entries().crend(); ++it) {
        if (it->InputFile != input)
            continue;
        QStringList lines = it->Text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("ExitCode: ")))
            lines.removeFirst();
        // For example, a status ending in "Conversion failed" whose first remaining line is
        // "Conversion failed" loses that line, so the cause is not printed twice.
        if (!lines.isEmpty() && status.endsWith(lines.first()))
            lines.removeFirst();
        return lines.mid(std::max<qsizetype>(0, lines.size() - Kept)).join(QLatin1Char('\n'));
    }
    // With no entry for the input, the caller reports the status text alone.
    return QString();
}

// Progress on stderr, results on stdout. On a terminal the progress line is rewritten in
// place; elsewhere (a log, a pipe) whole lines come, at most one per second per file.
class ConsoleObserver : public IConversionObserver
{
public:
    // log: the run's error log; problems: the inputs that never became rows, by their place
    // among the rows.
    ConsoleObserver(const TErrorLog &log, const ConvertArgs &args, const QList<CliInputProblem> &problems)
        : m_log(log), m_args(args), m_terminal(isatty(STDERR_FILENO) == 1), m_problems(problems)
    {}

    // A conversion's progress lines come from the run's encoder lines.
    void Follow(TConversionRun &run)
    {
        // A set m_run also marks a real conversion. While a script is written it stays null, and
        // FileEnds then prints no result line.
        m_run = &run;
        // The run is the connection's context object, so the connection ends when the run is
        // destroyed.
        QObject::connect(&run, &TConversionRun::encoderLineRead, &run,
                         [this](const QString &, const TRunState &s) { encoderLine(s); });
    }

    void encoderLine(const TRunState &s)
    {
        // Every encoder line comes here: what is cheap to check goes first.
        if (m_args.quiet && !m_args.jsonProgress)
            return;
        const TEncoderProgress &p = s.Progress;
        // operator[] creates the file's clock if no FileStarts came before this line.
        FileClock &file = m_files[s.RunFileNo];
        const std::pair<int, qint32> key(s.PassNo, p.Frame);
        // The key pairs pass and frame, so frame 100 of pass 2 still differs from frame 100 of
        // pass 1. Frame 0 and a repeated key print nothing.
        if (p.Frame == 0 || key == file.lastKey)
            return;
        // The run's clock starts at the first encoder line that gets past the checks above, so
        // atMs counts from there.
        if (!m_clock.isValid())
            m_clock.start();
        // A file's JSON lines are paced by the run's clock. Its first line passes because lastAtMs
        // starts at -1. A later one last printed at 2300 ms is dropped at 3100 ms, since only 800
        // ms have passed.
        if (m_args.jsonProgress && file.lastAtMs >= 0 && m_clock.elapsed() - file.lastAtMs < 1000)
            return;
        // Only non-terminal output is paced here. On a terminal every new frame rewrites the line.
        if (!m_terminal && file.lastPrinted.isValid() && file.lastPrinted.elapsed() < 1000)
            return;
        const TProgressView view = EncoderLineView(s, true, s.LastChange);
        if (!view.Changed)
            return;
        // The key is updated only when a line is actually printed, so a skipped frame is compared
        // again next time.
        file.lastKey = key;
        if (m_args.jsonProgress) {
            file.lastAtMs = m_clock.elapsed();
            cliOut(progressLine(s, view.Percent, file.lastAtMs));
            return;
        }
        // The line starts with the file's place in the run, for example "[2/5]", then the pass for
        // two-pass encodes.
        QString line = QStringLiteral("[%1/%2]").arg(s.RunFileNo).arg(s.RunFileCount);
        if (s.TwoPass)
            line += QStringLiteral(" pass %1").arg(s.PassNo);
        const TBatchTimeLeft &left = m_run->TimeLeft();
        line += QStringLiteral(" %1% frame %2 speed %3 fps, %4 left")
                    .arg(view.Percent)
                    .arg(p.Frame)
                    .arg(p.Speed)
                    .arg(FormatTimeLeft(left.FileRemainingMs(s.RunFileNo)));
        // The whole batch's time left is added only when the run has more than one file.
        if (s.RunFileCount > 1)
            line += QStringLiteral(" (all files %1)").arg(FormatTimeLeft(left.RemainingMs()));
        if (m_terminal) {
            // The carriage return moves to the line start. Padding to the previous width with
            // spaces blanks what a longer earlier line left behind: after 60 characters, a
            // 55-character line gets 5 spaces.
            line.prepend(QLatin1Char('\r'));
            cliErr(line.leftJustified(m_lastWidth));
            m_lastWidth = int(line.size());
        } else {
            cliErr(line + QLatin1Char('\n'));
        }
        // lastPrinted paces only the stderr lines. The JSON lines use lastAtMs instead.
        file.lastPrinted.start();
    }

    // Starting the clock here gives the elapsed seconds reported in the file's JSON line.
    void FileStarts(const TRunState &s, const QString &) override { m_files[s.RunFileNo].started.start(); }

    void LeftoversRemoved(const QStringList &names) override
    {
        for (const QString &name : names)
            cliErr(QStringLiteral("tavrin-cli: %1\n").arg(FormatMessageText(AppStrings().Main.LeftoverRemoved, name)));
    }

    void FileEnds(const TRunState &, const TRowResult &r) override
    {
        // Any in-place progress line is closed first, so the report does not land on the same
        // terminal line.
        endProgressLine();
        // take removes the file's clock, so m_files holds only files still running. A file that
        // never started gets an invalid timer and reports 0 seconds.
        const FileClock file = m_files.take(r.FileNo);
        if (r.Failed) {
            const QString lines = lastErrorLines(m_log, r.InputFile, r.Text);
            reportFileProblem(r.InputFile, lines.isEmpty() ? r.Text : r.Text + QLatin1Char('\n') + lines);
        }
        // A script converts nothing: its one line comes when it is written.
        if (!m_run)
            return;
        if (m_args.json) {
            // An aborted row counts as aborted even when it also failed, and a failed row counts
            // as failed before skipped.
            const QString result = r.Aborted   ? QStringLiteral("aborted")
                                   : r.Failed  ? QStringLiteral("failed")
                                   : r.Skipped ? QStringLiteral("skipped")
                                               : QStringLiteral("done");
            const double seconds = file.started.isValid() ? double(file.started.elapsed()) / 1000.0 : 0.0;
            // Input problems placed before this row go out first, keeping stdout in input order.
            problemsBefore(r.Row);
            // exitCode is given only if FFmpeg ran. The error prefers the cause over the status
            // text.
            cliOut(jsonLine(r.InputFile, r.OutputFile, r.Text, result,
                            r.EncoderRan ? std::optional(r.ExitCode) : std::nullopt, seconds,
                            r.Failed ? (r.Cause.isEmpty() ? r.Text : r.Cause) : QString()));
            // m_next records where JsonRest starts.
            m_next = r.Row + 1;
        } else if (!m_args.quiet) {
            cliOut(QStringLiteral("%1 -> %2: %3\n").arg(r.InputFile, r.OutputFile, r.Text));
        }
    }

    void EncoderOutputShown(const QStringList &) override { endProgressLine(); }

    // --json after the run: the rows an abort kept from starting, and what came after the last
    // row, still in the order of the inputs.
    void JsonRest(const QList<TRunItem> &items)
    {
        // Every row from m_next to the end is printed as aborted with no output. Problems placed
        // before each row go out just ahead of it.
        for (qsizetype row = m_next; row < items.size(); ++row) {
            problemsBefore(int(row));
            cliOut(jsonLine(items[row].FileName, QString(), AppStrings().Main.Aborted, QStringLiteral("aborted"),
                            std::nullopt, 0.0));
        }
        // INT_MAX flushes every problem left, including those placed after the last input.
        problemsBefore(INT_MAX);
    }

private:
    // One line of --json-progress; atMs counts from the run's start, so a reader can pace itself.
    QString progressLine(const TRunState &s, int percent, qint64 atMs)
    {
        const TBatchTimeLeft &left = m_run->TimeLeft();
        // A negative time left is printed as null.
        auto ms = [](qint64 v) { return v < 0 ? QJsonValue() : QJsonValue(v); };
        bool ok = false;
        // Speed is text. If it does not parse as a number, fps is null.
        const double fps = s.Progress.Speed.toDouble(&ok);
        const QJsonObject o{{QStringLiteral("event"), QStringLiteral("progress")},
                            {QStringLiteral("file"), QFileInfo(s.CurrentFileInfo.FileName).absoluteFilePath()},
                            {QStringLiteral("fileNo"), s.RunFileNo},
                            {QStringLiteral("fileCount"), s.RunFileCount},
                            {QStringLiteral("pass"), s.PassNo},
                            {QStringLiteral("percent"), percent},
                            {QStringLiteral("fps"), ok ? QJsonValue(fps) : QJsonValue()},
                            {QStringLiteral("fileLeftMs"), ms(left.FileRemainingMs(s.RunFileNo))},
                            {QStringLiteral("batchLeftMs"), ms(left.RemainingMs())},
                            {QStringLiteral("atMs"), atMs}};
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + QLatin1Char('\n');
    }

    // The lines of the inputs that never became rows and stand before the row.
    void problemsBefore(int row)
    {
        // m_problems must be in ascending position order, as runConversionCommand builds it, or a
        // later problem would hold back an earlier one.
        while (!m_problems.isEmpty() && m_problems.first().position <= row)
            cliOut(problemLine(m_problems.takeFirst()));
    }

    void endProgressLine()
    {
        // m_lastWidth is nonzero only after an in-place line on a terminal, so pipes and logs
        // never get a blank line here.
        if (m_lastWidth > 0)
            cliErr(QStringLiteral("\n"));
        m_lastWidth = 0;
    }

    struct FileClock {
        QElapsedTimer started;            // since the file was taken up
        QElapsedTimer lastPrinted;        // since its last progress line
        std::pair<int, qint32> lastKey;   // pass and frame of its last progress line
        qint64 lastAtMs = -1;             // its last --json-progress line, by the run's clock
    };

    const TErrorLog &m_log;
    TConversionRun *m_run = nullptr;   // none while a script is written
    const ConvertArgs &m_args;
    const bool m_terminal;
    QHash<int, FileClock> m_files;   // by file number
    QList<CliInputProblem> m_problems;
    int m_next = 0;          // the next row of --json
    QElapsedTimer m_clock;   // since the first encoder line
    // This is the width of the open in-place progress line, counting its carriage return. It is 0
    // when no line is open.
    int m_lastWidth = 0;
};

}   // namespace

int runConversionCommand(const CliGlobalOptions &global, const QCommandLineParser &parser, bool script)
{
    // The name heads every message and is passed to cliSetup for its messages.
    const QString name = script ? QStringLiteral("script") : QStringLiteral("convert");
    ConvertArgs args;
    // Options are checked before the setup, so a usage error neither locates tools nor reads
    // settings.
    if (const QString error = parseArgs(parser, script, args); !error.isEmpty()) {
        cliErr(QStringLiteral("tavrin-cli %1: %2\n").arg(name, error));
        return CliUsage;
    }
    CliSetup setup;
    if (const int status = cliSetup(global, name, CliNeedsFFmpeg | CliNeedsSettings, setup))
        return status;

    TBuildEnvironment env;
    // The environment carries only the resolution list the settings were read against.
    env.Resolutions = setup.Resolutions;
    TConversionOptions options = MakeRunOptions(setup.Settings, setup.Output, setup.Program, env);
    options.AfterConversion = acDoNothing;   // the desktop's; tavrin-cli has none
    // The track is set before the jobs file is read, so its entries start from settings that
    // already hold it.
    if (args.audioTrack)
        options.Settings.Audio.AudioTrack = *args.audioTrack;
    bool invalidSetting = false;
    // A report flags the setting as invalid and prints it on one line with CRLF turned into
    // spaces. The run still goes on, and the exit status becomes CliUsage unless a signal or a
    // missing FFmpeg decides it first.
    options.Environment.Report = [&](const QString &, const QString &message) {
        invalidSetting = true;
        cliErr(QStringLiteral("tavrin-cli %1: %2\n")
                   .arg(name, QString(message).replace(QLatin1String("\r\n"), QLatin1String(" "))));
    };
    // Command-line values win over the settings file's. --keep-tree can only switch tree keeping
    // on.
    options.OutDir = args.outputDir.value_or(options.OutDir);
    options.OutputExists = args.ifExists.value_or(options.OutputExists);
    options.Jobs = args.jobs.value_or(options.Jobs);
    options.KeepTree = args.keepTree || options.KeepTree;

    if (!options.OutDir.isEmpty()) {
        // The output folder is created up front. If that fails, the command ends before any input
        // is read.
        if (const QString problem = CreateFolderProblem(options.OutDir); !problem.isEmpty()) {
            reportCreateFolderProblem(options.OutDir, problem);
            return CliFileFailed;
        }
    }
    CliInputs inputs = expandInputs(parser.positionalArguments());
    // Entries of a jobs file follow the arguments, each with its own settings.
    QHash<QString, std::shared_ptr<const TRowSettings>> own;
    if (!args.jobsFile.isEmpty()) {
        QString error;
        // Entries are read against the run's settings, the AVI video codec and the resolution
        // count, so their options and profiles apply on top of what the command line chose.
        const CliJobBase base{options.Settings, setup.Settings.Avi.VideoCodec, int(setup.Resolutions.size())};
        const QList<CliJob> jobs = readJobsFile(args.jobsFile, base, &error);
        // Any jobs-file error ends the command with CliUsage before anything runs.
        if (!error.isEmpty()) {
            cliErr(QStringLiteral("tavrin-cli %1: %2\n").arg(name, error));
            return CliUsage;
        }
        addJobInputs(inputs, jobs, own);
    }
    if (!script) {
        // An output folder that takes no new file fails its inputs before FFmpeg is asked; every
        // problem keeps its place among the files that stay.
        QStringList writable;
        QList<CliInputProblem> problems;
        qsizetype nextProblem = 0;
        // The loop runs one step past the last file so problems placed after it are still carried
        // over. Positions are recounted among the writable files. For example, with files A, B and
        // C, problem P at 2 and B unwritable, the result is [A, C] with B and P both at 1, before
        // C.
        for (qsizetype i = 0; i <= inputs.files.size(); ++i) {
            while (nextProblem < inputs.problems.size() && inputs.problems[nextProblem].position <= i)
                problems << CliInputProblem{inputs.problems[nextProblem].name, inputs.problems[nextProblem++].reason,
                                            int(writable.size())};
            if (i == inputs.files.size())
                break;
            const QString &input = inputs.files[i];
            // Without an output folder, each input's own folder must take the new file.
            const QString folder = options.OutDir.isEmpty() ? QFileInfo(input).absolutePath() : options.OutDir;
            if (const QString problem = WriteFolderProblem(folder); !problem.isEmpty())
                problems << CliInputProblem{input, QStringLiteral("cannot write to %1: %2").arg(folder, problem),
                                            int(writable.size())};
            else
                writable << input;
        }
        inputs.files = writable;
        inputs.problems = problems;
    }
    // Every problem goes to stderr before the run, in both plain and JSON modes.
    for (const CliInputProblem &p : std::as_const(inputs.problems))
        reportFileProblem(p.name, p.reason);
    QList<TRunItem> items;
    // Row is the index among the inputs that stay, the same index problem positions refer to.
    for (int i = 0; i < inputs.files.size(); ++i) {
        TRunItem item;
        item.Row = i;
        item.FileName = inputs.files[i];
        // value() gives an empty tree root and a null settings pointer for files not from a folder
        // argument or without an entry of their own.
        item.TreeRoot = inputs.treeRoots.value(item.FileName);
        item.Own = own.value(item.FileName);
        items << item;
    }
    // With no runnable input, the "no file to convert" message appears only when nothing was even
    // found to fail. --json still prints a line for each failed input.
    if (items.isEmpty()) {
        if (inputs.problems.isEmpty())
            cliErr(QStringLiteral("tavrin-cli %1: no file to convert\n").arg(name));
        for (const CliInputProblem &p : std::as_const(inputs.problems)) {
            if (args.json)
                cliOut(problemLine(p));
        }
        return CliFileFailed;
    }

    TErrorLog log;
    // Problems go to the observer only for --json, where they become lines placed among the
    // results. Otherwise they are already on stderr.
    ConsoleObserver observer(log, args, args.json ? inputs.problems : QList<CliInputProblem>());
    // Interrupted, terminated or hung up: abort as the progress window does, so the children
    // stop, the outputs in the making go and the result lines are printed.
    TCliSignals stopSignals;
    TRunSummary summary;
    if (script) {
        // The script writer gets the observer without Follow, so m_run stays null and no progress
        // or per-file lines are printed.
        TScriptWriter writer(&log);
        writer.SetObserver(&observer);
        QObject::connect(&stopSignals, &TCliSignals::received, &writer, [&writer] { writer.RequestAbort(); });
        summary = writer.Run(items, options, args.scriptFile);
    } else {
        TConversionRun run(&log);
        observer.Follow(run);
        run.SetObserver(&observer);
        // The run is the connection's context object, so a signal after the run has been destroyed
        // calls nothing.
        QObject::connect(&stopSignals, &TCliSignals::received, &run, [&run] { run.RequestAbort(); });
        summary = run.Run(items, options);
    }
    // This runs even after a signal, so --json still lists every input.
    if (args.json)
        observer.JsonRest(items);
    // A signal decides the exit status before anything else: SIGINT (2) gives 130.
    if (stopSignals.Received())
        return stopSignals.ExitStatus();

    // After the signal check, a missing FFmpeg comes first, then an invalid setting. Only then is
    // the run's own outcome looked at.
    if (summary.FFmpegMissing)
        return CliNoFFmpeg;
    if (invalidSetting)
        return CliUsage;
    if (!summary.RaisedError.isEmpty())
        cliErr(QStringLiteral("tavrin-cli %1: %2\n").arg(name, summary.RaisedError));
    // An abnormal end fails the command even if every row passed.
    if (!summary.NormalEnd)
        return CliFileFailed;
    // A failed input, a failed row or an aborted row all make the status CliFileFailed.
    bool failed = !inputs.problems.isEmpty();
    for (const TRowResult &r : summary.Results)
        failed = failed || r.Failed || r.Aborted;
    // The script's one success line prints only once it is written, unless --quiet.
    if (script && !args.quiet)
        cliOut(QStringLiteral("Script written: %1\n").arg(args.scriptFile));
    return failed ? CliFileFailed : CliOk;
}

QList<QCommandLineOption> conversionOptions(bool script)
{
    // Both commands share these options. Script adds --out at the front, and convert adds --jobs,
    // then --json and --json-progress.
    QList<QCommandLineOption> options{OutputDirOption, IfExistsOption, AudioTrackOption,
                                      KeepTreeOption,  JobsFileOption, QuietOption};
    if (!script)
        options << JobsOption;
    if (script)
        options.prepend(OutOption);
    else
        options << JsonOption << JsonProgressOption;
    return options;
}

namespace {

const CliCommandRegistrar registrar({
    QStringLiteral("convert"),
    QStringLiteral("FILE|FOLDER|LIST.lst..."),
    QStringLiteral("converts like the Convert command; folders and list files as \"Add folder\" and\n"
                   "\"Load file list\" take them; progress on stderr; one result line per file"),
    conversionOptions(false),
    0,   // or a jobs file
    -1,
    [](const CliGlobalOptions &global, const QCommandLineParser &parser) {
        // Convert shares runConversionCommand with the script command, with script false.
        return runConversionCommand(global, parser, false);
    },
    true,
});

}   // namespace
