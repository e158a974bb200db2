#include "editor/case/FloAlignmentIndex.h"

#include "services/DataPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace brandel
{

namespace
{

// The tokens of a file name split at every "-" and ".".
std::vector<std::string> tokens(const std::string& name)
{
    std::vector<std::string> result(1);
    for (char c : name)
        if (c == '-' || c == '.')
            result.emplace_back();
        else
            result.back() += c;
    return result;
}

// A tooth number 1 to 32 written as a plain decimal integer; 0 otherwise.
int toothOf(const std::string& token)
{
    if (token.empty() || token.size() > 2)
        return 0;
    int value = 0;
    for (char c : token)
    {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 32 ? value : 0;
}

std::string castName(const std::vector<int>& teeth)
{
    std::string name = "flo";
    for (int tooth : teeth)
        name += "-" + std::to_string(tooth);
    return name;
}

} // namespace

FloAlignmentIndex::FloAlignmentIndex(int caseNumber)
{
    const std::filesystem::path folder =
        KTV::DataPaths::join(KTV::DataPaths::scans(), std::to_string(caseNumber));
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (!it->is_directory(error) && it->path().extension() == ".stl")
            files.push_back(it->path());
    // Directory order is not defined on every file system: file order is name order.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files)
    {
        const std::vector<std::string> parts = tokens(file.filename().string());
        if (parts.size() < 2 || parts[1] != "flo")
            continue;
        std::vector<int> teeth;
        for (std::size_t i = 2; i < parts.size(); ++i)
            if (const int tooth = toothOf(parts[i]))
                teeth.push_back(tooth);
        if (teeth.empty())
            continue;
        (teeth.front() >= 17 ? m_lowerEntries : m_upperEntries)
            .push_back(static_cast<int>(m_teethLists.size()));
        m_teethLists.push_back(teeth);
        m_fileNames.push_back(file.string());
    }
}

int FloAlignmentIndex::findAlignment(const std::string& componentName, bool& isUpper) const
{
    for (std::size_t i = 0; i < m_upperEntries.size(); ++i)
        if (componentName == "FLOALIGN_UPPERCAST_" + std::to_string(i))
        {
            isUpper = true;
            return static_cast<int>(i);
        }
    for (std::size_t i = 0; i < m_lowerEntries.size(); ++i)
        if (componentName == "FLOALIGN_LOWERCAST_" + std::to_string(i))
        {
            isUpper = false;
            return static_cast<int>(i);
        }
    return -1;
}

std::string FloAlignmentIndex::upperName(int position) const
{
    if (position < 0 || position >= static_cast<int>(m_upperEntries.size()))
        return std::string();
    return castName(
        m_teethLists[static_cast<std::size_t>(m_upperEntries[static_cast<std::size_t>(position)])]);
}

std::string FloAlignmentIndex::lowerName(int position) const
{
    if (position < 0 || position >= static_cast<int>(m_lowerEntries.size()))
        return std::string();
    return castName(
        m_teethLists[static_cast<std::size_t>(m_lowerEntries[static_cast<std::size_t>(position)])]);
}

} // namespace brandel
