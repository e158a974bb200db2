#pragma once
// How far an exported cemented crown stands outside its abutment at the margin: per 30-degree sector
// around the implant axis (in the crown's files the line along z through the x and y of the text's
// "Offset_Center", a height being z), the crown body's farthest point from the axis within kMarginBand
// of the sector's lowest body point, less the abutment's farthest point up to that height. A crown that
// emerges from its margin continues the abutment there; a flange or ledge stands out by its width.

#include "apps/tests/RunFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{

constexpr int kMarginSectors = 12;
// The height above the body's foot that counts as its margin (mm).
constexpr double kMarginBand = 0.3;
using MarginOverhangs = std::array<double, kMarginSectors>;

// The sector of a point given as (radial x, -height, radial z) about the axis, as the unit frame has it.
inline int marginSector(const Point3& p)
{
    double degrees = std::atan2(p.z, p.x) * 180.0 / M_PI;
    if (degrees < 0.0)
        degrees += 360.0;
    return std::min(kMarginSectors - 1, int(degrees / 30.0));
}

// The overhang (mm) of each sector, sector k holding the angles atan2(z, x) from 30 k to 30 (k + 1)
// degrees; NaN for a sector the body or the abutment has no point in.
inline MarginOverhangs marginOverhangs(const std::vector<Point3>& body, const std::vector<Point3>& abutment)
{
    std::array<double, kMarginSectors> foot;
    foot.fill(INFINITY);
    for (const Point3& p : body)
    {
        double& f = foot[std::size_t(marginSector(p))];
        f = std::min(f, -p.y);
    }
    std::array<double, kMarginSectors> crown, under;
    crown.fill(-INFINITY);
    under.fill(-INFINITY);
    for (const Point3& p : body)
    {
        const std::size_t k = std::size_t(marginSector(p));
        if (-p.y <= foot[k] + kMarginBand)
            crown[k] = std::max(crown[k], std::hypot(p.x, p.z));
    }
    for (const Point3& p : abutment)
    {
        const std::size_t k = std::size_t(marginSector(p));
        if (-p.y <= foot[k] + kMarginBand)
            under[k] = std::max(under[k], std::hypot(p.x, p.z));
    }
    MarginOverhangs overhangs;
    for (std::size_t k = 0; k < overhangs.size(); ++k)
        overhangs[k] = std::isfinite(crown[k]) && std::isfinite(under[k]) ? crown[k] - under[k] : NAN;
    return overhangs;
}

// The axis of the crown files in folder: the first two numbers of the text's "Offset_Center".
inline std::array<double, 2> crownAxis(const std::filesystem::path& folder)
{
    std::istringstream text(fileBytes(folder / (folder.filename().string() + ".txt")));
    for (std::string line; std::getline(text, line);)
        if (line.rfind("Offset_Center = ", 0) == 0)
        {
            std::array<double, 2> axis{0.0, 0.0};
            char comma = 0;
            std::istringstream(line.substr(16)) >> axis[0] >> comma >> axis[1];
            return axis;
        }
    ADD_FAILURE() << folder << ": no Offset_Center";
    return {0.0, 0.0};
}

inline std::vector<Point3> aboutTheAxis(const std::vector<Point3>& corners, const std::array<double, 2>& axis)
{
    std::vector<Point3> points;
    points.reserve(corners.size());
    for (const Point3& p : corners)
        points.emplace_back(p.x - axis[0], -p.z, p.y - axis[1]);
    return points;
}

// The overhangs of the crown files in folder (export/<order>W-<tooth>a).
inline MarginOverhangs crownOverhangs(const std::filesystem::path& folder)
{
    const std::string name = folder.filename().string();
    const std::array<double, 2> axis = crownAxis(folder);
    return marginOverhangs(
        aboutTheAxis(binaryStlCorners(fileBytes(folder / (name + "_body.stl"))), axis),
        aboutTheAxis(binaryStlCorners(fileBytes(folder / (name + "_body_abutment.stl"))), axis));
}

inline std::string overhangText(const MarginOverhangs& overhangs)
{
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(2);
    for (double overhang : overhangs)
        text << " " << overhang;
    return text.str();
}

// The crown in folder (export/<order>W-<tooth>a) meets its margin: no sector stands more than
// `allowed` mm outside the abutment, and every sector holds both.
inline void expectCrownMeetsItsMargin(const std::filesystem::path& folder, double allowed = kMarginBand)
{
    const std::string name = folder.filename().string();
    const MarginOverhangs overhangs = crownOverhangs(folder);
    for (double overhang : overhangs)
        EXPECT_LE(overhang, allowed) << name << ": the crown's overhang per sector"
                                     << overhangText(overhangs);
}

} // namespace KTV::test
