/*
 * Scans a directory for language files, keeps one heap-allocated item per file with a non-empty
 * display value, and looks items up by several kinds of name. SectionWithDisplayName and
 * DisplayNameID must be set before AddIniFilesFromDir, because they choose the value that decides
 * whether a file is listed. Lookups are linear and return the first match in insertion order.
 */
#include "core/lang/LangIniList.h"

#include "core/app/IniDocument.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Both sides are trimmed, so " French " matches "french".
bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}   // namespace

TLangIniListItem &TLangIniList::Add()
{
    m_items.push_back(std::make_unique<TLangIniListItem>());
    return *m_items.back();
}

void TLangIniList::AddIniFilesFromDir(const QString &Dir, const QString &Ext)
{
    const QDir dir(Dir);
    // An empty Dir is rejected on its own, since QDir("") means the current directory, which
    // exists.
    if (Dir.isEmpty() || !dir.exists())
        return;
    QString ext = Ext;
    // "ini" and ".ini" both give the filter "*.ini".
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.") + ext}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        const IniDocument ini = IniDocument::fromFile(file.absoluteFilePath());
        const QString displayName = ini.ReadString(SectionWithDisplayName, DisplayNameID, QString());
        // A missing value reads as the empty default, so such files are skipped as well.
        if (displayName.isEmpty())
            continue;
        TLangIniListItem &item = Add();
        item.FileName = file.absoluteFilePath();
        item.DisplayName = displayName;
        item.LangName_InEnglish =
            ini.ReadString(SectionWithDisplayName, QStringLiteral("LangName_InEnglish"), QString());
        item.LangName_Native = ini.ReadString(SectionWithDisplayName, QStringLiteral("LangName_Native"), QString());
    }
}

const TLangIniListItem *TLangIniList::GetItemByNativeName(const QString &NativeName) const
{
    for (const auto &item : m_items) {
        if (sameName(item->LangName_Native, NativeName))
            return item.get();
    }
    return nullptr;
}

const TLangIniListItem *TLangIniList::GetItemByShortFileName(const QString &ShortFileName) const
{
    for (const auto &item : m_items) {
        if (sameName(QFileInfo(item->FileName).fileName(), ShortFileName))
            return item.get();
    }
    return nullptr;
}

const TLangIniListItem *TLangIniList::GetItemByAnyName(const QString &Name) const
{
    for (const auto &item : m_items) {
        const QFileInfo file(item->FileName);
        for (const QString &name :
             {item->LangName_Native, item->LangName_InEnglish, file.fileName(), file.completeBaseName()}) {
            // Blank names are skipped so that a blank Name cannot match an item that lacks one of
            // its names. completeBaseName keeps inner dots: "a.b.ini" gives "a.b".
            if (!name.trimmed().isEmpty() && sameName(name, Name))
                return item.get();
        }
    }
    return nullptr;
}
