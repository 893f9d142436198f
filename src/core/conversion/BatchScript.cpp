/*
 * Builds a script line by line in m_lines. Begin writes the header, AddFile writes one block per
 * file and End writes the closing lines; Text or SaveToFile then joins them with the dialect's
 * line break. Begin must come first, because it stores the encoder path that jobs lines call. A
 * batch file hands FFmpeg its pieces through set variables and BatCall; an sh script writes ShCall
 * lines; a jobs file builds each call from the argument list and quotes every word.
 */
#include "core/conversion/BatchScript.h"

#include "core/app/TextFile.h"
#include "core/encoder/FFmpegArguments.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {
// The rule of slashes on both sides of each file's comment line.
const QLatin1StringView Slashes("/////////////////////////////////");
}   // namespace

TScriptDialect ScriptDialectFor(const QString &fileName)
{
    // ".jobs" is tested first: "run.JOBS" gives Jobs, "run.Sh" gives Sh, and "run.txt" gives Bat.
    if (fileName.endsWith(QLatin1String(".jobs"), Qt::CaseInsensitive))
        return TScriptDialect::Jobs;
    return fileName.endsWith(QLatin1String(".sh"), Qt::CaseInsensitive) ? TScriptDialect::Sh : TScriptDialect::Bat;
}

TBatchScript::TBatchScript(TScriptDialect dialect) : m_dialect(dialect) {}

TBatchScript::TNameFault TBatchScript::NameFault(const QString &name) const
{
    // Every sh name is single-quoted, so nothing is refused there. A jobs file quotes the same way
    // but refuses line breaks, because it is read one line per job.
    if (m_dialect == TScriptDialect::Sh)
        return TNameFault::None;
    if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')))
        return TNameFault::LineBreak;
    if (m_dialect == TScriptDialect::Bat && name.contains(QLatin1Char('"')))
        return TNameFault::DoubleQuote;
    return TNameFault::None;
}

QString TBatchScript::quoteName(const QString &name) const
{
    // Only a batch file uses double quotes; sh and jobs files both use single quotes.
    return m_dialect == TScriptDialect::Bat ? BatQuote(name) : ShellQuote(name);
}

void TBatchScript::Begin(const QString &ffmpegExe)
{
    m_ffmpeg = ffmpegExe;
    // A jobs file gets no header lines; each of its lines names the encoder itself through
    // m_ffmpeg.
    if (m_dialect == TScriptDialect::Jobs)
        return;
    if (m_dialect == TScriptDialect::Sh) {
        m_lines << QStringLiteral("#!/bin/sh");
        m_lines << QLatin1String("ffmpeg=") + quoteName(ffmpegExe);
    } else {
        m_lines << QStringLiteral("@echo off");
        m_lines << QLatin1String("set ffmpeg=") + quoteName(ffmpegExe);
    }
}

QString TBatchScript::makeFolder(const QString &output) const
{
    // -p makes any missing parent folders and succeeds when the folder already exists.
    return QLatin1String("mkdir -p ") + ShellQuote(QFileInfo(output).path());
}

QString TBatchScript::keepDate(const QString &input, const QString &output) const
{
    // -c: never a file where FFmpeg made none.
    return QLatin1String("touch -c -r ") + ShellQuote(input) + QLatin1Char(' ') + ShellQuote(output);
}

QString TBatchScript::jobLine(const TFFmpegCommand &command, const QString &input, const QString &output,
                              bool keepDates) const
{
    // Chained with &&, so a failed encode leaves the output's date alone.
    const QString touch = keepDates ? QLatin1String(" && ") + keepDate(input, output) : QString();
    auto call = [&](int passNo) {
        QStringList words{quoteName(m_ffmpeg)};
        for (const QString &arg : command.ArgumentList(input, output, passNo))
            words << QuoteArgument(arg);
        return words.join(QLatin1Char(' '));
    };
    if (!command.TwoPass())
        return makeFolder(output) + QLatin1String(" && ") + call(0) + touch;
    // The passes run where their log is written, as in a direct run.
    return makeFolder(output) + QLatin1String(" && d=$(mktemp -d) && cd \"$d\" && ") + call(1) + QLatin1String(" && ")
           + call(2) + touch + QLatin1String("; s=$?; cd / && rm -rf \"$d\"; exit $s");
}

// A batch file sets the pieces as variables and calls FFmpeg with them, as cmd hands the
// text on unchanged. An sh script writes every argument single-quoted instead: a variable
// would need eval to split, and eval would expand "$HOME" or run "$(...)" from the typed
// parameters.
void TBatchScript::AddFile(int fileNo, const TFFmpegCommand &command, const QString &input, const QString &output,
                           bool keepDates, bool newFolder)
{
    if (m_dialect == TScriptDialect::Jobs) {
        m_lines << jobLine(command, input, output, keepDates);
        return;
    }
    const TCommandPieces &pieces = command.Pieces();
    const bool sh = m_dialect == TScriptDialect::Sh;
    auto assign = [&](const char *name, const QString &value) {
        m_lines << QLatin1String("set ") + QLatin1String(name) + QLatin1Char('=') + value;
    };
    // Codec and extra parameters are set before the file's comment line; the per-file video and
    // audio parameters are set after it.
    if (!sh) {
        assign("VCodec", pieces.VC);
        assign("ACodec", pieces.AC);
        assign("AdvParams", pieces.ADV);
        assign("AddParams", pieces.ADD);
    }
    m_lines << QString();
    m_lines << (sh ? QLatin1String("# ") : QLatin1String("rem ")) + Slashes + QLatin1String(" file ")
                   + QString::number(fileNo) + QLatin1Char(' ') + Slashes;
    if (!sh) {
        assign("VParams", pieces.VP);
        assign("AParams", pieces.AP);
    }
    // An sh script always makes the folder, since mkdir -p does nothing when it exists. A batch
    // file does so only for a kept subfolder, and the trailing backslash makes the test look for a
    // folder.
    if (sh) {
        m_lines << makeFolder(output);
    } else if (newFolder) {
        const QString folder = QFileInfo(output).path();
        m_lines << QLatin1String("if not exist ") + BatQuote(folder + QLatin1Char('\\')) + QLatin1String(" mkdir ")
                       + BatQuote(folder);
    }
    const QList<int> passes = command.Passes();
    for (int passNo : passes) {
        if (!sh) {
            m_lines << command.BatCall(input, output, passNo);
            continue;
        }
        QString call = command.ShCall(input, output, passNo);
        // With passes 1 and 2, only the second call carries the touch, and && runs it only when
        // that pass succeeded.
        if (keepDates && passNo == passes.last())
            call += QLatin1String(" && ") + keepDate(input, output);
        m_lines << call;
    }
}

void TBatchScript::End()
{
    if (m_dialect == TScriptDialect::Jobs)
        return;
    m_lines << QString();
    if (m_dialect == TScriptDialect::Sh) {
        // Only a terminal waits: from cron, ssh or a pipe the script ends on its own.
        m_lines << QStringLiteral("if [ -t 0 ]; then printf 'Press Enter to continue... '; read dummy; fi");
    } else {
        // Keeps the console window open until a key is pressed.
        m_lines << QStringLiteral("pause");
    }
}

QString TBatchScript::Text() const
{
    // Every line, the last one included, ends with the break; only a batch file uses CR LF.
    const QString lineBreak = m_dialect == TScriptDialect::Bat ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString &line : m_lines)
        text += line + lineBreak;
    return text;
}

bool TBatchScript::SaveToFile(const QString &fileName, QString *why, const QStringList &kept) const
{
    if (!WriteTextFileAtomic(fileName, Text(), why, kept))
        return false;
    if (m_dialect == TScriptDialect::Sh) {
        // Runnable by whoever may read it, as chmod +x under the umask gives.
        QFileDevice::Permissions mode = QFile::permissions(fileName);
        for (const auto &[read, exe] : {std::pair{QFile::ReadOwner, QFile::ExeOwner},
                                        {QFile::ReadUser, QFile::ExeUser},
                                        {QFile::ReadGroup, QFile::ExeGroup},
                                        {QFile::ReadOther, QFile::ExeOther}}) {
            if (mode.testFlag(read))
                mode |= exe;
        }
        QFile::setPermissions(fileName, mode);
    }
    return true;
}
