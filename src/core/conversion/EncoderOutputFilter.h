#pragma once
// Removing the encoder's noise (banner, library versions, known harmless warnings) from its
// output before it is shown or logged. Each line is looked at once, as it arrives, so the work
// grows with the output, not with its square; what is kept stays within a fixed budget.
#include "core/process/OutputLines.h"

#include <QString>
#include <QStringList>
#include <optional>

// True when line is one of the known noise lines that never reach the output box.
bool IsEncoderNoiseLine(const QString &line);

// What the filter keeps of one line: nothing for an empty or noise line; for a line holding
// the banner glued to a progress line ("...ffmpeg.org)frame="), only the progress part.
std::optional<QString> FilteredEncoderLine(const QString &line);

// What a line did to the kept output.
enum class TOutputChange { None, Appended, ReplacedLast, RemovedLast };

// The encoder's output of one pass as the progress window and the error log see it.
class TEncoderOutput
{
public:
    // One completed line as the console splitter hands it on (replacesLast: a progress update
    // in place of the last entry). A filtered-out line that would replace the last entry
    // removes that entry, as filtering the whole output after the replacement would.
    TOutputChange Add(const QString &line, bool replacesLast = false);
    // A new pass: nothing kept, a new generation.
    void Clear();

    bool IsEmpty() const { return m_lines.IsEmpty(); }
    QString Last() const { return m_lines.Last(); }
    QStringList Lines() const { return m_lines.Lines(); }
    // Changes with every Clear, so a display that follows the changes knows to start over.
    quint32 Generation() const { return m_generation; }

private:
    TOutputLines m_lines;
    quint32 m_generation = 0;
};
