#pragma once
// The language files found in a directory, for the Options window's language list.
#include <QString>
#include <memory>
#include <vector>

struct TLangIniListItem {
    QString FileName;   // full path of the language file
    QString LangName_InEnglish;
    QString LangName_Native;   // shown in the Options language list
    QString DisplayName;
};

class TLangIniList
{
public:
    // Section and key that give an item its display name; a file where that value is empty
    // is not listed.
    QString SectionWithDisplayName;
    QString DisplayNameID;

    // Appends a new empty item.
    TLangIniListItem &Add();
    qsizetype Count() const { return qsizetype(m_items.size()); }
    TLangIniListItem &GetItem(qsizetype Index) { return *m_items.at(size_t(Index)); }
    const TLangIniListItem &GetItem(qsizetype Index) const { return *m_items.at(size_t(Index)); }

    // Adds one item per listed file "*.<Ext>" directly in Dir (Ext with or without the dot),
    // in name order, letter case ignored (as Windows lists them). A missing directory adds
    // nothing.
    void AddIniFilesFromDir(const QString &Dir, const QString &Ext);

    // The first item whose native name / file name without directory equals the argument,
    // letter case and surrounding blanks ignored; nullptr when none does.
    const TLangIniListItem *GetItemByNativeName(const QString &NativeName) const;
    const TLangIniListItem *GetItemByShortFileName(const QString &ShortFileName) const;
    // The first item a user may mean by name: its native or English name as the language
    // list shows them, or its file name with or without ".ini"; nullptr when none.
    const TLangIniListItem *GetItemByAnyName(const QString &Name) const;

private:
    // Items are held by pointer so a reference from Add or GetItem stays valid.
    std::vector<std::unique_ptr<TLangIniListItem>> m_items;
};
