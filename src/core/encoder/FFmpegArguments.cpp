/*
 * Turns text into argument words with shell-like quoting, and words back into text. SplitArguments
 * scans the text once, growing the current word and emitting it at each unquoted blank.
 * QuoteArgument leaves words made only of harmless characters bare and sends the rest to
 * ShellQuote, so splitting its result gives the word back. BatQuote wraps a name for a batch file
 * instead.
 */
#include "core/encoder/FFmpegArguments.h"

#include <QRegularExpression>

QStringList SplitArguments(const QString &text)
{
    QStringList words;
    QString word;
    // inWord tells "no word yet" from "an empty word": '' or "" sets it, so an empty quoted word
    // is still emitted.
    bool inWord = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'')) {
            inWord = true;
            const qsizetype end = text.indexOf(QLatin1Char('\''), i + 1);
            // With no closing quote, stop is the text's end and the rest is taken. i lands on the
            // closing quote, which the loop's ++i skips: a'b c'd gives the single word "ab cd".
            const qsizetype stop = end < 0 ? text.size() : end;
            word += text.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == QLatin1Char('"')) {
            inWord = true;
            for (++i; i < text.size() && text[i] != QLatin1Char('"'); ++i) {
                // Inside double quotes a backslash escapes only these four characters; before any
                // other it stays, so "a\nb" keeps the backslash. The loop leaves i on the closing
                // quote, which the outer ++i skips.
                if (text[i] == QLatin1Char('\\') && i + 1 < text.size()
                    && QStringLiteral("\"\\$`").contains(text[i + 1]))
                    ++i;
                word += text[i];
            }
        } else if (c == QLatin1Char('\\')) {
            inWord = true;
            // A backslash as the last character is dropped.
            if (i + 1 < text.size())
                word += text[++i];
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            word += c;
        }
    }
    if (inWord)
        words << word;
    return words;
}

QString QuoteArgument(const QString &word)
{
    // The class holds no blank, quote or backslash, so these words split back unchanged; the empty
    // word fails "+" and becomes ''.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_+=:,./@%^-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    return ShellQuote(word);
}

QString ShellQuote(const QString &text)
{
    QString quoted = text;
    // Each quote closes the quoting, adds an escaped quote and reopens it: it's becomes 'it'\''s',
    // which SplitArguments also reads back as it's.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString BatQuote(const QString &name)
{
    QString doubled = name;
    // The surrounding quotes keep blanks in the name inside one word.
    doubled.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}
