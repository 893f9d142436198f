/*
 * Builds one key record per string-table entry by expanding the per-group list macros, then uses
 * that array both to reset the table to English and to find a text by name. Each record holds a
 * group name, file section, key name, English text and an accessor that returns the matching field
 * of a TAppStrings. SetEN and Find therefore walk the array instead of naming fields. AppStrings
 * returns a function-local static instance whose constructor runs SetEN.
 */
#include "core/lang/AppStrings.h"

namespace {

// #Group and #Key turn the field names into the lookup names, so a field and its name cannot
// differ. Section is passed already quoted because it can differ from the group ("MAIN" for Main).
// The lambda captures nothing, so it converts to the plain function pointer Text.
#define TAVRIN_KEY(Group, Section, Key, English)                                                                       \
    TAppStringKey{QLatin1String(#Group), QLatin1String(Section), QLatin1String(#Key), English,                         \
                  [](TAppStrings &s) -> QString & { return s.Group.Key; }},
#define TAVRIN_MAIN_KEY(Key, English) TAVRIN_KEY(Main, "MAIN", Key, English)
#define TAVRIN_ERRORS_KEY(Key, English) TAVRIN_KEY(Errors, "Errors", Key, English)
#define TAVRIN_FILEINFO_KEY(Key, English) TAVRIN_KEY(FileInfo, "FileInfo", Key, English)
#define TAVRIN_OPTIONS_KEY(Key, English) TAVRIN_KEY(Options, "Options", Key, English)
#define TAVRIN_PROGRESS_KEY(Key, English) TAVRIN_KEY(Progress, "Progress", Key, English)
#define TAVRIN_ABOUT_KEY(Key, English) TAVRIN_KEY(About, "About", Key, English)
#define TAVRIN_TOOLSINFO_KEY(Key, English) TAVRIN_KEY(ToolsInfo, "ToolsInfo", Key, English)

// The order of the group macros here is the order AppStringKeys reports. Each key expansion ends
// with a comma, and the initializer accepts the trailing one.
const TAppStringKey Keys[] = {TAVRIN_STRINGS_MAIN(TAVRIN_MAIN_KEY) TAVRIN_STRINGS_ERRORS(
    TAVRIN_ERRORS_KEY) TAVRIN_STRINGS_FILEINFO(TAVRIN_FILEINFO_KEY) TAVRIN_STRINGS_OPTIONS(TAVRIN_OPTIONS_KEY)
                                  TAVRIN_STRINGS_PROGRESS(TAVRIN_PROGRESS_KEY) TAVRIN_STRINGS_ABOUT(TAVRIN_ABOUT_KEY)
                                      TAVRIN_STRINGS_TOOLSINFO(TAVRIN_TOOLSINFO_KEY)};

}   // namespace

bool TAppStringKey::ReadFromFile() const
{
    // Only this one group/key pair returns false; every other key is read.
    return !(Group == QLatin1String("ToolsInfo") && Key == QLatin1String("actClose"));
}

std::span<const TAppStringKey> AppStringKeys()
{
    return Keys;
}

void TAppStrings::SetEN()
{
    for (const TAppStringKey &k : Keys)
        k.Text(*this) = QString::fromUtf8(k.English);
    LanguageName = QStringLiteral("English");
}

QString *TAppStrings::Find(QStringView group, QStringView key)
{
    for (const TAppStringKey &k : Keys) {
        // Matches on Group, the field name, not on Section. "MAIN" still finds Main only because
        // the two differ in letter case alone. The first match in array order wins.
        if (group.compare(k.Group, Qt::CaseInsensitive) == 0 && key.compare(k.Key, Qt::CaseInsensitive) == 0)
            return &k.Text(*this);
    }
    return nullptr;
}

const QString *TAppStrings::Find(QStringView group, QStringView key) const
{
    // The non-const overload only returns an address, and the result goes back to const here.
    return const_cast<TAppStrings *>(this)->Find(group, key);
}

TAppStrings &AppStrings()
{
    // Built on first call, and the constructor's SetEN fills in English before any language file
    // is loaded.
    static TAppStrings strings;
    return strings;
}
