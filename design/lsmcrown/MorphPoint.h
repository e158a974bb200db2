#pragma once
// One control point or custom morph point of a statistical crown.

#include "geometry/vocabulary/Point3.h"

#include <cstdint>

namespace KTV
{

// Held by value in the crown's list: entries 0 to 22 are the control points, later ones custom
// morph points. Copied whole by the crown's copy and mirror operations.
struct MorphPoint
{
    // The point's vertex in the current mesh.
    Point3 position;
    // The point's vertex in the shape mesh.
    Point3 anchor;
    // Morph offset in model units.
    Point3 displacement;
    // Radius of influence.
    double size = 1.75;
    std::int32_t vertexId = 0;
};

} // namespace KTV
