#pragma once
// A temporary installation for the command tests: application folder (bin, conf with its own
// secrets file), public folder (defaults.txt) and data root, a fresh settings store, the console
// captured on demand and small archive helpers over the real archiver and unzip.

#include "services/Session.h"
#include "services/tests/CapturedStream.h"
#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace KTV::test
{

// The console of the commands: standard output.
class CapturedOutput : public CapturedStream
{
public:
    CapturedOutput() : CapturedStream(STDOUT_FILENO) {}
};

class InstallationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV::Session::reset();
        std::filesystem::create_directories(bin());
        std::filesystem::create_directories(dataRoot());
        writeSecrets("");
        writeDefaults("");
    }
    void TearDown() override { KTV::Session::reset(); }

    std::string path(const std::string& name) const { return folder.file(name); }
    std::string bin() const { return path("install/App/bin"); }
    std::string dataRoot() const { return path("data"); }

    // The installation's secrets file (mode 0600) and the public defaults.txt; the store is
    // built again on the next read.
    void writeSecrets(const std::string& lines)
    {
        folder.write("install/App/conf/secrets.txt", lines, 0600);
        KTV::Session::reset();
    }
    void writeDefaults(const std::string& lines)
    {
        folder.write("public/App/defaults.txt", lines, 0644);
        KTV::Session::reset();
    }

    // An executable shell script in the application's bin folder.
    std::string installProgram(const std::string& name, const std::string& script)
    {
        return folder.write("install/App/bin/" + name, "#!/bin/sh\n" + script, 0755);
    }

    static std::string writeFile(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Exit code of a command line run by the shell of the test (paths here hold no quotes).
    static int shell(const std::string& command)
    {
        const int status = std::system((command + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The names stored in a ZIP archive, read by unzip.
    static std::set<std::string> zipEntries(const std::string& archive)
    {
        std::set<std::string> names;
        std::FILE* pipe = ::popen(("unzip -Z1 '" + archive + "' 2>/dev/null").c_str(), "r");
        if (!pipe)
            return names;
        char line[4096];
        while (std::fgets(line, sizeof line, pipe))
        {
            std::string name(line);
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
                name.pop_back();
            names.insert(name);
        }
        ::pclose(pipe);
        return names;
    }

    SettingsTempFolder folder;
    ScopedEnv root{"QUORVANE_ROOT", folder.path() + "/install"};
    ScopedEnv publicFolder{"QUORVANE_PUBLIC", folder.path() + "/public"};
    ScopedEnv app{"QUORVANE_APP", "App"};
    ScopedEnv dataDir{"QUORVANE_DATA_DIR", folder.path() + "/data"};
    ScopedEnv environment{"QUORVANE_ENV", "local"};
    ScopedEnv facility{"QUORVANE_FACILITY", "SE"};
};

} // namespace KTV::test
