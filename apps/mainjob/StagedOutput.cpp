#include "apps/mainjob/StagedOutput.h"

#include "services/AtomicFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace KTV::mainjob
{
namespace
{

// Flushes a file's or a folder's contents to disk. False on failure.
bool syncPath(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The mode mkdir gives a new folder under the process's umask.
mode_t newFolderMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0777 & ~mask;
}

} // namespace

StagedOutput::StagedOutput(const fs::path& target) : m_target(target)
{
    restoreOldFolder();
    KTV::removeStaleTemporaries(m_target.string());
    fs::create_directories(parent());
    m_folder = KTV::createTemporaryFolder(m_target.string());
    if (m_folder.empty())
        throw std::runtime_error("cannot make a folder beside " + m_target.string() + ": " +
                                 std::strerror(errno));
}

StagedOutput::~StagedOutput()
{
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

void StagedOutput::commit()
{
    const bool replacing = fs::exists(m_target);
    if (replacing && !fs::is_directory(m_target))
        throw std::runtime_error("the output " + m_target.string() + " is not a folder");
    const mode_t mode = replacing ? mode_t(fs::status(m_target).permissions()) & 07777 : newFolderMode();
    // Every file and folder: the files below were written without flushes of their own.
    for (const auto& entry : fs::recursive_directory_iterator(m_folder))
        if ((entry.is_regular_file() || entry.is_directory()) && !syncPath(entry.path()))
            throw std::runtime_error("cannot flush " + entry.path().string() + ": " + std::strerror(errno));
    if (::chmod(m_folder.c_str(), mode) != 0 || !KTV::syncFolder(m_folder.string()))
        throw std::runtime_error("cannot prepare " + m_folder.string() + ": " + std::strerror(errno));
    if (!replacing)
        fs::rename(m_folder, m_target);
    else if (::renameat2(AT_FDCWD, m_folder.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) != 0)
    {
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            throw std::runtime_error("cannot put " + m_target.string() +
                                     " in place: " + std::strerror(errno));
        replaceInTwoSteps();
    }
    // After the exchange the staged name holds the old folder; the destructor removes it.
    KTV::syncFolder(parent().string());
}

fs::path StagedOutput::parent() const
{
    return m_target.has_parent_path() ? m_target.parent_path() : fs::path(".");
}

// The start of the names of the folders where an old output folder waits while a file system
// without exchanging renames swaps the folders: the staged folder's name with ".old" after it,
// which no temporary of any target has (theirs end in six letters or digits).
std::string StagedOutput::asidePrefix() const
{
    return "." + m_target.filename().string() + ".ktv-";
}

void StagedOutput::replaceInTwoSteps()
{
    std::cerr << "quorvane-run: the file system of " << m_target.string()
              << " cannot exchange folders in one step; the old output folder is kept aside until the "
                 "new one is in place\n";
    const fs::path aside = m_folder.string() + ".old";
    fs::rename(m_target, aside);
    KTV::syncFolder(parent().string());
    std::error_code moved;
    fs::rename(m_folder, m_target, moved);
    if (moved)
    {
        fs::rename(aside, m_target);
        throw std::runtime_error("cannot put " + m_target.string() + " in place: " + moved.message());
    }
    KTV::syncFolder(parent().string());
    fs::remove_all(aside);
}

// A run killed between the two steps above left the old folder aside: with no output folder it
// goes back in place, beside a new output folder it is removed. Only a folder of exactly that name
// and of a process that has ended counts: a staged folder is never put in place.
void StagedOutput::restoreOldFolder()
{
    const std::string prefix = asidePrefix();
    const std::string suffix = ".old";
    std::error_code error;
    for (fs::directory_iterator it(parent(), error); !error && it != fs::directory_iterator();
         it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
            !fs::is_directory(fs::symlink_status(it->path())))
            continue;
        // "<pid>-" and six letters or digits between the prefix and ".old".
        const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        const std::size_t dash = middle.find('-');
        if (dash == 0 || dash == std::string::npos || middle.size() != dash + 7 ||
            middle.find_first_not_of("0123456789") != dash ||
            middle.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                     dash + 1) != std::string::npos)
            continue;
        // Only a folder whose process has ended: a running one may be mid-swap.
        const pid_t pid = pid_t(std::strtol(middle.c_str(), nullptr, 10));
        if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code done;
        if (fs::exists(fs::symlink_status(m_target)))
            fs::remove_all(it->path(), done);
        else
        {
            fs::rename(it->path(), m_target, done);
            KTV::syncFolder(parent().string());
        }
    }
}

fs::path outputFolderOf(const fs::path& given)
{
    fs::path folder = given.lexically_normal();
    if (folder.has_relative_path() && folder.filename().empty())
        folder = folder.parent_path();
    return folder;
}

std::string unresolvableFolderFault(const fs::path& folder)
{
    fs::path prefix;
    for (const fs::path& part : folder)
    {
        prefix /= part;
        struct stat status;
        if (::stat(prefix.c_str(), &status) == 0)
            continue;
        if (errno == ELOOP)
            return "its symbolic link " + prefix.string() + " loops: " + std::strerror(ELOOP);
        if (errno != ENAMETOOLONG)
            return std::string();
        if (part.string().size() > NAME_MAX)
            return "its name \"" + part.string() +
                   "\" is too long to resolve: " + std::to_string(part.string().size()) +
                   " characters, more than the " + std::to_string(NAME_MAX) + " a name may have (NAME_MAX)";
        return "its path of " + std::to_string(folder.string().size()) +
               " characters is too long to resolve: the system resolves at most " +
               std::to_string(PATH_MAX - 1) + " (PATH_MAX)";
    }
    return std::string();
}

std::string outputFolderFault(const fs::path& caseFolder, const fs::path& output)
{
    const fs::path name = outputFolderOf(output).filename();
    if (name.empty() || name == "." || name == "..")
        return "names no folder of its own: the run replaces its output folder whole, so name that "
               "folder";
    // An unresolved folder is no empty path: an empty path lies in every other.
    std::error_code caseError, outputError;
    const fs::path from = outputFolderOf(fs::weakly_canonical(fs::absolute(caseFolder), caseError));
    const fs::path to = outputFolderOf(fs::weakly_canonical(fs::absolute(output), outputError));
    if (caseError || outputError)
        return std::string();
    // The leading parts the two share, and whether either is all of it.
    auto a = from.begin(), b = to.begin();
    while (a != from.end() && b != to.end() && *a == *b)
        ++a, ++b;
    const bool caseEnds = a == from.end(), outputEnds = b == to.end();
    if (caseEnds && outputEnds)
        return "is the case folder " + caseFolder.string() + ": the output would replace its own input";
    if (outputEnds)
        return "holds the case folder " + caseFolder.string() + ": the output would replace its own input";
    if (caseEnds)
        return "lies in the case folder " + caseFolder.string() + ", which the run reads and never writes";
    return std::string();
}

} // namespace KTV::mainjob
