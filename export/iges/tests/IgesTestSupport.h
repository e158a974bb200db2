#pragma once
// Helpers of the IGES writer tests: entity lists, file bytes and the records of a written file.

#include "export/iges/CEntityRBCurve126.h"
#include "export/iges/IgesGlobalSection.h"
#include "export/iges/IgesNode.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace KTV
{
namespace test
{

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The 80-column records of a file whose lines end in CR LF; empty when a line breaks the rule.
inline std::vector<std::string> records(const std::string& bytes)
{
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < bytes.size(); pos += 82)
    {
        if (bytes.compare(pos + 80, 2, "\r\n") != 0)
            return {};
        lines.push_back(bytes.substr(pos, 80));
    }
    return lines;
}

struct TempFolder
{
    explicit TempFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("ktv-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// The nodes of one list, freed with the fixture.
struct IgesList
{
    ~IgesList() { IgesNode::freeList(head); }
    IgesNode* head = nullptr;
    IgesNode* tail = nullptr;
};

// A closed rational quadratic circle of radius 5 in the x-y plane (nine poles), placed by
// rotation and translation (null: identity).
inline CEntityRBCurve126* appendCircle(IgesList& list, const double* rotation = nullptr,
                                       const double* translation = nullptr)
{
    const double w = std::sqrt(0.5);
    const double poles[27] = {5, 0,  0,  5, 5, 0,  0, 5, 0,  -5, 5, 0, -5, 0,
                              0, -5, -5, 0, 0, -5, 0, 5, -5, 0,  5, 0, 0};
    const double weights[9] = {1, w, 1, w, 1, w, 1, w, 1};
    const double knots[12] = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
    IgesNode* node = nullptr;
    appendIgesNode(126, node, list.head, list.tail, false);
    auto* curve = static_cast<CEntityRBCurve126*>(node);
    curve->setData(2, true, false, false, false, nullptr, 0.0, 1.0, 9, poles, weights, knots, rotation,
                   translation, nullptr);
    return curve;
}

// A global section with a fixed file name and time, so the bytes do not depend on the run.
inline IgesGlobalSection fixedGlobalSection(int units)
{
    IgesGlobalSection global;
    global.init("", units);
    global.fileName = "golden.igs";
    global.creationTime = "261218.120000";
    global.modificationTime = global.creationTime;
    return global;
}

} // namespace test
} // namespace KTV
