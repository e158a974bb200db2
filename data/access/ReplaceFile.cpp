#include "data/access/ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KTV
{

bool replaceFile(const std::string& path, const std::string& bytes, std::string& error)
{
    return detail::replaceFile(path, bytes, error, {});
}

namespace detail
{

bool replaceFile(const std::string& path, const std::string& bytes, std::string& error,
                 const std::function<void()>& afterTempWrite)
{
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
    {
        error = "no file name in " + path;
        return false;
    }
    std::string pattern = (slash == std::string::npos ? std::string() : folder) + "." + name + ".XXXXXX";
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    int fd = ::mkstemp(tempName.data());
    if (fd < 0)
    {
        error = "cannot create a temporary file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string temp(tempName.data());
    auto fail = [&](const std::string& what)
    {
        int code = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        error = what + " " + path + ": " + std::strerror(code);
        return false;
    };

    struct stat existing;
    mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : mode_t(0644);
    if (::fchmod(fd, mode) != 0)
        return fail("cannot set the permissions for");
    size_t written = 0;
    while (written < bytes.size())
    {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return fail("cannot write");
        }
        written += size_t(n);
    }
    if (::fsync(fd) != 0)
        return fail("cannot flush");
    int closeResult = ::close(fd);
    fd = -1;
    if (closeResult != 0)
        return fail("cannot close");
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
        return fail("cannot rename the temporary file onto");
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace detail

} // namespace KTV
