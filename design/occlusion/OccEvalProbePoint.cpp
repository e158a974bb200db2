/*
 * Judges probe distances against the static limits of OcclusalEvaluator and feeds its shared
 * penetration record, which evaluate resets at its start.
 */
#include "design/occlusion/OccEvalProbePoint.h"

#include "design/occlusion/OcclusalEvaluator.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

OccEvalProbePoint::OccEvalProbePoint() = default;

OccEvalProbePoint::~OccEvalProbePoint() = default;

bool OccEvalProbePoint::isContact() const
{
    return distance < OcclusalEvaluator::s_contactThreshold;
}

void OccEvalProbePoint::setDistance(double d)
{
    distance = d;
    if (d < -OcclusalEvaluator::penetrationTolerance)
    {
        OcclusalEvaluator::s_penetration = true;
        // Depths are kept as positive numbers: beyond the tolerance, -0.3 after -0.2 raises the
        // record to 0.3.
        OcclusalEvaluator::s_largestPenetration =
            std::max(OcclusalEvaluator::s_largestPenetration, std::fabs(d));
    }
}

void OccEvalProbePoint::setCost(double value)
{
    cost = value;
}

} // namespace KTV
