#pragma once
// The error log of conversion runs: one entry per failed encoder pass, kept in memory and
// shown by the error window; saved only on request.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

struct TErrorEntry {
    qint32 Number = 0;   // 0 or less: no "Error # " heading
    QDateTime When;
    QString InputFile;
    QString OutputFile;
    QString Text;   // for encoder failures "ExitCode: N" CR LF [cause CR LF] the filtered output
};

// The lines of one entry as the log shows them, headings in the current language.
QStringList ErrorEntryLines(const TErrorEntry &entry);

// The entry text of an encoder failure; a known cause (a full disk, a refused file, a short
// output) comes on the line after the exit code.
QString EncoderFailureText(quint32 exitCode, const QString &encoderOutput, const QString &cause = QString());

// Where saving proposes to put the log: "Tavrin_Errors.log" in the layout's StateDir (the
// program directory of a portable program).
QString DefaultErrorLogFileName();

// Writes the lines with the platform's line break after each, atomically. False on failure.
bool SaveErrorLogText(const QString &fileName, const QStringList &lines);

class TErrorLog : public QObject
{
    Q_OBJECT
public:
    explicit TErrorLog(QObject *parent = nullptr);

    // Entries added in the current run (the run counts before each AddErrorEntry).
    qint32 ErrorCount = 0;

    // A new run: count 0, log empty.
    void ResetErrorLog();
    // Appends one entry stamped with the clock now.
    void AddErrorEntry(const QString &text, const QString &inputFile, const QString &outputFile, qint32 number);
    // Empties the log; the count (and so the numbering) stays.
    void Clear();

    const QList<TErrorEntry> &Entries() const { return m_entries; }
    QStringList Lines() const;
    // The line of Lines() where the text of inputFile's last entry starts ("ExitCode: N", then
    // the reason); the first entry's when inputFile has none; -1 when the log is empty.
    int TextLineOf(const QString &inputFile) const;

signals:
    void cleared();
    void entryAdded(const QStringList &lines);

private:
    QList<TErrorEntry> m_entries;
};
