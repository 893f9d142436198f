// The list-file reader over a list file's bytes.
#include "core/filelist/FileListFile.h"

#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TMemoryFile file;
    bool ok = false;
    (void)ReadFileList(file.Fill(data, size), &ok);
    return 0;
}
