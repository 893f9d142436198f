#pragma once
// Words of an FFmpeg command line. Nothing goes through a shell: each builder piece is split
// into words with shell-like rules (the user's additional parameters may quote), and the input
// and output names are single arguments whatever characters they hold.

#include <QString>
#include <QStringList>

// Splits text into words: blanks separate; '...' keeps everything literally; "..." keeps
// everything but lets \" \\ \$ \` stand for the character; outside quotes a backslash keeps
// the next character. An unclosed quote runs to the end.
QStringList SplitArguments(const QString &text);
// The word as it must be typed to come back from SplitArguments unchanged.
QString QuoteArgument(const QString &word);

// text inside single quotes for sh ('it'\''s'): the shell hands it over unchanged.
QString ShellQuote(const QString &text);
// A name inside double quotes for a batch file, every "%" doubled.
QString BatQuote(const QString &name);
