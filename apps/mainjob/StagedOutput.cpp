#include "apps/mainjob/StagedOutput.h"

#include "services/AtomicFiles.h"

#include <cerrno>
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
    mode_t mode = newFolderMode();
    if (replacing)
    {
        mode = mode_t(fs::status(m_target).permissions()) & 07777;
        carryOver();
    }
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

// Where the old folder waits while a file system without exchanging renames swaps the folders.
std::string StagedOutput::asideName() const
{
    return m_target.string() + ".old";
}

void StagedOutput::carryOver()
{
    for (const auto& entry : fs::directory_iterator(m_target))
    {
        const fs::path copy = m_folder / entry.path().filename();
        if (fs::exists(fs::symlink_status(copy)))
            continue;
        std::error_code linked;
        fs::copy(entry.path(), copy,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks |
                     fs::copy_options::create_hard_links,
                 linked);
        if (linked)
        {
            fs::remove_all(copy);
            fs::copy(entry.path(), copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        }
    }
}

void StagedOutput::replaceInTwoSteps()
{
    std::cerr << "quorvane-run: the file system of " << m_target.string()
              << " cannot exchange folders in one step; the old output folder is kept aside until the "
                 "new one is in place\n";
    KTV::removeStaleTemporaries(asideName());
    const std::string aside = KTV::createTemporaryFolder(asideName());
    if (aside.empty())
        throw std::runtime_error("cannot make a folder beside " + m_target.string() + ": " +
                                 std::strerror(errno));
    fs::rename(m_target, aside); // over the empty folder just made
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

// A run killed between the two steps above left no output folder and the old one aside.
void StagedOutput::restoreOldFolder()
{
    if (fs::exists(fs::symlink_status(m_target)))
        return;
    const std::string prefix = "." + m_target.filename().string() + ".old.ktv-";
    std::error_code error;
    for (fs::directory_iterator it(parent(), error); !error && it != fs::directory_iterator();
         it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || !it->is_directory())
            continue;
        // Only a folder whose process has ended: a running one may be mid-swap.
        const pid_t pid = pid_t(std::strtol(name.c_str() + prefix.size(), nullptr, 10));
        if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        fs::rename(it->path(), m_target);
        KTV::syncFolder(parent().string());
        return;
    }
}

} // namespace KTV::mainjob
