#pragma once
// The script a run writes instead of converting: the same FFmpeg calls, one block per file.
// Three dialects, chosen by the file's extension: a Windows batch file (.bat, CR LF), a POSIX
// sh script (.sh), and a jobs file (.jobs): one self-contained sh command per file, for GNU
// parallel or xargs -P. Names are quoted so that each stays one argument: single quotes in sh
// and jobs, "%" doubled inside the double quotes of a batch file.
#include "core/encoder/FFmpegArguments.h"
#include "core/encoder/FFmpegCommand.h"

#include <QString>
#include <QStringList>

enum class TScriptDialect { Bat, Sh, Jobs };

// ".sh" (any letter case) gives Sh, ".jobs" Jobs, every other name Bat.
TScriptDialect ScriptDialectFor(const QString &fileName);

class TBatchScript
{
public:
    explicit TBatchScript(TScriptDialect dialect);

    TScriptDialect Dialect() const { return m_dialect; }

    // Why the script cannot hold name as one argument. A batch or jobs file ends a command at
    // every line break, so a name holding CR or LF would split its command in two (an sh script
    // quotes it); cmd has no way to quote a double quote inside a quoted name, so it would end
    // the name and let the rest run as commands.
    enum class TNameFault { None, LineBreak, DoubleQuote };
    TNameFault NameFault(const QString &name) const;

    // The opening lines: the batch header (or the sh shebang) and the encoder's path; a jobs
    // file only keeps the path.
    void Begin(const QString &ffmpegExe);
    // One file's block: the pieces (batch file only), the "file N" comment, then one FFmpeg
    // call, or two for two passes. fileNo counts every checked row, skipped ones too. In a jobs
    // file: one line with the arguments of the direct run; two passes run in a fresh temporary
    // folder of their own, so their pass logs never meet another line's. An sh script and a
    // jobs file make the output's folder first and, with keepDates, give the output the input's
    // modification time after success, as the direct run does. newFolder: the output's folder
    // is a kept subfolder, which a batch file makes too when it is not there.
    void AddFile(int fileNo, const TFFmpegCommand &command, const QString &input, const QString &output,
                 bool keepDates = false, bool newFolder = false);
    // The closing lines: an empty line and the wait for a key (none in a jobs file).
    void End();

    const QStringList &Lines() const { return m_lines; }
    // The whole script with the dialect's line break after every line.
    QString Text() const;
    // Writes Text() atomically; an sh script is made executable. False on failure, with the
    // system's reason in *why. kept: the inputs, never replaced.
    bool SaveToFile(const QString &fileName, QString *why = nullptr, const QStringList &kept = {}) const;

private:
    QString quoteName(const QString &name) const;
    QString jobLine(const TFFmpegCommand &command, const QString &input, const QString &output, bool keepDates) const;
    // "mkdir -p 'FOLDER'" for the output, and "touch -c -r 'INPUT' 'OUTPUT'".
    QString makeFolder(const QString &output) const;
    QString keepDate(const QString &input, const QString &output) const;

    TScriptDialect m_dialect;
    QString m_ffmpeg;
    QStringList m_lines;
};
