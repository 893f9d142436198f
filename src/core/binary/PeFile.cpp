/*
 * Reads a Windows executable's headers in file order. The DOS header gives the signature's offset,
 * and the signature picks NE or PE. For PE, the file header gives the machine, the section count
 * and the optional header's size, and the optional header's magic gives PE32 or PE32+. GetFileInfo
 * stores its values only after every read succeeded, so a failed read leaves the object as Clear
 * left it. RvaToOffset then maps virtual addresses through the sections it stored.
 */
#include "core/binary/PeFile.h"

#include "core/binary/BinaryRead.h"
#include "core/binary/MachineName.h"

#include <QFile>

namespace {

// Bits of the file header's characteristics field; a DLL is described as Library even when the
// executable bit is set too, because the DLL test comes first.
constexpr quint16 CharacteristicExecutable = 0x0002;
constexpr quint16 CharacteristicDll = 0x2000;
constexpr quint16 MagicPe32 = 0x10B;
constexpr quint16 MagicPe32Plus = 0x20B;
// Sizes in bytes of the DOS header, the file header after the 4-byte signature, and one section
// table entry.
constexpr int DosHeaderSize = 64;
constexpr int FileHeaderSize = 20;
constexpr int SectionEntrySize = 40;

// Searched in order by MachineNameIn, so the first entry with a number wins; a number not listed
// prints as "UNKNOWN (n)".
constexpr TMachineName MachineNames[] = {
    {0x0000, "Unknown (0)"},
    {0x014C, "Intel 386"},
    {0x014D, "Intel 486"},
    {0x014E, "Intel 586"},
    {0x0160, "MIPS big-endian"},
    {0x0162, "MIPS little-endian R3000"},
    {0x0166, "MIPS little-endian R4000"},
    {0x0168, "MIPS little-endian R10000"},
    {0x0169, "MIPS little-endian WCE v2"},
    {0x0184, "Alpha_AXP"},
    {0x01A2, "Hitachi SH3 little-endian"},
    {0x01A3, "Hitachi SH3 DSP"},
    {0x01A4, "SH3E little-endian"},
    {0x01A6, "Hitachi SH4 little-endian"},
    {0x01A8, "Hitachi SH5"},
    {0x01C0, "ARM little-endian"},
    {0x01C2, "ARM or Thumb"},
    {0x01D3, "Matsushita AM33"},
    {0x01F0, "IBM PowerPC little-endian"},
    {0x01F1, "IBM PowerPC with floating point support"},
    {0x0200, "Intel Itanium 64"},
    {0x0266, "MIPS16"},
    {0x0284, "ALPHA64"},
    {0x0366, "MIPS with FPU"},
    {0x0466, "MIPS16 with FPU"},
    {0x0520, "Infineon"},
    {0x0CEF, "CEF"},
    {0x0EBC, "EFI byte code"},
    {0x8664, "AMD64"},
    {0x9041, "Mitsubishi M32R little-endian"},
    {0xC0EE, "CEE"},
};

}   // namespace

QString PeMachineName(quint16 machine)
{
    return MachineNameIn(MachineNames, machine);
}

// Resets every field, so a file that fails part way reports invalid with no values left from a
// previous read.
void TPeFile::Clear()
{
    m_valid = false;
    m_bits = 0;
    m_infoStr.clear();
    m_machine = 0;
    m_characteristics = 0;
    m_sections.clear();
    m_resourceRva = 0;
    m_resourceSize = 0;
}

void TPeFile::GetFileInfo()
{
    Clear();
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;

    QByteArray dos;
    if (!ReadExactly(file, 0, DosHeaderSize, dos))
        return;
    // The DOS header's 32-bit field at offset 60 holds where the signature starts.
    const qint64 signatureOffset = LittleU32(dos, 60);

    QByteArray signature;
    if (!ReadExactly(file, signatureOffset, 4, signature))
        return;
    // A 16-bit NE file gets its description and bit width but is never marked valid, so
    // IsValidPeFile stays false for it.
    if (signature == QByteArray("NE\x05\x0A", 4)) {
        m_infoStr = QStringLiteral("Win16 NE");
        m_bits = 16;
        return;
    }
    if (signature != QByteArray("PE\0\0", 4))
        return;

    QByteArray fileHeader;
    if (!ReadExactly(file, signatureOffset + 4, FileHeaderSize, fileHeader))
        return;
    const quint16 machine = LittleU16(fileHeader, 0);
    const quint16 numberOfSections = LittleU16(fileHeader, 2);
    const quint16 sizeOfOptionalHeader = LittleU16(fileHeader, 16);
    const quint16 characteristics = LittleU16(fileHeader, 18);

    // The optional header starts after the 4-byte signature and the 20-byte file header: with the
    // signature at 0x80, it starts at 0x98.
    const qint64 optionalOffset = signatureOffset + 4 + FileHeaderSize;
    QByteArray magicBytes;
    if (!ReadExactly(file, optionalOffset, 2, magicBytes))
        return;
    const quint16 magic = LittleU16(magicBytes, 0);
    QString magicText;
    quint8 bits = 0;
    // An unknown magic leaves bits at 0 and adds no "Win" text, yet the file is still read through
    // and marked valid.
    if (magic == MagicPe32) {
        magicText = QStringLiteral("PE32");
        bits = 32;
    } else if (magic == MagicPe32Plus) {
        magicText = QStringLiteral("PE32+");
        bits = 64;
    }

    // The optional header from its start (the magic included): 224 bytes for PE32, 240 else.
    QByteArray optional;
    if (!ReadExactly(file, optionalOffset, bits == 32 ? 224 : 240, optional))
        return;

    QString info;
    if (characteristics & CharacteristicDll)
        info = QStringLiteral("Library");
    else if (characteristics & CharacteristicExecutable)
        info = QStringLiteral("Executable");
    if (!magicText.isEmpty())
        info += QStringLiteral(" / Win ") + magicText;
    if (!info.isEmpty())
        info += QStringLiteral(" / ") + PeMachineName(machine);

    // The section table follows the optional header at the size the file header gives.
    QByteArray table;
    // Each 40-byte entry holds, at 8, 12, 16 and 20, the four values TSection keeps, in its field
    // order.
    if (!ReadExactly(file, optionalOffset + sizeOfOptionalHeader, qint64(numberOfSections) * SectionEntrySize, table))
        return;
    for (int i = 0; i < numberOfSections; ++i) {
        const int at = i * SectionEntrySize;
        m_sections.append({LittleU32(table, at + 8), LittleU32(table, at + 12), LittleU32(table, at + 16),
                           LittleU32(table, at + 20)});
    }
    if (bits != 0) {
        // The data directory count sits at 92 (PE32) or 108 (PE32+), and the directory starts 4
        // bytes later. The resource entry is its third 8-byte entry: 96 + 16 = 112 for PE32, 128
        // for PE32+. With a count of 2 or less, the resource stays 0, 0.
        const int rvaCountAt = bits == 32 ? 92 : 108;
        const int resourceEntryAt = (bits == 32 ? 96 : 112) + 2 * 8;
        if (LittleU32(optional, rvaCountAt) > 2) {
            m_resourceRva = LittleU32(optional, resourceEntryAt);
            m_resourceSize = LittleU32(optional, resourceEntryAt + 4);
        }
    }
    // Set only here, once every read has succeeded.
    m_machine = machine;
    m_characteristics = characteristics;
    m_bits = bits;
    m_infoStr = info;
    m_valid = true;
}

// Takes the first section whose raw bytes hold the address. For a section at 0x1000 with 0x200 raw
// bytes at file offset 0x400, 0x1010 maps to 0x410, and 0x1300 maps to -1 unless a later section
// holds it.
qint64 TPeFile::RvaToOffset(quint32 rva) const
{
    for (const TSection &s : m_sections) {
        if (rva < s.VirtualAddress)
            continue;
        const quint32 delta = rva - s.VirtualAddress;
        if (delta < s.SizeOfRawData)
            return qint64(s.PointerToRawData) + delta;
    }
    return -1;
}
