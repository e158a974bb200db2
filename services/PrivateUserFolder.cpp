/*
 * Turns a folder kind into the path of a private folder that exists. The base comes from the
 * environment, with a fallback under HOME; the folders of the path are made from the top down,
 * then the last one is opened and its type, owner and mode are checked through that descriptor.
 * Each failure throws, so a returned path has passed the checks.
 */
#include "services/PrivateUserFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KTV
{

namespace
{

// Unset, empty and relative values all give an empty string, so callers test for one case.
std::string absoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string homeBase(const char* relative)
{
    const std::string home = absoluteEnv("HOME");
    if (home.empty())
        throw std::runtime_error("privateUserFolder: HOME is not an absolute path");
    return home + "/" + relative;
}

std::string baseFolder(UserFolderKind kind)
{
    std::string base;
    switch (kind)
    {
    case UserFolderKind::Cache:
        base = absoluteEnv("XDG_CACHE_HOME");
        return base.empty() ? homeBase(".cache") : base;
    case UserFolderKind::Data:
        base = absoluteEnv("XDG_DATA_HOME");
        return base.empty() ? homeBase(".local/share") : base;
    case UserFolderKind::Runtime:
        base = absoluteEnv("XDG_RUNTIME_DIR");
        // Runs the cache case in turn, so Runtime and Cache share one folder when XDG_RUNTIME_DIR
        // gives nothing.
        return base.empty() ? baseFolder(UserFolderKind::Cache) : base;
    }
    throw std::runtime_error("privateUserFolder: unknown folder kind");
}

[[noreturn]] void refuse(const std::string& folder, const std::string& why)
{
    throw std::runtime_error("privateUserFolder: " + folder + ": " + why);
}

// Creates every missing folder of the path with mode 0700; existing ones are left as they are.
void makeFolders(const std::string& path)
{
    // For "/a/b" this makes "/a", then "/a/b": the search starts at 1 to pass the leading slash,
    // and npos makes substr take the whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            refuse(prefix, std::strerror(errno));
        if (slash == std::string::npos)
            return;
    }
}

} // namespace

std::string privateUserFolder(UserFolderKind kind)
{
    std::string base = baseFolder(kind);
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::string folder = base + "/quorvane";
    makeFolders(folder);
    // Checked on the opened folder itself, so a link swapped in after the check cannot be used.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        refuse(folder, errno == ELOOP || errno == ENOTDIR ? "not a real folder" : std::strerror(errno));
    struct stat info
    {
    };
    const bool statted = ::fstat(fd, &info) == 0;
    const bool owned = statted && info.st_uid == ::geteuid();
    // Mode 0755 has bits under 0077 and becomes 0700; 0500 has none and stays.
    const bool tightened = owned && ((info.st_mode & 0077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    if (!owned)
        refuse(folder, "not owned by the user");
    if (!tightened)
        refuse(folder, "its mode cannot be set to 0700");
    return folder;
}

} // namespace KTV
