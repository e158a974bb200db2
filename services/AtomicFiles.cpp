/*
 * Replaces a file by filling a temporary beside it and renaming that over the target, so readers
 * see either the old content or the new. The naming helpers put the process id into each
 * temporary's name, and the clean-up reads it back to tell leftovers of dead processes from files
 * in use, so the two sides must agree on the format. A replacement runs in a fixed order: clean
 * up, create, set permissions, fill, flush, close, rename, flush the folder. One process-wide
 * atomic switch turns the flushes off.
 */
#include "services/AtomicFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KTV
{

namespace
{
struct TargetName
{
    std::string folder; // with its trailing "/", or "" for the current folder
    std::string name;
};

// The slash stays with the folder so that folder + name rebuilds the path: "a/b.txt" gives "a/"
// and "b.txt". A path ending in "/" gives an empty name, which the callers check for.
TargetName split(const std::string& target)
{
    const size_t slash = target.find_last_of('/');
    if (slash == std::string::npos)
        return {std::string(), target};
    return {target.substr(0, slash + 1), target.substr(slash + 1)};
}

std::string prefixOf(const std::string& name)
{
    return "." + name + ".ktv-";
}

// For "d/a.txt" and process 42 this gives "d/.a.txt.ktv-42-XXXXXX". mkstemp and mkdtemp overwrite
// the X's in place, hence a writable buffer with its own terminating zero.
std::vector<char> pattern(const std::string& target)
{
    const TargetName t = split(target);
    const std::string text = t.folder + prefixOf(t.name) + std::to_string(::getpid()) + "-XXXXXX";
    std::vector<char> out(text.begin(), text.end());
    out.push_back('\0');
    return out;
}

std::atomic<bool> deferred{false};

bool processRuns(long pid)
{
    // kill treats zero and negative ids as process groups, so they must not reach it.
    if (pid <= 0)
        return false;
    // Signal 0 delivers nothing and only tests for existence. A process owned by another user
    // fails with EPERM but does run, so only ESRCH counts as gone.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}
} // namespace

int createTemporaryFile(const std::string& target, std::string& temporary)
{
    if (split(target).name.empty())
    {
        errno = EINVAL;
        return -1;
    }
    std::vector<char> name = pattern(target);
    const int fd = ::mkstemp(name.data());
    if (fd >= 0)
        temporary = name.data();
    return fd;
}

std::string createTemporaryFolder(const std::string& target)
{
    if (split(target).name.empty())
    {
        errno = EINVAL;
        return {};
    }
    std::vector<char> name = pattern(target);
    return ::mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

int removeStaleTemporaries(const std::string& target)
{
    const TargetName t = split(target);
    if (t.name.empty())
        return 0;
    const std::string prefix = prefixOf(t.name);
    int removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator it(t.folder.empty() ? std::string(".") : t.folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
    {
        const std::string entry = it->path().filename().string();
        if (entry.compare(0, prefix.size(), prefix) != 0)
            continue;
        // "<pid>-XXXXXX" follows the prefix.
        const std::string rest = entry.substr(prefix.size());
        const size_t dash = rest.find('-');
        // Accepts only digits, one dash and six characters: in "42-abc123" the dash is at 2 and
        // the length is 9 = 2 + 7. Anything else that shares the prefix is left alone.
        if (dash == std::string::npos || dash == 0 || rest.size() != dash + 7 ||
            rest.find_first_not_of("0123456789") != dash)
            continue;
        if (processRuns(std::strtol(rest.c_str(), nullptr, 10)))
            continue;
        std::error_code removeError;
        if (std::filesystem::remove_all(it->path(), removeError) > 0 && !removeError)
            ++removed;
    }
    return removed;
}

void deferFlushes(bool defer)
{
    deferred = defer;
}

bool flushesDeferred()
{
    return deferred;
}

bool syncFolder(const std::string& folder)
{
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0)
        return false;
    const bool ok = ::fsync(dir) == 0;
    ::close(dir);
    return ok;
}

bool replaceFileWith(const std::string& path, const std::function<bool(std::ostream&)>& fill,
                     std::string& error, const std::function<void()>& afterTempWrite)
{
    const TargetName t = split(path);
    if (t.name.empty())
    {
        error = "no file name in " + path;
        return false;
    }
    removeStaleTemporaries(path);
    std::string temp;
    int fd = createTemporaryFile(path, temp);
    if (fd < 0)
    {
        error = "cannot create a temporary file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    // Common exit for failures before and at the rename. errno is passed as code, by value,
    // because close and unlink may change it before the message is built; 0 means there is no
    // system reason to add.
    auto fail = [&](const std::string& what, int code)
    {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        error = what + " " + path + (code ? std::string(": ") + std::strerror(code) : std::string());
        return false;
    };

    struct stat existing;
    // mkstemp creates the file readable by its owner only, so the mode is set explicitly; fchmod
    // is not subject to the umask.
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : mode_t(0644);
    if (::fchmod(fd, mode) != 0)
        return fail("cannot set the permissions for", errno);
    try
    {
        // The stream opens the same file a second time by name, while fd stays open for the later
        // fsync.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return fail("cannot open the temporary file of", errno);
        if (!fill(out))
            return fail("cannot make the content of", 0);
        // Closing here brings out errors from the last buffered write, which the stream's
        // destructor would swallow.
        out.close();
        if (out.fail())
            return fail("cannot write", errno);
    }
    catch (const std::exception& e)
    {
        return fail(std::string("cannot write (") + e.what() + ")", 0);
    }
    // Read once, so that a switch during the save cannot flush the file but not the folder, or the
    // reverse.
    const bool flush = !deferred;
    if (flush && ::fsync(fd) != 0)
        return fail("cannot flush", errno);
    const int closeResult = ::close(fd);
    // Keeps fail from closing the descriptor a second time.
    fd = -1;
    if (closeResult != 0)
        return fail("cannot close", errno);
    if (afterTempWrite)
    {
        try
        {
            afterTempWrite();
        }
        catch (...)
        {
            ::unlink(temp.c_str());
            error = "interrupted while saving " + path;
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail("cannot rename the temporary file onto", errno);
    // Make the rename itself durable.
    if (flush)
        syncFolder(t.folder);
    return true;
}

} // namespace KTV
