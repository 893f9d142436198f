#pragma once
// An INI file on disk (settings file, profiles, version files).
//
// The file is read once when the object is made. Writes change the document in memory;
// nothing reaches the disk until UpdateFile(), which replaces the whole file atomically
// (UTF-8 without BOM, the file's own line breaks kept). So a save either lands whole or
// leaves the old file as it was.
#include "core/app/IniDocument.h"

class IniFile : public IniDocument
{
public:
    explicit IniFile(const QString &fileName);

    QString FileName() const { return m_fileName; }
    // The file existed and was read.
    bool Loaded() const { return m_loaded; }

    // Writes the document to the file. Returns false on failure, and (to protect its
    // content) when the file exists but could not be read when the object was made.
    bool UpdateFile();

private:
    QString m_fileName;
    bool m_loaded = false;
    bool m_unreadable = false;
};
