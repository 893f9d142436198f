/*
 * Reads an ELF file's identification and header to report executable or library, 32 or 64 bits,
 * and machine. It also checks separately whether its tables and loadable segments lie inside the
 * file. GetFileInfo resets every result, rejects files without the magic or a known class and byte
 * order, and sets m_valid last, so an early return leaves the object invalid. headersFit reads the
 * program header table again through ReadExactly.
 */
#include "core/binary/ElfFile.h"

#include "core/binary/BinaryRead.h"
#include "core/binary/MachineName.h"

#include <QFile>

namespace {

constexpr quint16 TypeExecutable = 2;       // ET_EXEC
constexpr quint16 TypeShared = 3;           // ET_DYN: a library or a position-independent program
constexpr quint32 SegmentInterpreter = 3;   // PT_INTERP: only programs ask for a loader
constexpr quint32 SegmentLoad = 1;          // PT_LOAD: mapped from the file by the loader
constexpr int MaxProgramHeaders = 4096;

constexpr TMachineName MachineNames[] = {
    {0, "Unknown (0)"},     {2, "SPARC"},      {3, "Intel 386"}, {8, "MIPS"},        {20, "IBM PowerPC"},
    {21, "IBM PowerPC 64"}, {22, "IBM S/390"}, {40, "ARM"},      {43, "SPARC V9"},   {50, "Intel Itanium 64"},
    {62, "AMD64"},          {183, "ARM64"},    {243, "RISC-V"},  {258, "LoongArch"},
};

// True when [offset, offset + length) lies inside a file of size bytes.
bool inside(quint64 offset, quint64 length, quint64 size)
{
    // Comparing length with size first keeps size - length from wrapping: offset 100, length 50,
    // size 120 gives 50 <= 120 but 100 > 70, so the result is false.
    return length <= size && offset <= size - length;
}

}   // namespace

bool TElfFile::headersFit(QFile &file, const QByteArray &header, bool is64, bool big)
{
    const quint64 size = quint64(qMax<qint64>(file.size(), 0));
    const quint64 phOffset = is64 ? ReadNumber<quint64>(header, 32, big) : ReadNumber<quint32>(header, 28, big);
    const quint64 shOffset = is64 ? ReadNumber<quint64>(header, 40, big) : ReadNumber<quint32>(header, 32, big);
    const quint16 phEntrySize = ReadNumber<quint16>(header, is64 ? 54 : 42, big);
    const quint16 phCount = ReadNumber<quint16>(header, is64 ? 56 : 44, big);
    const quint16 shEntrySize = ReadNumber<quint16>(header, is64 ? 58 : 46, big);
    const quint16 shCount = ReadNumber<quint16>(header, is64 ? 60 : 48, big);

    // Section headers are only range-checked, never read, and a zero count skips the check.
    if (shCount > 0 && !inside(shOffset, quint64(shCount) * shEntrySize, size))
        return false;
    if (phCount == 0)
        return true;
    // These are the entry sizes of ELF64 and ELF32; smaller entries could not hold the fields read
    // below.
    const int minEntry = is64 ? 56 : 32;
    if (phCount > MaxProgramHeaders || phEntrySize < minEntry
        || !inside(phOffset, quint64(phCount) * phEntrySize, size))
        return false;
    QByteArray table;
    if (!ReadExactly(file, qint64(phOffset), qint64(phCount) * phEntrySize, table))
        return false;
    // Every segment the loader maps must lie in the file: mapped pages past its end fault
    // (SIGBUS) at the first touch, long after loading "succeeded".
    for (int i = 0; i < phCount; ++i) {
        const qsizetype at = qsizetype(i) * phEntrySize;
        if (ReadNumber<quint32>(table, at, big) != SegmentLoad)
            continue;
        // These are the segment's file offset and file size: at 8 and 32 in a 64-bit entry, at 4
        // and 16 in a 32-bit one.
        const quint64 offset = is64 ? ReadNumber<quint64>(table, at + 8, big) : ReadNumber<quint32>(table, at + 4, big);
        const quint64 length =
            is64 ? ReadNumber<quint64>(table, at + 32, big) : ReadNumber<quint32>(table, at + 16, big);
        if (!inside(offset, length, size))
            return false;
    }
    return true;
}

QString ElfMachineName(quint16 machine)
{
    return MachineNameIn(MachineNames, machine);
}

void TElfFile::GetFileInfo()
{
    m_valid = false;
    m_headersFit = false;
    m_bits = 0;
    m_infoStr.clear();
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;

    QByteArray ident;
    // The literal is split so that \x7F is not read together with the hex digit E as one escape.
    if (!ReadExactly(file, 0, 16, ident)
        || !ident.startsWith("\x7F"
                             "ELF"))
        return;
    const char elfClass = ident.at(4);
    const char data = ident.at(5);
    // Byte 4 is the class (1 = 32-bit, 2 = 64-bit) and byte 5 the byte order (1 = little, 2 = big
    // endian); any other value is rejected.
    if ((elfClass != 1 && elfClass != 2) || (data != 1 && data != 2))
        return;
    const bool is64 = elfClass == 2;
    const bool big = data == 2;

    QByteArray header;
    if (!ReadExactly(file, 0, is64 ? 64 : 52, header))
        return;
    const quint16 type = ReadNumber<quint16>(header, 16, big);
    const quint16 machine = ReadNumber<quint16>(header, 18, big);
    const quint64 phOffset = is64 ? ReadNumber<quint64>(header, 32, big) : ReadNumber<quint32>(header, 28, big);
    const quint16 phEntrySize = ReadNumber<quint16>(header, is64 ? 54 : 42, big);
    const quint16 phCount = ReadNumber<quint16>(header, is64 ? 56 : 44, big);

    // This is set before the type checks, so it keeps its value even when a later step returns and
    // m_valid stays false.
    m_headersFit = headersFit(file, header, is64, big);

    QString kind;
    if (type == TypeExecutable) {
        kind = QStringLiteral("Executable");
    } else if (type == TypeShared) {
        // Type 3 covers both libraries and position-independent programs, and only an interpreter
        // segment marks a program; 4 bytes per entry are enough to read each entry's type.
        if (phCount > MaxProgramHeaders || (phCount > 0 && phEntrySize < 4) || phOffset > quint64(file.size()))
            return;
        QByteArray table;
        if (phCount > 0 && !ReadExactly(file, qint64(phOffset), qint64(phCount) * phEntrySize, table))
            return;
        bool interpreter = false;
        for (int i = 0; i < phCount && !interpreter; ++i)
            interpreter = ReadNumber<quint32>(table, qsizetype(i) * phEntrySize, big) == SegmentInterpreter;
        // A type other than 2 or 3 leaves kind empty, yet the file still counts as valid.
        kind = interpreter ? QStringLiteral("Executable") : QStringLiteral("Library");
    }

    m_infoStr = kind + QStringLiteral(" / ELF") + QString::number(is64 ? 64 : 32) + QStringLiteral(" / ")
                + ElfMachineName(machine);
    m_bits = is64 ? 64 : 32;
    m_valid = true;
}
