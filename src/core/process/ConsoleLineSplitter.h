#pragma once
// Cuts a console program's output into lines. A CR completes the current line; the line after
// an LF becomes a new entry of the output, while a line completed by a bare CR replaces the
// last entry, so progress updates overwrite one another in place. Lines are at most
// ConsoleLineMax bytes; a longer one is cut into pieces of that size, each an entry of its own.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

constexpr int ConsoleLineMax = 20480;

// Windows consoles turn a program's "\n" into CR LF, so there an LF alone only starts a new
// entry. Elsewhere programs (FFmpeg included) end lines with a bare LF, which therefore
// completes the line as CR LF would.
#ifdef Q_OS_WIN
constexpr bool ConsoleBareLfEndsLine = false;
#else
constexpr bool ConsoleBareLfEndsLine = true;
#endif

class TConsoleLineSplitter
{
public:
    // Every completed line; replacesLast: it takes the place of the last entry rather than
    // becoming a new one.
    using LineSink = std::function<void(const QString &line, bool replacesLast)>;

    explicit TConsoleLineSplitter(LineSink onLine, bool bareLfEndsLine = ConsoleBareLfEndsLine);

    void Feed(const char *data, qsizetype size);
    // Completes the current line, even an empty one.
    void Flush();

private:
    LineSink m_onLine;
    bool m_bareLfEndsLine;
    QByteArray m_line;
    bool m_newLine = true;    // the next completed line is appended rather than replacing the last
    bool m_afterCr = false;   // the previous byte was a CR (so a following LF ends nothing more)
};

// Puts a completed line into a list as the splitter says; an empty list takes a replacement
// as a new entry.
void PutConsoleLine(QStringList &list, const QString &line, bool replacesLast);
