#include "design/constraints/abutment/core/ChannelClearance.h"

#include "components/abutments/AbutmentComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/PoiFrame.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/LineSegment.h"

#include <cmath>

namespace KTV
{
namespace detail
{

ChannelOutline channelOutline(const InterfaceParameters& interface, const TransformParameters& transform,
                              double firstSegment)
{
    ChannelOutline outline;
    outline.frame = poiFrame(transform);
    outline.r1 = interface.cboreDia / 2.0;
    outline.hc = interface.cboreHeight;
    outline.r2 = interface.thruBoreDia / 2.0;
    outline.hs = std::tan(interface.interfaceAngle * M_PI / 180.0) *
                 (interface.cboreDia - interface.thruBoreDia) / 2.0;
    outline.hl = LeadIn(interface).getTotalHeight();
    outline.firstSegment = firstSegment;
    return outline;
}

bool channelTooClose(const ChannelOutline& outline, const std::vector<Point3>& points, double minWall,
                     double tolerance, bool optimisation, double& accumulator, Point3& violation)
{
    for (const Point3& point : points)
    {
        const Point3 framed = transformPoint(outline.frame.m, point);
        const double phi = std::atan2(framed.z, framed.x);
        const double cp = std::cos(phi);
        const double sp = std::sin(phi);
        const Point3 a(cp * outline.r1, -outline.hc, sp * outline.r1);
        const Point3 b(a.x, a.y - outline.firstSegment, a.z);
        const Point3 f(cp * outline.r2, -(outline.hc - outline.hs), sp * outline.r2);
        const Point3 g(cp * outline.r2, -outline.hl, sp * outline.r2);
        for (const LineSegment& segment : {LineSegment(a, b), LineSegment(b, f), LineSegment(f, g)})
        {
            const double d = framed.distance(segment.closestPoint(framed));
            if (!(minWall + tolerance > d))
                continue;
            if (!optimisation)
            {
                violation = point;
                return true;
            }
            accumulator += minWall + tolerance - d;
        }
    }
    return false;
}

std::string materialPrefix(const AbutmentComp& abutment)
{
    DetermineMaterial material(abutment.getCaseIdNumber(), abutment.getToothNumber());
    if (material.isNonZirconia())
        return "Titanium.";
    if (material.isZirconia())
        return "Zirconia.";
    return std::string();
}

} // namespace detail
} // namespace KTV
