// The language loader over a language file's bytes (encoding detection included).
#include "core/lang/AppStrings.h"

#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TMemoryFile file;
    TAppStrings strings;
    strings.LoadFromFile(file.Fill(data, size));
    return 0;
}
