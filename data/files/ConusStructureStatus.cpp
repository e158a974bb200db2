/*
 * Answers questions about a conus structure case by looking for files in its folder, and changes
 * its status by swapping marker files there. The folder path is fixed at construction and nothing
 * is cached, so each query sees the current state of the disk. Case 4711, for example, has its
 * mesh in "4711-ConusStructure.stl".
 */
#include "data/files/ConusStructureStatus.h"

#include "services/DataPaths.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

namespace fs = std::filesystem;

namespace KTV
{

ConusStructureStatus::ConusStructureStatus(int caseNumber)
    : m_caseId(caseNumber), m_folder(DataPaths::join(DataPaths::conusStructure(), std::to_string(caseNumber)))
{
}

bool ConusStructureStatus::exists(const std::string& fileName) const
{
    std::error_code error;
    return fs::exists(fs::path(m_folder) / fileName, error) && !error;
}

bool ConusStructureStatus::hasStructureFile() const
{
    return exists(std::to_string(m_caseId) + "-ConusStructure.stl");
}

bool ConusStructureStatus::isReadyForAbutmentDesign() const
{
    return exists("status.ready-for-abutment-design");
}

bool ConusStructureStatus::isReadyForStructureDesign() const
{
    return exists("status.ready-for-structure-design");
}

bool ConusStructureStatus::setStatus(const std::string& fileName)
{
    // regex_match needs the whole name to fit: "status.x" does, "old-status.x" does not.
    static const std::regex marker("status\\..*");
    std::vector<fs::path> markers;
    // The walk ends before the first deletion, since removing entries under a running iterator has
    // unspecified effects on it.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder))
        if (entry.is_regular_file() && std::regex_match(entry.path().filename().string(), marker))
            markers.push_back(entry.path());
    for (const fs::path& path : markers)
        fs::remove(path);
    std::ofstream file(fs::path(m_folder) / fileName, std::ios::out | std::ios::trunc);
    file.close();
    // The fail state survives close(), so this one test covers both a failed opening and a failed
    // closing.
    return !file.fail();
}

bool ConusStructureStatus::setReadyForStructureDesign()
{
    return setStatus("status.ready-for-structure-design");
}

} // namespace KTV
