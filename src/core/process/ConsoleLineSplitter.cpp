/*
 * Splits console bytes into lines in one growing buffer. Feed scans for CR, LF and the length cap
 * and calls Flush at each line end. Flush decodes the buffer as UTF-8, passes it to the sink with
 * whether it replaces the previous entry, and empties the buffer. PutConsoleLine applies that
 * verdict to a plain string list.
 */
#include "core/process/ConsoleLineSplitter.h"

#include <utility>

TConsoleLineSplitter::TConsoleLineSplitter(LineSink onLine, bool bareLfEndsLine)
    : m_onLine(std::move(onLine)), m_bareLfEndsLine(bareLfEndsLine)
{
    m_line.reserve(ConsoleLineMax);
}

void TConsoleLineSplitter::Feed(const char *data, qsizetype size)
{
    const char *p = data;
    const char *const end = data + size;
    while (p < end) {
        const char c = *p;
        if (c == '\n') {
            // After CR LF the CR has already completed the line, so the LF only marks the next
            // line as new: "a" followed by CR and LF gives a single line.
            if (m_bareLfEndsLine && !m_afterCr)
                Flush();
            m_newLine = true;
            m_afterCr = false;
            ++p;
            continue;
        }
        if (c == '\r') {
            Flush();
            m_afterCr = true;
            ++p;
            continue;
        }
        m_afterCr = false;
        if (m_line.size() == ConsoleLineMax) {
            // A full line gets more text: keep the full piece as an entry, go on in a new one.
            m_newLine = true;
            Flush();
            m_newLine = true;
        }
        const char *q = p;
        const qsizetype room = ConsoleLineMax - m_line.size();
        while (q < end && q - p < room && *q != '\r' && *q != '\n')
            ++q;
        m_line.append(p, q - p);
        p = q;
    }
}

void TConsoleLineSplitter::Flush()
{
    const QString text = QString::fromUtf8(m_line);
    const bool replacesLast = !m_newLine;
    m_newLine = false;
    m_line.truncate(0);
    if (m_onLine)
        m_onLine(text, replacesLast);
}

void PutConsoleLine(QStringList &list, const QString &line, bool replacesLast)
{
    if (replacesLast && !list.isEmpty())
        list.last() = line;
    else
        list.append(line);
}
