#pragma once
// An INI document held in memory: section lines "[name]", key lines "key=value".
//
// Semantics of the Windows profile functions:
// - section and key names match without regard to letter case; blanks around names,
//   around "=" and at both ends of a value are ignored;
// - a line whose first non-blank character is ";" is a comment; lines before the first
//   section and lines without "=" are ignored on reading;
// - when a section or a key occurs twice, the first occurrence counts;
// - integers: decimal (optional sign), "0x…" (any case, longer than "0x") or "$…" hex,
//   32-bit; anything else yields the caller's default. Booleans are read as integers
//   (non-zero is true) and written as "1"/"0".
// Writes edit the lines in place: an existing key's line is replaced and every other line
// (comments, unknown keys, blank lines) is kept; a missing key is added after the last key
// of its section; a missing section is added at the end.
//
// Language files are read with IniDocument::fromFile; profile and settings files with
// IniFile (IniFile.h), which adds the file on disk.
#include <QString>
#include <QStringList>

class IniDocument
{
public:
    IniDocument() = default;
    // Parses text (line breaks CR LF, LF or CR).
    static IniDocument fromText(const QString &text);
    // Reads a file with TextFile's encoding rules; a missing or unreadable file gives an
    // empty document and *ok = false.
    static IniDocument fromFile(const QString &path, bool *ok = nullptr);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // Section names in file order (first spelling of each).
    QStringList Sections() const;
    // Key names of a section in file order (first occurrence of each).
    QStringList SectionKeys(const QString &section) const;

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    qint32 ReadInteger(const QString &section, const QString &key, qint32 def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, qint32 value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void DeleteKey(const QString &section, const QString &key);
    void EraseSection(const QString &section);

    // The document as text, every line followed by lineBreak() (the first line break of
    // the parsed text, else the platform's).
    QString toText() const;
    QString lineBreak() const { return m_lineBreak; }
    void setLineBreak(const QString &lineBreak) { m_lineBreak = lineBreak; }

    // The integer rules above, for values read elsewhere; false when text is no integer.
    static bool ParseIniInteger(const QString &text, qint32 *value);

private:
    int findSection(const QString &section) const;           // header line index or -1
    int sectionEnd(int headerLine) const;                    // next header line or size
    int findKey(int headerLine, const QString &key) const;   // key line index or -1

    QStringList m_lines;
    QString m_lineBreak;
};
