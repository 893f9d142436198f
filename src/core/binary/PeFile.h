#pragma once
// Reader of a Windows executable's headers (PE, and the 16-bit NE mark): bit width, the
// file-type description the tools report prints, and what the version-resource reader
// needs to find the resources.
#include <QList>
#include <QString>
#include <QtGlobal>

class TPeFile
{
public:
    struct TSection {
        quint32 VirtualSize = 0;
        quint32 VirtualAddress = 0;
        quint32 SizeOfRawData = 0;
        quint32 PointerToRawData = 0;
    };

    explicit TPeFile(const QString &fileName = QString()) : m_fileName(fileName) {}

    void SetFileName(const QString &fileName) { m_fileName = fileName; }
    QString FileName() const { return m_fileName; }

    // Reads the headers afresh. The file is opened read-only and closed before returning.
    void GetFileInfo();

    bool IsValidPeFile() const { return m_valid; }
    // 16 (NE), 32 (PE32), 64 (PE32+) or 0.
    quint8 Bits() const { return m_bits; }
    // "Executable / Win PE32 / Intel 386", "Win16 NE", ...
    QString InfoStr() const { return m_infoStr; }

    quint16 Machine() const { return m_machine; }
    quint16 Characteristics() const { return m_characteristics; }
    const QList<TSection> &Sections() const { return m_sections; }
    // The resource directory entry of the optional header (0, 0 when there is none).
    quint32 ResourceRva() const { return m_resourceRva; }
    quint32 ResourceSize() const { return m_resourceSize; }
    // The file offset of a virtual address, or -1 when no section holds it in the file.
    qint64 RvaToOffset(quint32 rva) const;

private:
    void Clear();

    QString m_fileName;
    bool m_valid = false;
    quint8 m_bits = 0;
    QString m_infoStr;
    quint16 m_machine = 0;
    quint16 m_characteristics = 0;
    QList<TSection> m_sections;
    quint32 m_resourceRva = 0;
    quint32 m_resourceSize = 0;
};

// The name of a PE file header's machine value: "Intel 386", "AMD64", "UNKNOWN (4660)".
QString PeMachineName(quint16 machine);
