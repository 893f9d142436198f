/*
 * Checks the names given on the command line and expands the arguments of convert and script into
 * a list of readable files. Every path goes through inputFileProblem, which tests the name and the
 * file type before opening anything, so a FIFO or device is never opened. expandInputs first
 * replaces each "-" with the names read from standard input, then walks folders, reads ".lst"
 * lists and takes anything else as a file. Files are deduplicated by their cleaned absolute path,
 * and each problem is recorded with its position among the accepted files. reportFileProblem and
 * reportCreateFolderProblem write the stderr lines that the commands share.
 */
#include "cli/CliFiles.h"

#include "cli/CliCommand.h"
#include "core/app/AppText.h"
#include "core/app/RegularFile.h"
#include "core/app/UserMessages.h"
#include "core/filelist/FileIntake.h"
#include "core/filelist/FileListFile.h"
#include "core/filelist/UndecodableName.h"
#include "core/lang/AppStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

QString inputFileProblem(const QString &path)
{
    // A name that is not UTF-8 gets the string table's message before any system call looks at the
    // file.
    if (IsUndecodableName(path))
        return FormatMessageText(AppStrings().Main.FileNameNotUtf8);
    // Looked at before it is opened: opening a FIFO waits for a writer.
    if (const QString why = NotRegularFileReason(path); !why.isEmpty())
        return why;
    QFile file(path);
    // Opening is the read-permission test; nothing is read, and the QFile closes when it goes out
    // of scope.
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return QString();
}

void reportCreateFolderProblem(const QString &dir, const QString &reason)
{
    const QString text = FormatMessageText(AppStrings().Main.CantCreateDirectory, QDir::toNativeSeparators(dir));
    cliErr(QStringLiteral("tavrin-cli: %1 %2\n").arg(text, reason));
}

void reportFileProblem(const QString &name, const QString &reason)
{
    QString text = reason;
    // Windows line ends are made plain first, so every further line of the reason is indented four
    // spaces under the name: "a\r\nb" becomes "a\n    b".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\n    "));
    cliErr(QStringLiteral("tavrin-cli: %1: %2\n").arg(name, text));
}

QString readableInputFile(const QString &given)
{
    // The absolute name is checked and returned, but the report shows the name as it was given.
    const QString full = QFileInfo(given).absoluteFilePath();
    if (const QString problem = inputFileProblem(full); !problem.isEmpty()) {
        reportFileProblem(given, problem);
        return QString();
    }
    return full;
}

namespace {

// "-": the names on standard input, one a line (blank lines skipped). Read once; a second "-"
// finds the input at its end.
QStringList namesFromStdin()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    QStringList names;
    // All of the input is read at once as UTF-8; the empty piece after a final newline is dropped
    // along with the blank lines.
    for (QString line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            names << line;
    }
    return names;
}

}   // namespace

CliInputs expandInputs(const QStringList &given)
{
    // Each "-" is expanded in place, so the names from standard input keep that argument's place
    // in the order.
    QStringList args;
    for (const QString &arg : given)
        args << (arg == QLatin1String("-") ? namesFromStdin() : QStringList{arg});
    CliInputs inputs;
    QSet<QString> seen;
    int skipped = 0;   // by the folder walks
    // given is the name a problem report shows, name is resolved against the current folder, and
    // root, when set, is recorded in treeRoots.
    auto add = [&](const QString &given, const QString &name, const QString &root = QString()) {
        const QString full = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
        // A name is marked as seen before it is checked, so a name that appears twice and fails is
        // reported only once.
        if (seen.contains(full))
            return;
        seen.insert(full);
        if (const QString problem = inputFileProblem(full); !problem.isEmpty()) {
            // position is the number of files accepted so far, so the problem can be shown in its
            // place among them.
            inputs.problems.append({given, problem, int(inputs.files.size())});
            return;
        }
        inputs.files << full;
        if (!root.isEmpty())
            inputs.treeRoots.insert(full, root);
    };
    for (const QString &arg : args) {
        const QFileInfo info(arg);
        // isDir is tested first, so a folder whose name ends in ".lst" is walked as a folder;
        // skipped adds up over every folder walked.
        if (info.isDir()) {
            const QString root = info.absoluteFilePath();
            for (const QString &file : SupportedOnly(ListFilesInTree(root, FolderScanDepth, {}, &skipped)))
                add(file, file, root);
        } else if (info.isFile() && arg.endsWith(QLatin1String(".lst"), Qt::CaseInsensitive)) {
            bool ok = false;
            const QStringList names = ReadFileList(info.absoluteFilePath(), &ok);
            // A list that cannot be read is reported with the system's reason if there is one,
            // else with a fixed text; whatever names ReadFileList returned are still added.
            if (!ok) {
                const QString problem = inputFileProblem(arg);
                inputs.problems.append(
                    {arg, problem.isEmpty() ? QStringLiteral("cannot be read") : problem, int(inputs.files.size())});
            }
            for (const QString &name : SupportedOnly(names))
                add(name, name);
        } else {
            // Any other argument, including one that does not exist, goes through add, which
            // reports it with inputFileProblem's reason.
            add(arg, arg);
        }
    }
    // One warning covers the items skipped in every folder.
    if (skipped > 0)
        ShowWarning(SkippedItemsText(skipped));
    return inputs;
}
