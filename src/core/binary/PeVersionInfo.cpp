/*
 * Finds the version resource by walking the PE resource tree in the file: type 16 in the root
 * directory, then the first name and its first language, down to a data entry whose address and
 * size give the bytes. Those bytes are parsed as a tree of blocks, each with a length, a value
 * length, a type and a UTF-16 key, and with children after the value on 4-byte boundaries. Parse
 * takes the first translation from VarFileInfo, picks the string table with that key, and keeps
 * its strings for StringValue.
 */
#include "core/binary/PeVersionInfo.h"

#include "core/binary/BinaryRead.h"
#include "core/binary/PeFile.h"

#include <QFile>

namespace {

constexpr quint32 ResourceTypeVersion = 16;
constexpr quint32 SubdirectoryFlag = 0x80000000u;
// Caps one directory's entries, so a corrupt count reads at most 4096 * 8 bytes.
constexpr int MaxDirectoryEntries = 4096;

struct TDirEntry {
    quint32 Name;
    quint32 Offset;   // relative to the start of the resource section
};

// The entries of one resource directory; empty when it cannot be read.
QList<TDirEntry> ReadDirectory(QFile &file, qint64 base, quint32 offset)
{
    QByteArray header;
    if (!ReadExactly(file, base + offset, 16, header))
        return {};
    // The header's counts of named and numbered entries at 12 and 14 add up: 3 named and 2
    // numbered read 40 bytes after the 16-byte header.
    const int count = qMin(LittleU16(header, 12) + LittleU16(header, 14), MaxDirectoryEntries);
    QByteArray raw;
    if (!ReadExactly(file, base + offset + 16, qint64(count) * 8, raw))
        return {};
    QList<TDirEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.append({LittleU32(raw, i * 8), LittleU32(raw, i * 8 + 4)});
    return entries;
}

// The bytes of the first version resource, or empty.
QByteArray ReadVersionResource(const TPeFile &pe)
{
    if (!pe.IsValidPeFile() || pe.ResourceRva() == 0)
        return {};
    // Every directory and data-entry offset is relative to this file position of the resource
    // section.
    const qint64 base = pe.RvaToOffset(pe.ResourceRva());
    if (base < 0)
        return {};
    QFile file(pe.FileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};

    quint32 next = 0;
    bool found = false;
    for (const TDirEntry &e : ReadDirectory(file, base, 0)) {
        // The type entry must be numbered (high bit of Name clear) with value 16 and must point to
        // a subdirectory (high bit of Offset set); the flag is masked off to leave the offset.
        if (!(e.Name & SubdirectoryFlag) && e.Name == ResourceTypeVersion && (e.Offset & SubdirectoryFlag)) {
            next = e.Offset & ~SubdirectoryFlag;
            found = true;
            break;
        }
    }
    if (!found)
        return {};
    // First name, then its first language.
    for (int level = 0; level < 2; ++level) {
        const QList<TDirEntry> entries = ReadDirectory(file, base, next);
        if (entries.isEmpty())
            return {};
        const bool wantSubdirectory = level == 0;
        // The name level must lead to another directory and the language level to a data entry;
        // any other shape gives no resource.
        if (bool(entries.first().Offset & SubdirectoryFlag) != wantSubdirectory)
            return {};
        next = entries.first().Offset & ~SubdirectoryFlag;
    }
    QByteArray dataEntry;
    if (!ReadExactly(file, base + next, 8, dataEntry))
        return {};
    // The data entry holds a virtual address, not a section-relative offset, so it goes through
    // the sections again.
    const qint64 dataOffset = pe.RvaToOffset(LittleU32(dataEntry, 0));
    // A version block's length is a 16-bit field.
    const qint64 size = qMin<qint64>(LittleU32(dataEntry, 4), 0xFFFF);
    QByteArray data;
    if (dataOffset < 0 || !ReadExactly(file, dataOffset, size, data))
        return {};
    return data;
}

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
int Align4(int n)
{
    return (n + 3) & ~3;
}

// UTF-16 text from at up to a terminating zero or limit; *after points past the zero.
QString ReadUtf16(const QByteArray &b, int at, int limit, int *after = nullptr)
{
    QString text;
    int p = at;
    // Needs two whole bytes before limit; when the text runs out first, *after is where reading
    // stopped.
    while (p + 1 < limit) {
        const quint16 c = LittleU16(b, p);
        p += 2;
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    if (after)
        *after = p;
    return text;
}

// One node of the version tree: wLength, wValueLength, wType, key, value, children.
struct TVerBlock {
    QString Key;
    int ValueAt = 0;
    int ValueBytes = 0;
    int ChildrenAt = 0;
    int End = 0;
};

bool ParseBlock(const QByteArray &b, int at, int limit, TVerBlock &block)
{
    const int length = LittleU16(b, at);
    // A length under the 6-byte header, or a header running past limit, fails the block; a length
    // past limit is cut to limit.
    if (length < 6 || at + 6 > limit)
        return false;
    block.End = qMin(at + length, limit);
    const int valueLength = LittleU16(b, at + 2);
    // Type 1 marks a text value whose length counts UTF-16 units, hence doubled below; any other
    // type counts bytes.
    const bool text = LittleU16(b, at + 4) == 1;
    int after = 0;
    block.Key = ReadUtf16(b, at + 6, block.End, &after);
    // Example: a block at 0 with a 15-letter key and its zero ends the key at 38, so the value
    // starts at 40, and a 52-byte binary value puts the children at 92.
    block.ValueAt = qMin(Align4(after), block.End);
    block.ValueBytes = qMin(text ? valueLength * 2 : valueLength, block.End - block.ValueAt);
    block.ChildrenAt = qMin(Align4(block.ValueAt + block.ValueBytes), block.End);
    return true;
}

QList<TVerBlock> Children(const QByteArray &b, const TVerBlock &parent)
{
    QList<TVerBlock> children;
    int p = parent.ChildrenAt;
    TVerBlock child;
    // Each sibling starts at the 4-byte boundary after the previous one; fewer than 6 bytes left,
    // or a block that fails, ends the list.
    while (p + 6 <= parent.End && ParseBlock(b, p, parent.End, child)) {
        children.append(child);
        p = Align4(child.End);
    }
    return children;
}

}   // namespace

TPeVersionInfo::TPeVersionInfo(const QString &fileName)
{
    TPeFile pe(fileName);
    pe.GetFileInfo();
    // A file that is not a valid PE, or has no version resource, passes empty bytes, which fail at
    // the root.
    Parse(ReadVersionResource(pe));
}

void TPeVersionInfo::Parse(const QByteArray &resource)
{
    TVerBlock root;
    // Only a root keyed VS_VERSION_INFO counts; otherwise HasVersionInfo stays false.
    if (!ParseBlock(resource, 0, int(resource.size()), root) || root.Key != QLatin1String("VS_VERSION_INFO"))
        return;
    m_hasVersionInfo = true;

    QString translation;
    QList<TVerBlock> tables;
    for (const TVerBlock &child : Children(resource, root)) {
        if (child.Key == QLatin1String("VarFileInfo")) {
            for (const TVerBlock &var : Children(resource, child)) {
                // Only the first Translation of at least 4 bytes counts: language 0x0409 and code
                // page 0x04B0 give "040904b0" in lowercase, hence the case-insensitive match
                // below.
                if (var.Key == QLatin1String("Translation") && var.ValueBytes >= 4 && translation.isEmpty()) {
                    translation = QStringLiteral("%1%2")
                                      .arg(LittleU16(resource, var.ValueAt), 4, 16, QLatin1Char('0'))
                                      .arg(LittleU16(resource, var.ValueAt + 2), 4, 16, QLatin1Char('0'));
                }
            }
        } else if (child.Key == QLatin1String("StringFileInfo")) {
            // Every table of every StringFileInfo block is a candidate, in file order.
            tables += Children(resource, child);
        }
    }
    if (tables.isEmpty())
        return;
    // The table of the first listed translation; without a match, the first table.
    TVerBlock table = tables.first();
    for (const TVerBlock &t : tables) {
        if (t.Key.compare(translation, Qt::CaseInsensitive) == 0) {
            table = t;
            break;
        }
    }
    m_tableKey = table.Key;
    // Each value is the text from its value start up to a zero or the end of its block.
    for (const TVerBlock &s : Children(resource, table))
        m_strings.append({s.Key, ReadUtf16(resource, s.ValueAt, s.End)});
}

QString TPeVersionInfo::StringValue(const QString &name) const
{
    // When a table repeats a name, the first one found is returned.
    for (const auto &entry : m_strings) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return {};
}
