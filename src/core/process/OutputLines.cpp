/*
 * Keeps output in two bounded lists. The head fills first until adding a line would pass its line
 * or character budget. From then on every new entry goes to the tail, which drops and counts its
 * oldest entries once it is over budget. Replacements edit the last entry in place and keep each
 * part's character total in step. Lines() joins the head, a drop marker and the tail.
 */
#include "core/process/OutputLines.h"

// Budgets below 1 become 1.
TOutputLines::TOutputLines(qsizetype partLines, qsizetype partChars)
    : m_partLines(qMax<qsizetype>(partLines, 1)), m_partChars(qMax<qsizetype>(partChars, 1))
{}

void TOutputLines::Put(const QString &line, bool replacesLast)
{
    if (replacesLast && !m_tail.isEmpty()) {
        m_tailChars += line.size() - m_tail.last().size();
        m_tail.last() = line;
        trimTail();
        return;
    }
    // With the head full and the tail empty, a replacement falls through and becomes a new tail
    // entry.
    if (replacesLast && !m_head.isEmpty() && !m_headFull) {
        m_headChars += line.size() - m_head.last().size();
        m_head.last() = line;
        return;
    }
    if (!m_headFull && m_head.size() < m_partLines && m_headChars + line.size() <= m_partChars) {
        m_head.append(line);
        m_headChars += line.size();
        return;
    }
    m_headFull = true;
    m_tail.append(line);
    m_tailChars += line.size();
    trimTail();
}

void TOutputLines::trimTail()
{
    // The tail never drops its last entry, so a single line longer than partChars is still kept.
    // For example, with partChars 10 and entries of 6 and 8 characters, the 6 goes and m_dropped
    // becomes 1.
    while (m_tail.size() > 1 && (m_tail.size() > m_partLines || m_tailChars > m_partChars)) {
        m_tailChars -= m_tail.first().size();
        m_tail.removeFirst();
        ++m_dropped;
    }
}

void TOutputLines::RemoveLast()
{
    if (!m_tail.isEmpty()) {
        m_tailChars -= m_tail.last().size();
        m_tail.removeLast();
    } else if (!m_head.isEmpty()) {
        m_headChars -= m_head.last().size();
        m_head.removeLast();
    }
}

void TOutputLines::Clear()
{
    m_head.clear();
    m_tail.clear();
    m_headChars = m_tailChars = 0;
    m_headFull = false;
    m_dropped = 0;
}

QString TOutputLines::Last() const
{
    if (!m_tail.isEmpty())
        return m_tail.last();
    return m_head.isEmpty() ? QString() : m_head.last();
}

QString TOutputLines::LastWords() const
{
    for (const QStringList *part : {&m_tail, &m_head}) {
        for (auto it = part->crbegin(); it != part->crend(); ++it) {
            if (!it->trimmed().isEmpty())
                return it->trimmed();
        }
    }
    return QString();
}

QStringList TOutputLines::Lines() const
{
    QStringList lines = m_head;
    if (m_dropped > 0)
        lines.append(DroppedLinesText(m_dropped));
    lines.append(m_tail);
    return lines;
}

QString DroppedLinesText(qint64 count)
{
    return QStringLiteral("[... %1 lines not kept ...]").arg(count);
}
