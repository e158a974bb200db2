#pragma once
// Counts the writes of the files of one folder as the file system reports them: a new file renamed
// over one, or a write closed on one (test and benchmark helper, Linux inotify).

#include <sys/inotify.h>
#include <unistd.h>

#include <cstddef>
#include <map>
#include <string>

namespace KTV::test
{

class FileWriteCounter
{
public:
    explicit FileWriteCounter(const std::string& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
        {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileWriteCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileWriteCounter(const FileWriteCounter&) = delete;
    FileWriteCounter& operator=(const FileWriteCounter&) = delete;

    // False when the folder cannot be watched.
    bool ok() const { return m_fd >= 0; }

    // The writes reported since the last call, by file name.
    std::map<std::string, std::size_t> take()
    {
        std::map<std::string, std::size_t> counts;
        alignas(inotify_event) char buffer[16384];
        for (;;)
        {
            const ssize_t got = m_fd < 0 ? 0 : ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return counts;
            for (ssize_t at = 0; at < got;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0)
                    ++counts[event->name];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd;
};

} // namespace KTV::test
