#pragma once
// Whole-file reads and writes for fuzz entries whose readers take a folder, and the folder their
// seeds go to: KTV_FUZZ_WRITE_SEEDS, when set (the entry writes its seeds there on its first call).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fuzz
{

inline std::string readWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeWholeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

// Calls write(folder) once per process when KTV_FUZZ_WRITE_SEEDS names a folder.
template <class Write> void writeSeedsOnce(Write write)
{
    static const bool done = [&write]
    {
        if (const char* folder = std::getenv("KTV_FUZZ_WRITE_SEEDS"))
        {
            std::filesystem::create_directories(folder);
            write(std::filesystem::path(folder));
        }
        return true;
    }();
    (void)done;
}

} // namespace fuzz
