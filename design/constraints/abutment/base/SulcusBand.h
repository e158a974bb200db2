#pragma once
// The band a base-surface profile keeps against the gingival sulcus: its bounds from the offset of
// its top, the relative height of its samples and the cost of a sample's offset.

#include <cmath>

namespace KTV
{
namespace detail
{

// Ideal offset of a profile (its top's, mm) and the band around it; all 0 without a top offset.
struct SulcusBand
{
    double ideal = 0.0;
    double lower = 0.0;
    double upper = 0.0;
};

// The rule's bounds, widened to just past an ideal offset beyond them.
inline SulcusBand sulcusBand(double ideal, double lowerBound, double upperBound)
{
    return {ideal, lowerBound < ideal ? lowerBound : ideal - 0.05,
            upperBound > ideal ? upperBound : ideal + 0.025};
}

// 0 at or below the lead-in height w, 1 at the profile's top height g, pulled down in the middle.
inline double relativeHeight(double h, double w, double g, double gravity)
{
    const double t = w > h ? 0.0 : (h - w) / (g - w);
    return t - gravity * t * (1.0 - t);
}

// The deviation of offset m from the band scaled to t: ten times beyond the band, plain inside.
inline double bandDeviation(double m, double t, const SulcusBand& band)
{
    if (band.lower * t > m)
        return (band.lower * t - m) * 10.0 + band.ideal * t - band.lower * t;
    if (m > band.upper * t)
        return (m - band.upper * t) * 10.0 + band.upper * t - band.ideal * t;
    return std::fabs(m - band.ideal * t);
}

// Nothing below the tolerance, the excess above it.
inline double bandPenalty(double deviation, double tolerance)
{
    return tolerance > std::fabs(deviation) ? 0.0 : std::fabs(deviation) - tolerance;
}

} // namespace detail
} // namespace KTV
