#pragma once
// The run tests' readers of what a run leaves: a file's bytes, a folder's files, a binary STL's corners.

#include "geometry/vocabulary/Point3.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{

inline std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file below the folder, relative name to bytes; empty when the folder is missing.
inline std::map<std::string, std::string> filesBelow(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[std::filesystem::relative(entry.path(), folder).string()] = fileBytes(entry.path());
    return files;
}

// The first name of a run's temporary folder in the bytes ("<name>.ktv-<pid>-" and six letters or
// digits, as the work folders beside the output and below it are named); empty when there is none.
inline std::string temporaryName(const std::string& bytes)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto alnum = [&](char c) { return digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const std::string mark = ".ktv-";
    for (std::size_t at = bytes.find(mark); at != std::string::npos; at = bytes.find(mark, at + 1))
    {
        std::size_t k = at + mark.size();
        const std::size_t pid = k;
        while (k < bytes.size() && digit(bytes[k]))
            ++k;
        if (k == pid || k + 7 > bytes.size() || bytes[k] != '-')
            continue;
        std::size_t letters = 0;
        while (letters < 6 && alnum(bytes[k + 1 + letters]))
            ++letters;
        if (letters == 6)
        {
            std::size_t start = at;
            while (start > 0 && bytes[start - 1] != '/' && bytes[start - 1] != '\n' &&
                   bytes[start - 1] != ' ')
                --start;
            return bytes.substr(start, k + 7 - start);
        }
    }
    return std::string();
}

// The corners of a binary STL, three per triangle; empty when the size disagrees with the header's count.
inline std::vector<Point3> binaryStlCorners(const std::string& bytes)
{
    std::vector<Point3> corners;
    if (bytes.size() < 84)
        return corners;
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, sizeof count);
    if (bytes.size() != 84 + 50 * std::uint64_t(count))
        return corners;
    corners.reserve(3 * std::size_t(count));
    for (std::uint32_t t = 0; t < count; ++t)
        for (int k = 0; k < 3; ++k)
        {
            float xyz[3];
            std::memcpy(xyz, bytes.data() + 84 + 50 * std::size_t(t) + 12 * (k + 1), sizeof xyz);
            corners.emplace_back(xyz[0], xyz[1], xyz[2]);
        }
    return corners;
}

} // namespace KTV::test
