#pragma once
// The screw-retained crown's shape parameters from the unit crown's: the crown reduced by the five
// offsets, kept centred between the offset sides, with its cusps and contact zones fitted inside
// the offset surfaces and above the margin. Pure; the component feeds it and stores the result.

#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "geometry/vocabulary/Point3.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace KTV
{

// The unit crown's incisal profile: the facial and lingual section points of sections 4, 3, 2, 1, 0
// (crown frame, mm).
struct IncisalProfile
{
    std::array<Point3, 5> facial;
    std::array<Point3, 5> lingual;
};

// What the derivation reads besides the two records.
struct SRCrownShapeInput
{
    // Anterior rules (crowns 206-211 and 222-227), else posterior.
    bool anterior = false;
    // The tooth margin's side points: facial, lingual, left, right (crown frame, heights are -y).
    Point3 marginFacial;
    Point3 marginLingual;
    Point3 marginLeft;
    Point3 marginRight;
    // The unit crown's profile when its model is a parametric anterior crown; without it the
    // incisal reduction fit is skipped.
    std::optional<IncisalProfile> profile;
};

struct SRCrownShape
{
    CrownParameters parameters;
    double flShift = 0.0; // (lingual offset - facial offset) / 2
    double mdShift = 0.0; // (left offset - right offset) / 2
    // One line per divisor found below 1e-6 (its scale taken as 1).
    std::vector<std::string> warnings;
};

// S from P and the offsets. current is the previous S: every field is assigned through the record's
// setters, so only changed values are marked modified. Never yields inf or NaN from a zero divisor.
SRCrownShape deriveSRCrownShape(const CrownParameters& crown, const CrownOffsetParameters& offsets,
                                const SRCrownShapeInput& input, const CrownParameters& current);

namespace detail
{
// The line through point with the unit direction (0, dy, dz) moved by d along (0, dz, -dy); both in
// the (y, z) plane.
struct Line2
{
    double y;
    double z;
    double dy;
    double dz;
};
Line2 lineThrough(const Point3& from, const Point3& to, double offset);
// Intersection (y, z) of two lines; none when they are parallel within 1e-6.
std::optional<std::array<double, 2>> intersect(const Line2& a, const Line2& b);
} // namespace detail

} // namespace KTV
