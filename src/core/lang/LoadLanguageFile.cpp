#include "core/app/IniDocument.h"
#include "core/lang/AppStrings.h"

#include <QFileInfo>

void TAppStrings::LoadFromFile(const QString &fName)
{
    if (!QFileInfo(fName).isFile())
        return;
    const IniDocument ini = IniDocument::fromFile(fName);
    LanguageName = ini.ReadString(QStringLiteral("INFO"), QStringLiteral("LangName_InEnglish"), QString());
    // A key the file lacks keeps its current text; a key with an empty value empties it.
    for (const TAppStringKey &k : AppStringKeys()) {
        if (!k.ReadFromFile())
            continue;
        QString &text = k.Text(*this);
        text = ini.ReadString(QString(k.Section), QString(k.Key), text);
    }
    ToolsInfo.actClose = Errors.actClose;
}
