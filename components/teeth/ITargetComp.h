#pragma once
// Ray and closest-point target over a captured surface.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class Octree;

class ITargetComp
{
public:
    virtual ~ITargetComp() = default;
    // Nearest hit along the ray (for some targets also backwards); channel selects marked points.
    virtual bool intersect(const Point3& origin, const Vector3& direction, double& distance, Point3& point,
                           int channel) = 0;
    virtual Point3 getClosestMarkedPoint(const Point3& point, int channel, int& index) = 0;
    virtual Octree* getOctree() = 0;
    virtual bool usesRestoration() = 0;
};

} // namespace KTV
