#pragma once
// Bytes of a fuzz input as a file that exists only in memory (readers that take a path open
// "/proc/self/fd/N"); nothing is written to any disk and nothing stays behind.

#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

class FuzzMemoryFile
{
public:
    FuzzMemoryFile(const std::uint8_t* data, std::size_t size)
        : m_fd(::memfd_create("fuzz-input", MFD_CLOEXEC))
    {
        std::size_t written = 0;
        while (m_fd >= 0 && written < size)
        {
            const ssize_t n = ::write(m_fd, data + written, size - written);
            if (n <= 0)
                break;
            written += std::size_t(n);
        }
        m_ok = m_fd >= 0 && written == size;
    }
    ~FuzzMemoryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FuzzMemoryFile(const FuzzMemoryFile&) = delete;
    FuzzMemoryFile& operator=(const FuzzMemoryFile&) = delete;

    bool ok() const { return m_ok; }
    std::string path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

private:
    int m_fd;
    bool m_ok = false;
};
