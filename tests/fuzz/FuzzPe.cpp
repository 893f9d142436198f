// The PE header reader and the version-resource reader over a file's bytes.
#include "core/binary/PeFile.h"
#include "core/binary/PeVersionInfo.h"

#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so every input reuses one in-memory file and Fill only replaces its content.
    static TMemoryFile file;
    const QString name = file.Fill(data, size);
    TPeFile pe(name);
    pe.GetFileInfo();
    if (pe.IsValidPeFile()) {
        for (const TPeFile::TSection &s : pe.Sections())
            (void)pe.RvaToOffset(s.VirtualAddress + s.VirtualSize / 2);
        const TPeVersionInfo version(name);
        (void)version.StringValue(QStringLiteral("FileVersion"));
        (void)version.TableKey();
    }
    return 0;
}
