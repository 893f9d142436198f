#pragma once
// Files named on the command line: why one cannot be read or written, in the system's words,
// and the inputs of convert and script with folders walked and list files read as the desktop
// program's "Add folder" and "Load file list" do.
#include <QHash>
#include <QString>
#include <QStringList>

// Empty when path is a regular file that can be read; else the reason: a name that is not
// UTF-8, or the system's ("No such file or directory", "Is a directory", "Not a regular file
// (a FIFO)", "Permission denied"). A FIFO or device is never opened.
QString inputFileProblem(const QString &path);

// "tavrin-cli: Couldn't create directory "DIR" ! REASON" on stderr: the string table's
// Main.CantCreateDirectory, then the system's reason from CreateFolderProblem (RunOptions.h).
void reportCreateFolderProblem(const QString &dir, const QString &reason);
// "tavrin-cli: NAME: REASON" on stderr, the same in every command. Further lines of the
// reason are indented below it.
void reportFileProblem(const QString &name, const QString &reason);
// The full name of a command's one FILE argument; empty, with the reason reported, when it
// cannot be read.
QString readableInputFile(const QString &given);

struct CliInputProblem {
    QString name;   // as given, or as the folder or list named it
    QString reason;
    int position = 0;   // how many of the files come before it
};

struct CliInputs {
    QStringList files;                   // full names, each once, in the order given
    QList<CliInputProblem> problems;     // the names that cannot be read
    QHash<QString, QString> treeRoots;   // full name -> the folder argument whose tree gave it
};

// A folder gives its supported files, down to the desktop program's depth, in its order; a
// ".lst" file the supported files it names; any other argument is taken as a file, whatever
// its extension. A name that cannot be read is left out, with its reason. "-" stands for the
// names on standard input, one a line.
CliInputs expandInputs(const QStringList &args);
