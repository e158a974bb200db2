#pragma once
// The installation a run test's runs read their settings and cipher secrets from.

#include "services/Session.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace KTV::test
{

// Installs the sample's installation into the folder and points the run's environment and this
// process's settings at it (the settings of an earlier installation go); the installer's exit
// status (0: installed).
inline int installSample(const std::filesystem::path& installation)
{
    const std::string install = std::string("KTV_WRITE_LSM_TEMPLATES=") + KTV_WRITE_LSM_TEMPLATES + " " +
                                KTV_INSTALL_SAMPLE + " " + installation.string() + " >/dev/null";
    const int status = std::system(install.c_str());
    ::setenv("QUORVANE_ROOT", installation.c_str(), 1);
    ::setenv("QUORVANE_PUBLIC", (installation / "public").c_str(), 1);
    ::setenv("QUORVANE_APP", "quorvane", 1);
    Session::reset();
    return status;
}

} // namespace KTV::test
