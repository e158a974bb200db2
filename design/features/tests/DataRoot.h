#pragma once
// A fresh data root for one test: QUORVANE_DATA_DIR names a temporary folder (models/ and
// scans/ below it) and no environment folder is added.

#include "services/tests/SettingsTestSupport.h"

#include <filesystem>
#include <string>

namespace KTV
{
namespace test
{

struct DataRoot
{
    SettingsTempFolder folder;
    ScopedEnv dataDir{"QUORVANE_DATA_DIR", folder.path()};
    ScopedEnv environment{"QUORVANE_ENV", ""};

    // models/N, created.
    std::string caseFolder(int caseNumber) const
    {
        const std::string dir = folder.path() + "/models/" + std::to_string(caseNumber);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

} // namespace test
} // namespace KTV
