// The ELF header reader over a file's bytes.
#include "core/binary/ElfFile.h"

#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TMemoryFile file;
    TElfFile elf(file.Fill(data, size));
    elf.GetFileInfo();
    (void)elf.InfoStr();
    return 0;
}
