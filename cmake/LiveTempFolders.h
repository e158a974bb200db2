#pragma once
// The tests' temporary folders alive in the process, removed at its exit (test helper).

#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

#include <sys/types.h>
#include <unistd.h>

namespace KTV::test
{

// The folders alive in the process; those still alive when it exits go then (a death test's child
// ends with std::exit inside its test, where no destructor of the test's objects runs). A forked
// child leaves the folders of its parent alone.
class LiveTempFolders
{
public:
    static LiveTempFolders& instance()
    {
        static LiveTempFolders folders;
        return folders;
    }
    void add(const std::filesystem::path& path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_paths.insert({::getpid(), path});
    }
    void remove(const std::filesystem::path& path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_paths.erase({::getpid(), path});
    }
    // Under the lock registration takes: what another thread added or removed is seen whole.
    ~LiveTempFolders()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::error_code ignored;
        for (const auto& [owner, path] : m_paths)
            if (owner == ::getpid())
                std::filesystem::remove_all(path, ignored);
    }

private:
    std::mutex m_mutex;
    std::set<std::pair<pid_t, std::filesystem::path>> m_paths;
};

} // namespace KTV::test
