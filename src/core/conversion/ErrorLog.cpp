/*
 * Formats, keeps and saves the error log. TErrorLog holds its entries in memory and signals each
 * new entry with its formatted lines, and each clear, so a view can append or start over.
 * ErrorEntryLines is the single formatter behind the signals, Lines and TextLineOf, so a line
 * position computed by TextLineOf matches what is shown. EncoderFailureText builds an entry's
 * text, and SaveErrorLogText writes the lines to a file.
 */
#include "core/conversion/ErrorLog.h"

#include "core/app/AppLayout.h"
#include "core/app/AppParams.h"
#include "core/app/TextFile.h"
#include "core/lang/AppStrings.h"

#include <QDir>
#include <QLocale>

namespace {

// The locale's long time format (with seconds) without a time-zone field.
QString LongTimeText(const QTime &time)
{
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Removes the time-zone field; trimming then drops a space that this leaves at either end.
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

}   // namespace

QStringList ErrorEntryLines(const TErrorEntry &entry)
{
    const TErrorsModuleStrings &t = AppStrings().Errors;
    const QLatin1Char blank(' ');
    QStringList lines;
    // A number of 0 or below gives neither the "Error #" heading nor its underline.
    if (entry.Number > 0) {
        lines << t.EntryNumber + blank + QString::number(entry.Number);
        lines << QStringLiteral("----------");
    }
    lines << t.EntryDateTime + blank + QLocale::system().toString(entry.When.date(), QLocale::ShortFormat)
                 + QLatin1String(" / ") + LongTimeText(entry.When.time());
    lines << t.EntryInputFile + blank + entry.InputFile;
    lines << t.EntryOutputFile + blank + entry.OutputFile;
    lines << SplitTextLines(entry.Text);
    // A closing ruler; TextLineOf counts on it being exactly one line after the text.
    lines << QString(69, QLatin1Char('-'));
    return lines;
}

QString EncoderFailureText(quint32 exitCode, const QString &encoderOutput, const QString &cause)
{
    // CR LF follows the exit code and the cause, whatever the platform.
    QString text = QLatin1String("ExitCode: ") + QString::number(exitCode) + QLatin1String("\r\n");
    if (!cause.isEmpty())
        text += cause + QLatin1String("\r\n");
    return text + encoderOutput;
}

QString DefaultErrorLogFileName()
{
    return QDir(AppLayout().StateDir).filePath(QStringLiteral("Tavrin_Errors.log"));
}

bool SaveErrorLogText(const QString &fileName, const QStringList &lines)
{
    const QString lineBreak = DetectLineBreak(QString());
    QString text;
    for (const QString &line : lines)
        text += line + lineBreak;
    return WriteTextFileAtomic(fileName, text);
}

TErrorLog::TErrorLog(QObject *parent) : QObject(parent) {}

void TErrorLog::ResetErrorLog()
{
    ErrorCount = 0;
    // Clear also emits cleared, so an open view empties itself.
    Clear();
}

void TErrorLog::AddErrorEntry(const QString &text, const QString &inputFile, const QString &outputFile, qint32 number)
{
    TErrorEntry entry;
    entry.Number = number;
    entry.When = QDateTime::currentDateTime();
    entry.InputFile = inputFile;
    entry.OutputFile = outputFile;
    entry.Text = text;
    m_entries.append(entry);
    // Only the new entry's lines are sent, so a view appends them instead of rebuilding.
    emit entryAdded(ErrorEntryLines(entry));
}

void TErrorLog::Clear()
{
    m_entries.clear();
    emit cleared();
}

QStringList TErrorLog::Lines() const
{
    QStringList lines;
    for (const TErrorEntry &entry : m_entries)
        lines << ErrorEntryLines(entry);
    return lines;
}

int TErrorLog::TextLineOf(const QString &inputFile) const
{
    int line = 0, found = -1;
    for (const TErrorEntry &e : m_entries) {
        const QStringList lines = ErrorEntryLines(e);
        // The heading lines come before the text, one closing line after it.
        const int text = line + int(lines.size() - SplitTextLines(e.Text).size()) - 1;
        // The first entry is the fallback. Each later entry with the same input replaces it, so
        // the last match wins.
        if (found < 0 || e.InputFile == inputFile)
            found = text;
        line += int(lines.size());
    }
    return found;
}
