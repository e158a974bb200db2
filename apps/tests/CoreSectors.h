#pragma once
// The shape of an exported abutment core around its axis: the top of the core per 30-degree
// sector, measured on the files the export writes in the unit frame (y towards the implant, the
// platform at y = 0, so a height above the platform is -y; the screw channel about the y axis).

#include "apps/tests/RunFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

namespace KTV::test
{

constexpr int kCoreSectors = 12;
using SectorTops = std::array<double, kCoreSectors>;

// The radius about the axis inside which the counterbore cut leaves nothing of the core (mm): the
// counterbore's radius (the sample's interface, 3.0 mm across) and the titanium's minimum wall 0.2.
constexpr double kChannelAndWall = 1.5 + 0.2;

// The highest point (mm above the platform) of each 30-degree sector around the y axis, sector k
// holding the angles atan2(z, x) from 30 k to 30 (k + 1) degrees, of the points at least `radius`
// from the axis; -infinity for an empty sector.
inline SectorTops coreSectorTops(const std::filesystem::path& stl, double radius = 0.0)
{
    SectorTops tops;
    tops.fill(-INFINITY);
    for (const Point3& p : binaryStlCorners(fileBytes(stl)))
    {
        if (std::hypot(p.x, p.z) < radius)
            continue;
        double degrees = std::atan2(p.z, p.x) * 180.0 / M_PI;
        if (degrees < 0.0)
            degrees += 360.0;
        const int sector = std::min(kCoreSectors - 1, int(degrees / 30.0));
        tops[std::size_t(sector)] = std::max(tops[std::size_t(sector)], -p.y);
    }
    return tops;
}

inline std::string sectorText(const SectorTops& tops)
{
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(2);
    for (double top : tops)
        text << " " << top;
    return text.str();
}

// The occlusal relief of the core under a crown of the tooth (mm): the crown templates' depth of
// their occlusal table (molars, premolars, a canine's cusp); an incisor's core, whose top follows its
// crown's incisal edge facial of the axis and the lingual wall falling from it across the core's
// lingual half, about 2.5. A core shaped after its crown differs between sectors by no more.
inline double crownRelief(int tooth)
{
    // 1 third molar ... 8 central incisor, in each quadrant of the universal numbering.
    const int position =
        tooth <= 16 ? (tooth <= 8 ? tooth : 17 - tooth) : (tooth <= 24 ? tooth - 16 : 33 - tooth);
    if (position <= 3)
        return 1.5; // molars
    if (position <= 5)
        return 2.1; // premolars
    if (position == 6)
        return 3.2; // canine
    return 2.5;     // incisors
}

// The exported core is a tapered stump with its screw channel:
// - the core as shaped (the core model) rises in every sector to within the tooth's crown relief of
//   its highest one;
// - the channel opens through the core's top, never down its wall: in every sector the model's wall
//   outside the counterbore and its wall (channelAndWall) stands within the channel's width (3.4 mm
//   on the regular platform, a 45-degree slope across it) of the model's top there; a core whose wall lies
//   inside that radius loses it down to the shoulder (a slot of 6 mm on the straight-sided margins);
// - outside that radius the exported core is the model less the tool cuts, which round a wall's peak
//   with the mill's radius (0.95 mm) and clear a crown: no sector more than 1 mm under the model's.
// Inside the radius the channel takes everything: an incisor's thin incisal ridge lies over it, so
// its core opens there to the wall's height (3 to 4 mm under the ridge).
inline void expectTaperedStump(const std::filesystem::path& core, const std::filesystem::path& model,
                               int tooth, double channelAndWall = kChannelAndWall)
{
    const SectorTops shaped = coreSectorTops(model);
    const SectorTops wall = coreSectorTops(model, channelAndWall);
    const SectorTops cut = coreSectorTops(core, channelAndWall);
    const double highest = *std::max_element(shaped.begin(), shaped.end());
    const double relief = crownRelief(tooth);
    for (std::size_t k = 0; k < std::size_t(kCoreSectors); ++k)
    {
        EXPECT_LE(highest - shaped[k], relief + 0.3)
            << "tooth " << tooth << " sector " << k << ": core model tops" << sectorText(shaped);
        EXPECT_GE(wall[k], shaped[k] - 2.0 * channelAndWall)
            << "tooth " << tooth << " sector " << k << ": the wall lies inside the channel; core model tops"
            << sectorText(shaped) << ", outside the channel" << sectorText(wall);
        EXPECT_GE(cut[k], wall[k] - 1.0)
            << "tooth " << tooth << " sector " << k << ": outside the channel the core's tops"
            << sectorText(cut) << ", the core model's" << sectorText(wall);
    }
}

} // namespace KTV::test
