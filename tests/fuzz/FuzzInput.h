#pragma once
// What every fuzz target shares: the libFuzzer entry point, and a file in memory for the
// readers that take a file name (each input replaces the file's content; nothing touches
// the disk).
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

class TMemoryFile
{
public:
    TMemoryFile();
    ~TMemoryFile();
    TMemoryFile(const TMemoryFile &) = delete;
    TMemoryFile &operator=(const TMemoryFile &) = delete;

    // Replaces the content and returns a name that opens it.
    QString Fill(const uint8_t *data, size_t size);

private:
    int m_fd = -1;
    QString m_path;
};
