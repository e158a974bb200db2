#pragma once
// A point with a direction.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class OrientedPoint3 : public Point3
{
public:
    OrientedPoint3() {}
    OrientedPoint3(const Triplet& point, const Triplet& direction_) : Point3(point), direction(direction_) {}
    OrientedPoint3(const OrientedPoint3& o) : Point3(o), direction(o.direction) {}
    ~OrientedPoint3() override {}

    OrientedPoint3 operator=(const OrientedPoint3& o)
    {
        Point3::operator=(o);
        direction = o.direction;
        return *this;
    }

    Vector3 direction;
};

} // namespace KTV
