#include "commands/Archiver.h"

#include "services/Config.h"
#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace KTV
{

namespace
{
const Logger& logger()
{
    static const Logger logger("morvane.zpr.commands.archiver");
    return logger;
}

// Writes the complete lines of pending and keeps the unfinished rest; "\r" before a line end goes.
void writeCompleteLines(std::string& pending)
{
    std::string::size_type start = 0;
    for (std::string::size_type end = pending.find('\n'); end != std::string::npos;
         end = pending.find('\n', start))
    {
        std::string_view line(pending.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        writeConsoleLine(line);
        start = end + 1;
    }
    pending.erase(0, start);
}

// Closes the file actions and both pipe ends that are still open when the run leaves.
struct SpawnResources
{
    posix_spawn_file_actions_t actions;
    int pipe[2] = {-1, -1};
    SpawnResources() { posix_spawn_file_actions_init(&actions); }
    ~SpawnResources()
    {
        posix_spawn_file_actions_destroy(&actions);
        for (int fd : pipe)
            if (fd >= 0)
                ::close(fd);
    }
};
} // namespace

std::string archiverPath()
{
    namespace fs = std::filesystem;
    for (const std::string& folder : {DataPaths::programDir(), DataPaths::bin()})
    {
        if (folder.empty())
            continue;
        std::error_code error;
        const fs::path candidate = fs::absolute(fs::path(folder) / "7za", error).lexically_normal();
        if (!error && fs::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    try
    {
        return Config::getString("Export", "ArchiverPath");
    }
    catch (const ConfigItemNotFound&)
    {
        return "/usr/bin/7za";
    }
}

int runProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    if (program.empty() || program.front() != '/')
    {
        logger().error("Program path is not absolute, not started: " + program);
        return -1;
    }
    std::vector<std::string> texts;
    texts.reserve(arguments.size() + 1);
    texts.push_back(program);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    SpawnResources resources;
    if (::pipe2(resources.pipe, O_CLOEXEC) != 0)
    {
        logger().error(std::string("Cannot make the output pipe of ") + program + ": " +
                       std::strerror(errno));
        return -1;
    }
    posix_spawn_file_actions_addopen(&resources.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&resources.actions, resources.pipe[1], 1);
    posix_spawn_file_actions_adddup2(&resources.actions, resources.pipe[1], 2);
    pid_t child = 0;
    const int started =
        ::posix_spawn(&child, program.c_str(), &resources.actions, nullptr, argv.data(), environ);
    ::close(resources.pipe[1]);
    resources.pipe[1] = -1;
    if (started != 0)
    {
        logger().error("Cannot start " + program + ": " + std::strerror(started));
        return -1;
    }

    std::string pending;
    char buffer[4096];
    for (;;)
    {
        const ssize_t count = ::read(resources.pipe[0], buffer, sizeof buffer);
        if (count > 0)
        {
            pending.append(buffer, static_cast<size_t>(count));
            writeCompleteLines(pending);
        }
        else if (count == 0 || errno != EINTR)
            break;
    }
    if (!pending.empty())
        writeConsoleLine(pending);

    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
        {
            logger().error("Cannot wait for " + program + ": " + std::strerror(errno));
            return -1;
        }
    }
    if (!WIFEXITED(status))
    {
        logger().error(program + " did not end normally");
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace KTV
