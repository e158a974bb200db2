#pragma once
// A fresh folder for one test, removed afterwards (test helper).

#include "LiveTempFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace KTV::test
{

// Removed with the object, or at the exit of a process that ends while it lives.
class TempFolder
{
public:
    explicit TempFolder(const std::string& name)
    {
        const char* root = std::getenv("KTV_TEST_TMP");
        m_path = (root ? std::filesystem::path(root) : std::filesystem::temp_directory_path()) /
                 ("ktv-data-" + std::to_string(::getpid()) + "-" + flat(name));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        LiveTempFolders::instance().add(m_path);
    }
    ~TempFolder()
    {
        LiveTempFolders::instance().remove(m_path);
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& path() const { return m_path; }

    static void write(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

private:
    // Parameterised test names hold '/', which would leave their parent folder behind.
    static std::string flat(std::string name)
    {
        for (char& c : name)
            if (c == '/')
                c = '_';
        return name;
    }

    std::filesystem::path m_path;
};

} // namespace KTV::test
