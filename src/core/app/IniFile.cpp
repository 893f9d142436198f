/*
 * Ties an IniDocument to a file: the constructor loads it, and UpdateFile writes it back unless
 * the file existed but could not be read.
 */
#include "core/app/IniFile.h"

#include "core/app/TextFile.h"

#include <QFileInfo>

IniFile::IniFile(const QString &fileName) : m_fileName(fileName)
{
    bool ok = false;
    static_cast<IniDocument &>(*this) = IniDocument::fromFile(fileName, &ok);
    m_loaded = ok;
    m_unreadable = !ok && QFileInfo::exists(fileName);
}

bool IniFile::UpdateFile()
{
    if (m_unreadable || m_fileName.isEmpty())
        return false;
    return WriteTextFileAtomic(m_fileName, toText());
}
