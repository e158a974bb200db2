/*
 * Switches the status marker of a case folder: the name is checked, the folder listed, the old
 * markers removed and the new empty file created last. A failure while listing or removing ends
 * the switch before the creation, so no new marker is put beside an old one that could not be
 * removed.
 */
#include "data/files/CaseStatus.h"

#include "data/access/ReplaceFile.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace KTV
{

namespace
{
const std::string kStatusPrefix = "status.";

// A bare "status." is refused because something must follow the prefix; separators and ".." are
// refused so that the name stays within the case folder.
void checkStatus(const std::string& status)
{
    if (status.size() <= kStatusPrefix.size() ||
        status.compare(0, kStatusPrefix.size(), kStatusPrefix) != 0 ||
        status.find_first_of("/\\") != std::string::npos || status.find("..") != std::string::npos)
        throw std::invalid_argument("Not a case status name: " + status);
}
} // namespace

bool CaseStatus::set(const std::string& folder, const std::string& status, std::string& error)
{
    namespace fs = std::filesystem;
    checkStatus(status);
    std::error_code code;
    std::vector<fs::path> markers;
    // Paths are only collected here, because deleting entries during the walk leaves it
    // unspecified what the iterator still meets.
    for (fs::directory_iterator it(fs::u8path(folder), code), end; !code && it != end; it.increment(code))
    {
        const std::string name = it->path().filename().u8string();
        if (name.compare(0, kStatusPrefix.size(), kStatusPrefix) == 0 && !fs::is_directory(it->status()))
            markers.push_back(it->path());
    }
    if (code)
    {
        error = "Could not list " + folder + ": " + code.message();
        return false;
    }
    for (const fs::path& marker : markers)
    {
        // A marker that has vanished since the listing is no failure: remove then returns false
        // but leaves code clear.
        fs::remove(marker, code);
        if (code)
        {
            error = "Could not remove " + marker.u8string() + ": " + code.message();
            return false;
        }
    }
    return replaceFile((fs::u8path(folder) / fs::u8path(status)).u8string(), std::string(), error);
}

bool CaseStatus::isSet(const std::string& folder, const std::string& status)
{
    namespace fs = std::filesystem;
    std::error_code code;
    return fs::is_regular_file(fs::u8path(folder) / fs::u8path(status), code);
}

} // namespace KTV
