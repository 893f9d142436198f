/*
 * Backs each fuzz input with an anonymous in-memory file that readers open by a /proc/self/fd
 * name.
 */
#include "fuzz/FuzzInput.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

TMemoryFile::TMemoryFile() : m_fd(memfd_create("tavrin-fuzz", MFD_CLOEXEC))
{
    if (m_fd < 0)
        std::abort();
    m_path = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

TMemoryFile::~TMemoryFile()
{
    close(m_fd);
}

QString TMemoryFile::Fill(const uint8_t *data, size_t size)
{
    // Truncating first means a shorter input leaves no bytes of the previous one behind.
    if (ftruncate(m_fd, 0) != 0)
        std::abort();
    size_t done = 0;
    while (done < size) {
        // pwrite may write less than asked, so the loop resumes at the offset already reached.
        const ssize_t n = pwrite(m_fd, data + done, size - done, off_t(done));
        if (n <= 0)
            std::abort();
        done += size_t(n);
    }
    return m_path;
}
