#pragma once
// A plane handed over with its in-plane axes: an origin and three vectors, stored as given.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

struct OriginFrame
{
    OriginFrame() {}
    OriginFrame(const Point3& origin_, const Vector3& first_, const Vector3& second_, const Vector3& third_)
        : origin(origin_), first(first_), second(second_), third(third_)
    {
    }

    // Origin and all three vectors (0, 0, 0): the default value of the callers.
    static const OriginFrame Zero;

    Point3 origin;
    Vector3 first;
    Vector3 second;
    Vector3 third;
};

} // namespace KTV
