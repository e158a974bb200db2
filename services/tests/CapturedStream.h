#pragma once
// Standard output or error sent into a pipe for the life of the object (test helper).

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace KTV::test
{

// Everything written to the descriptor, by this process or by programs it starts, until
// finish() (or the end of the object), which gives it back.
class CapturedStream
{
public:
    explicit CapturedStream(int fd) : m_fd(fd)
    {
        std::fflush(nullptr);
        EXPECT_EQ(::pipe(m_pipe), 0);
        ::fcntl(m_pipe[0], F_SETPIPE_SZ, 1 << 20);
        m_saved = ::dup(fd);
        ::dup2(m_pipe[1], fd);
        m_reader = std::thread(
            [this]
            {
                char buffer[4096];
                ssize_t n;
                while ((n = ::read(m_pipe[0], buffer, sizeof buffer)) > 0)
                    m_text.append(buffer, static_cast<size_t>(n));
            });
    }
    ~CapturedStream() { finish(); }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    const std::string& finish()
    {
        if (m_saved >= 0)
        {
            std::fflush(nullptr);
            ::dup2(m_saved, m_fd);
            ::close(m_saved);
            ::close(m_pipe[1]);
            m_reader.join();
            ::close(m_pipe[0]);
            m_saved = -1;
        }
        return m_text;
    }

private:
    int m_fd;
    int m_pipe[2] = {-1, -1};
    int m_saved = -1;
    std::thread m_reader;
    std::string m_text;
};

} // namespace KTV::test
