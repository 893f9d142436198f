// The INI reader: parse, read every section and key back, edit and write out again.
#include "core/app/IniDocument.h"
#include "core/app/TextFile.h"

#include "fuzz/FuzzInput.h"

#include <QByteArray>

// Decodes the bytes as text and parses them. Every key is read through each typed reader, then a
// few edits are applied. The result is turned back into text and parsed again. It returns 0
// whatever the input holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = DecodeTextBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    IniDocument ini = IniDocument::fromText(text);
    const QStringList sections = ini.Sections();
    for (const QString &section : sections) {
        for (const QString &key : ini.SectionKeys(section)) {
            qint32 value = 0;
            // The success flag and the parsed value are ignored; only the call path is exercised.
            IniDocument::ParseIniInteger(ini.ReadString(section, key, QString()), &value);
            ini.ReadInteger(section, key, -1);
            ini.ReadBool(section, key, false);
        }
    }
    // The first and last sections may be the same one, so the erase can remove a key that was just
    // written.
    if (!sections.isEmpty()) {
        ini.WriteString(sections.first(), QStringLiteral("Added"), QStringLiteral("x"));
        ini.WriteInteger(sections.last(), QStringLiteral("Number"), -7);
        const QStringList keys = ini.SectionKeys(sections.last());
        if (!keys.isEmpty())
            ini.DeleteKey(sections.last(), keys.first());
        ini.EraseSection(sections.first());
    }
    // This write creates a section even when the input had none, so the serializer always has
    // content to write.
    ini.WriteBool(QStringLiteral("New"), QStringLiteral("Flag"), true);
    (void)IniDocument::fromText(ini.toText());
    return 0;
}
