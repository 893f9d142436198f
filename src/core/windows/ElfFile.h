#pragma once
// Reader of an ELF file's headers, for the tools report's "Binary type:" line on systems
// whose tools are ELF files: bit width and "Executable / ELF64 / AMD64"-style description.
#include <QString>
#include <QtGlobal>

class TElfFile
{
public:
    explicit TElfFile(const QString &fileName = QString()) : m_fileName(fileName) {}

    void SetFileName(const QString &fileName) { m_fileName = fileName; }
    // Reads the headers afresh; the file is opened read-only and closed before returning.
    void GetFileInfo();

    bool IsValidElfFile() const { return m_valid; }
    quint8 Bits() const { return m_bits; }   // 32 or 64; 0 when not valid
    QString InfoStr() const { return m_infoStr; }

private:
    QString m_fileName;
    bool m_valid = false;
    quint8 m_bits = 0;
    QString m_infoStr;
};

// The name of an ELF header's machine value: "AMD64", "ARM64", "UNKNOWN (4660)".
QString ElfMachineName(quint16 machine);
