/*
 * Keeps an INI document as its list of text lines and answers every read and write by scanning
 * those lines again, so comments, blank lines and unknown keys survive edits untouched.
 * findSection finds the first matching header, sectionEnd gives the next header or the line count,
 * and findKey searches only between the two; every read and write of a key goes through these.
 * Writes edit m_lines in place, and toText joins them with the stored line break.
 */
#include "core/app/IniDocument.h"

#include "core/app/TextFile.h"

namespace {

bool isComment(const QString &trimmed)
{
    // Callers pass the line already trimmed, so blanks before ";" do not stop it being a comment.
    return trimmed.startsWith(u';');
}

// The name of a section line ("[ name ]" -> "name"), or a null string for other lines.
QString sectionName(const QString &line)
{
    // Text after the closing bracket is dropped, so "[a] x" names "a"; "[a" with no "]" is no
    // section line.
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return {};
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return {};
    QString name = t.mid(1, close - 1).trimmed();
    // A null result means "not a section line", so the empty name of "[]" or "[  ]" is made
    // non-null and still counts as a header.
    if (name.isNull())
        name = QLatin1String("");
    return name;
}

// Splits a key line; false for comments, blank lines and lines without "=".
bool splitKeyLine(const QString &line, QString *key, QString *value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || isComment(t))
        return false;
    // eq == 0 is a line such as "=x" with no key; the value keeps everything after the first "=",
    // so "a=b=c" gives key "a" and value "b=c".
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    if (key->isEmpty())
        return false;
    // value may be null when the caller needs only the key name.
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}   // namespace

IniDocument IniDocument::fromText(const QString &text)
{
    IniDocument doc;
    // The text's own line break is kept so toText writes the document back with it.
    doc.m_lines = SplitTextLines(text);
    doc.m_lineBreak = DetectLineBreak(text);
    return doc;
}

IniDocument IniDocument::fromFile(const QString &path, bool *ok)
{
    // ok is passed straight through; a failed read parses as an empty document.
    return fromText(ReadTextFile(path, ok));
}

int IniDocument::findSection(const QString &section) const
{
    // The first matching header wins, so a later section of the same name is never found.
    const QString wanted = section.trimmed();
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString name = sectionName(m_lines.at(i));
        if (!name.isNull() && sameName(name, wanted))
            return i;
    }
    return -1;
}

int IniDocument::sectionEnd(int headerLine) const
{
    // Any header ends a section, a repeat of the same name too, so keys under a duplicate section
    // lie outside the first one's range.
    for (int i = headerLine + 1; i < m_lines.size(); ++i) {
        if (!sectionName(m_lines.at(i)).isNull())
            return i;
    }
    return int(m_lines.size());
}

int IniDocument::findKey(int headerLine, const QString &key) const
{
    const QString wanted = key.trimmed();
    const int end = sectionEnd(headerLine);
    QString name;
    // The scan starts after the header, so lines before the first section are never keys; the
    // first matching key wins.
    for (int i = headerLine + 1; i < end; ++i) {
        if (splitKeyLine(m_lines.at(i), &name, nullptr) && sameName(name, wanted))
            return i;
    }
    return -1;
}

bool IniDocument::SectionExists(const QString &section) const
{
    return findSection(section) >= 0;
}

bool IniDocument::ValueExists(const QString &section, const QString &key) const
{
    const int header = findSection(section);
    return header >= 0 && findKey(header, key) >= 0;
}

QStringList IniDocument::Sections() const
{
    QStringList names;
    for (const QString &line : m_lines) {
        const QString name = sectionName(line);
        // The case-insensitive check keeps the first spelling: "[Main]" then "[MAIN]" gives just
        // "Main".
        if (!name.isNull() && !names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

QStringList IniDocument::SectionKeys(const QString &section) const
{
    QStringList keys;
    const int header = findSection(section);
    if (header < 0)
        return keys;
    const int end = sectionEnd(header);
    QString name;
    for (int i = header + 1; i < end; ++i) {
        if (splitKeyLine(m_lines.at(i), &name, nullptr) && !keys.contains(name, Qt::CaseInsensitive))
            keys.append(name);
    }
    return keys;
}

QString IniDocument::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const int header = findSection(section);
    if (header < 0)
        return def;
    const int line = findKey(header, key);
    if (line < 0)
        return def;
    QString name, value;
    // A key with an empty value, "a=", returns an empty string, not def.
    splitKeyLine(m_lines.at(line), &name, &value);
    return value;
}

bool IniDocument::ParseIniInteger(const QString &text, qint32 *value)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint32 result = 0;
    // The size check sends a bare "0x" to the decimal branch, where it fails; "$" alone leaves no
    // digits and fails too.
    if (t.startsWith(u'$') || (t.size() > 2 && t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))) {
        const QString digits = t.mid(t.startsWith(u'$') ? 1 : 2);
        // Hex takes every 32-bit pattern ("$FFFFFFFF" is -1), as the profile functions do.
        if (!digits.isEmpty() && !digits.startsWith(u'+') && !digits.startsWith(u'-')) {
            // Parsed unsigned and then cast, so "0x80000000" gives -2147483648; a sign after the
            // prefix, as in "$-1", is refused.
            const uint bits = digits.toUInt(&ok, 16);
            result = qint32(bits);
        }
    } else {
        // Decimal takes an optional sign and must fit 32 bits; "3.5" or "12abc" fail.
        result = t.toInt(&ok, 10);
    }
    // On failure *value is left as it was.
    if (ok && value)
        *value = result;
    return ok;
}

qint32 IniDocument::ReadInteger(const QString &section, const QString &key, qint32 def) const
{
    qint32 value = def;
    // A missing key reads as a null string, which fails to parse and so gives def.
    if (!ParseIniInteger(ReadString(section, key, QString()), &value))
        return def;
    return value;
}

bool IniDocument::ReadBool(const QString &section, const QString &key, bool def) const
{
    // def becomes 1 or 0, so a missing or non-numeric value returns def; any non-zero number, such
    // as "2" or "-1", is true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniDocument::WriteString(const QString &section, const QString &key, const QString &value)
{
    // The value goes in as given; ReadString trims it, so blanks at its ends are lost on the next
    // read.
    const QString keyLine = key.trimmed() + u'=' + value;
    int header = findSection(section);
    if (header < 0) {
        // A missing section goes at the end with its trimmed name and this one key.
        m_lines.append(u'[' + section.trimmed() + u']');
        m_lines.append(keyLine);
        return;
    }
    const int line = findKey(header, key);
    if (line >= 0) {
        m_lines[line] = keyLine;
        return;
    }
    // After the last key of the section, so comments or blank lines that lead into the
    // next section stay where they are.
    int insertAt = header + 1;
    const int end = sectionEnd(header);
    QString name;
    // Example: header at 3, keys at 4 and 5, a comment at 6, next header at 7: insertAt ends at 6.
    // With no key lines the key goes right after the header.
    for (int i = header + 1; i < end; ++i) {
        if (splitKeyLine(m_lines.at(i), &name, nullptr))
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, keyLine);
}

void IniDocument::WriteInteger(const QString &section, const QString &key, qint32 value)
{
    WriteString(section, key, QString::number(value));
}

void IniDocument::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniDocument::DeleteKey(const QString &section, const QString &key)
{
    const int header = findSection(section);
    if (header < 0)
        return;
    const int line = findKey(header, key);
    // Only the first matching line goes; a duplicate further down then becomes the one read.
    if (line >= 0)
        m_lines.removeAt(line);
}

void IniDocument::EraseSection(const QString &section)
{
    const int header = findSection(section);
    if (header < 0)
        return;
    const int end = sectionEnd(header);
    // Removes the header and every line up to the next header, comments and blanks included; a
    // later section of the same name stays.
    m_lines.remove(header, end - header);
}

QString IniDocument::toText() const
{
    // The last line is followed by a break too; an empty document gives empty text.
    const QString lb = m_lineBreak.isEmpty() ? DetectLineBreak(QString()) : m_lineBreak;
    QString text;
    for (const QString &line : m_lines) {
        text += line;
        text += lb;
    }
    return text;
}
