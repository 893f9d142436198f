#pragma once
// Reader of an ELF file's headers: bit width and "Executable / ELF64 / AMD64"-style
// description for the tools report's "Binary type:" line, and whether the headers fit the
// file, checked before a library is loaded from it.
#include <QString>
#include <QtGlobal>

class QFile;
class QByteArray;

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
    // The program and section header tables and every loadable segment lie inside the file
    // (false for a file cut short, or when not valid).
    bool HeadersFitFile() const { return m_valid && m_headersFit; }

private:
    static bool headersFit(QFile &file, const QByteArray &header, bool is64, bool big);

    QString m_fileName;
    bool m_valid = false;
    bool m_headersFit = false;
    quint8 m_bits = 0;
    QString m_infoStr;
};

// The name of an ELF header's machine value: "AMD64", "ARM64", "UNKNOWN (4660)".
QString ElfMachineName(quint16 machine);
