#pragma once
// What a child printed, kept within a fixed budget whatever it prints: the first lines (the
// banner and stream report the tools read) and the last lines (where an error shows). Lines
// in between that do not fit are counted, not kept.
#include <QString>
#include <QStringList>

class TOutputLines
{
public:
    static constexpr qsizetype DefaultPartLines = 1000;
    static constexpr qsizetype DefaultPartChars = 2 * 1024 * 1024;

    // Each part (first lines, last lines) holds at most partLines lines and partChars characters
    // (the last line kept may pass the character budget by one line).
    explicit TOutputLines(qsizetype partLines = DefaultPartLines, qsizetype partChars = DefaultPartChars);

    // Puts a completed line as the console shows it: a new entry, or in place of the last one.
    void Put(const QString &line, bool replacesLast = false);
    void RemoveLast();
    void Clear();

    bool IsEmpty() const { return m_head.isEmpty() && m_tail.isEmpty(); }
    qsizetype Count() const { return m_head.size() + m_tail.size(); }
    qint64 Dropped() const { return m_dropped; }
    // The last entry kept; empty when there is none.
    QString Last() const;
    // The last entry that is not blank, trimmed (where a tool says why it failed); empty when none.
    QString LastWords() const;
    // The entries kept; when lines were let go, one entry saying how many stands in their place.
    QStringList Lines() const;

private:
    void trimTail();

    qsizetype m_partLines;
    qsizetype m_partChars;
    QStringList m_head;
    QStringList m_tail;
    qsizetype m_headChars = 0;
    qsizetype m_tailChars = 0;
    bool m_headFull = false;   // once set, every new entry goes to the tail
    qint64 m_dropped = 0;
};

// The entry that stands for lines let go.
QString DroppedLinesText(qint64 count);
