#pragma once
// The running processes as the tests look for those a program left behind.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace KTV::test
{

// The process's command line, its arguments apart by NULs; empty once it has ended (reading the file
// of a process that ends meanwhile fails with ESRCH).
inline std::string commandLineOf(const std::filesystem::path& process)
{
    std::string line;
    const int fd = ::open((process / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return line;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        line.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return line;
}

// "pid: command line" of the processes whose command line holds the text, this one aside.
inline std::vector<std::string> processesNaming(const std::string& text)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos || pid == std::to_string(::getpid()))
            continue;
        std::string line = commandLineOf(entry.path());
        std::replace(line.begin(), line.end(), '\0', ' ');
        if (line.find(text) != std::string::npos)
            found.push_back(pid + ": " + line);
    }
    return found;
}

} // namespace KTV::test
