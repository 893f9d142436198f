#pragma once
// Builds small Windows executables in memory: DOS header, PE headers, one resource section
// with an optional version resource. Enough for the header and version readers.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QtEndian>

namespace crafted {

inline void PutU16(QByteArray &b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}
inline void PutU32(QByteArray &b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

inline void Pad4(QByteArray &b)
{
    while (b.size() % 4)
        b.append('\0');
}

inline QByteArray Utf16z(const QString &s)
{
    QByteArray b;
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    b.append(2, '\0');
    return b;
}

// One node of a version tree: header, key, value, children, each aligned to 4 bytes.
inline QByteArray VersionBlock(const QString &key, const QByteArray &value, quint16 valueLength, bool text,
                               const QList<QByteArray> &children = {})
{
    QByteArray b(6, '\0');
    b += Utf16z(key);
    Pad4(b);
    b += value;
    for (const QByteArray &child : children) {
        Pad4(b);
        b += child;
    }
    PutU16(b, 0, quint16(b.size()));
    PutU16(b, 2, valueLength);
    PutU16(b, 4, text ? 1 : 0);
    return b;
}

inline QByteArray VersionString(const QString &key, const QString &value)
{
    return VersionBlock(key, Utf16z(value), quint16(value.size() + 1), true);
}

struct StringTable {
    QString Key;   // "040904b0"
    QList<QPair<QString, QString>> Strings;
};

// A VS_VERSION_INFO resource: the fixed file info, the string tables, the translations.
inline QByteArray VersionResource(const QList<StringTable> &tables, const QList<quint32> &translations)
{
    QByteArray fixed(52, '\0');
    PutU32(fixed, 0, 0xFEEF04BD);
    QList<QByteArray> tableBlocks;
    for (const StringTable &t : tables) {
        QList<QByteArray> strings;
        for (const auto &s : t.Strings)
            strings << VersionString(s.first, s.second);
        tableBlocks << VersionBlock(t.Key, {}, 0, true, strings);
    }
    QByteArray translationValue;
    for (quint32 lc : translations) {
        QByteArray v(4, '\0');
        PutU16(v, 0, quint16(lc >> 16));      // language
        PutU16(v, 2, quint16(lc & 0xFFFF));   // code page
        translationValue += v;
    }
    const QByteArray var =
        VersionBlock(QStringLiteral("Translation"), translationValue, quint16(translationValue.size()), false);
    return VersionBlock(QStringLiteral("VS_VERSION_INFO"), fixed, 52, false,
                        {VersionBlock(QStringLiteral("StringFileInfo"), {}, 0, true, tableBlocks),
                         VersionBlock(QStringLiteral("VarFileInfo"), {}, 0, true, {var})});
}

struct PeOptions {
    quint16 Machine = 0x014C;
    quint16 Characteristics = 0x0002;
    quint16 Magic = 0x10B;
    QByteArray Version;   // version resource bytes; empty: no resource section
};

constexpr int PeOffset = 0x80;
constexpr int SectionFileOffset = 0x400;
constexpr quint32 SectionRva = 0x1000;

// A complete little PE file.
inline QByteArray PeFile(const PeOptions &o)
{
    const bool plus = o.Magic == 0x20B;
    const int optionalSize = plus ? 240 : 224;
    QByteArray b(SectionFileOffset, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    PutU32(b, 60, PeOffset);
    b.replace(PeOffset, 4, QByteArray("PE\0\0", 4));
    const int fh = PeOffset + 4;
    PutU16(b, fh, o.Machine);
    PutU16(b, fh + 2, 1);   // one section
    PutU16(b, fh + 16, quint16(optionalSize));
    PutU16(b, fh + 18, o.Characteristics);
    const int opt = fh + 20;
    PutU16(b, opt, o.Magic);
    PutU32(b, opt + (plus ? 108 : 92), 16);   // data directories

    QByteArray section;
    if (!o.Version.isEmpty()) {
        // Type 16 -> name 1 -> language 0x409 -> data entry -> the version block.
        section = QByteArray(0x58, '\0');
        PutU16(section, 14, 1);
        PutU32(section, 16, 16);
        PutU32(section, 20, 0x80000000u | 0x18);
        PutU16(section, 0x18 + 14, 1);
        PutU32(section, 0x18 + 16, 1);
        PutU32(section, 0x18 + 20, 0x80000000u | 0x30);
        PutU16(section, 0x30 + 14, 1);
        PutU32(section, 0x30 + 16, 0x409);
        PutU32(section, 0x30 + 20, 0x48);
        PutU32(section, 0x48, SectionRva + 0x58);
        PutU32(section, 0x48 + 4, quint32(o.Version.size()));
        section += o.Version;
        Pad4(section);
        const int dir = opt + (plus ? 112 : 96) + 2 * 8;
        PutU32(b, dir, SectionRva);
        PutU32(b, dir + 4, quint32(section.size()));
    } else {
        section = QByteArray(0x10, '\0');
    }
    const int sh = opt + optionalSize;
    b.replace(sh, 8, QByteArray(".rsrc\0\0\0", 8));
    PutU32(b, sh + 8, quint32(section.size()));
    PutU32(b, sh + 12, SectionRva);
    PutU32(b, sh + 16, quint32(section.size()));
    PutU32(b, sh + 20, SectionFileOffset);
    return b + section;
}

// The header bytes of a 16-bit NE program: DOS header pointing at "NE", 5, 10.
inline QByteArray NeFile()
{
    QByteArray b(0x100, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    PutU32(b, 60, PeOffset);
    b.replace(PeOffset, 4, QByteArray("NE\x05\x0A", 4));
    return b;
}

}   // namespace crafted
