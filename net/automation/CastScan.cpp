/*
 * Maps a cast id to its possible scan types and reports the first one whose file exists, so the
 * order inside each list decides which file wins.
 */
#include "automation/CastScan.h"

#include "services/DataPaths.h"
#include "services/Logger.h"

#include <filesystem>
#include <vector>

namespace KTV
{

bool findCastScan(int caseNumber, int castId, std::string* typeName)
{
    std::vector<std::string> types;
    switch (castId)
    {
    case 101:
        types = {"upper"};
        break;
    case 102:
        types = {"lower"};
        break;
    case 103:
        types = {"upper-restore", "upper-restore-cut"};
        break;
    case 104:
        types = {"lower-restore", "lower-restore-cut"};
        break;
    default:
        Logger("morvane.automation.castscan").warn("Unsupported cast id: " + std::to_string(castId));
        return false;
    }
    const std::string caseText = std::to_string(caseNumber);
    const std::string folder = DataPaths::join(DataPaths::scans(), caseText);
    for (const std::string& type : types)
    {
        // With an error code, a failing file system query counts as a missing file instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::exists(DataPaths::join(folder, caseText + "-" + type + ".stl"), error))
        {
            // Written only on success; on false the caller's text stays as it was.
            if (typeName)
                *typeName = type;
            return true;
        }
    }
    return false;
}

} // namespace KTV
