#pragma once
// The path-of-insertion frame of a tooth part as the rules use it: the abutment axis along its
// second coordinate, the interface at its origin.

#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class TransformParameters;

namespace detail
{

// The path-of-insertion frame M of the record's centre values and tilt angles (degrees).
Transformer poiFrame(const TransformParameters& transform);

// Column (0 to 2) of the frame's rotation, normalised.
Vector3 frameAxis(const Transformer& frame, int column);

// The frame applied to the point (translation included), second coordinate set to 0.
Point3 toFramePlane(const Transformer& frame, const Point3& point);

} // namespace detail
} // namespace KTV
