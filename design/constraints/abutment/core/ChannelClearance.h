#pragma once
// The clearance of abutment points from the screw channel: counterbore, conical seat and through
// bore drawn as three segments in the radial plane through each point.

#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"

#include <cstddef>
#include <string>
#include <vector>

namespace KTV
{

class AbutmentComp;
class InterfaceParameters;
class Logger;
class TransformParameters;

namespace detail
{

// The channel of an interface record in the POI frame (mm): counterbore radius r1 and height hc,
// through-bore radius r2, seat height hs = tan(interface angle) * (cbore - thru bore diameter) / 2,
// lead-in height hl and the length of the first segment below the counterbore.
struct ChannelOutline
{
    Transformer frame;
    double r1 = 0.0;
    double hc = 0.0;
    double r2 = 0.0;
    double hs = 0.0;
    double hl = 0.0;
    double firstSegment = 0.0;
};

ChannelOutline channelOutline(const InterfaceParameters& interface, const TransformParameters& transform,
                              double firstSegment);

// Tests the points of one list against the outline at their azimuths: segments A-B, B-F, F-G with
// A = (r1, -hc), B = A lowered by the first segment, F = (r2, -(hc - hs)), G = (r2, -hl).
// Validation (optimisation false): true at the first point closer than minWall + tolerance to a
// segment (strictly), which goes to violation. Optimisation: adds minWall + tolerance - d of every
// segment closer than that to accumulator; never true.
bool channelTooClose(const ChannelOutline& outline, const std::vector<Point3>& points, double minWall,
                     double tolerance, bool optimisation, double& accumulator, Point3& violation);

// Validation of the core's wall against the counterbore above its floor: the counterbore cut's
// thin-wall clip takes away whatever lies nearer the axis than r1 + minWall there, down the whole
// core, so the outline's short first segment alone lets a core narrower than that pass. True at the
// first point above the floor (height below -hc) whose radius is below r1 + minWall (strictly): the
// clip's own measure, no tolerance. That point goes to violation; a point inside the counterbore
// counts too.
bool wallInsideCounterbore(const ChannelOutline& outline, const std::vector<Point3>& points, double minWall,
                           Point3& violation);

// "Titanium." for a non-zirconia case tooth, "Zirconia." for a zirconia one, else empty.
std::string materialPrefix(const AbutmentComp& abutment);

// The channel settings of the abutment's material, section "Constants": the prefix and
// "MinimumWallThickness", "ToolRadius", "ToolRadiusE". Throws KTV::ConfigItemNotFound for a
// missing key, leaving the outputs as they were.
void readChannelSettings(const AbutmentComp& abutment, double& minWallThickness, double& toolRadius,
                         double& toolRadiusE);

// The material's minimum wall thickness from the settings table of the default pool (type
// "Constants", name prefix + "MinimumWallThickness"): the leading number of the row's text. A missing
// row, or one whose text starts with no number, takes the settings store's value of the same key
// instead, with one WARN naming the key through logger (a missing store key throws
// KTV::ConfigItemNotFound).
double readTableWallThickness(const AbutmentComp& abutment, const Logger& logger);

// The step between the sampled margin points of n: every point below 40, else every n / 40-th.
inline std::size_t marginSampleStep(std::size_t n)
{
    return n < 40 ? 1 : n / 40;
}

// Puts a rule's weight back when the solve that changed it ends, also by an exception.
struct WeightRestore
{
    explicit WeightRestore(double& weight) : weight(weight), saved(weight) {}
    ~WeightRestore() { weight = saved; }
    WeightRestore(const WeightRestore&) = delete;
    WeightRestore& operator=(const WeightRestore&) = delete;
    double& weight;
    const double saved;
};

// The leading decimal number of text ("0.35 mm" gives 0.35); false when the text starts with none.
bool leadingNumber(const std::string& text, double& value);

} // namespace detail
} // namespace KTV
