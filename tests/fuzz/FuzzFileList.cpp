// The list-file reader over a list file's bytes.
#include "FuzzInput.h"

#include "core/filelist/FileListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TMemoryFile file;
    bool ok = false;
    (void)ReadFileList(file.Fill(data, size), &ok);
    return 0;
}
