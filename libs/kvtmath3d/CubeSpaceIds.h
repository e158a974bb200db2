#pragma once

#include "kvtmath3d/kvtmath3d_export.h"

#include <ostream>

namespace kvt {

// Axis sets of the unit cube as bit masks: x = 1, y = 2, z = 4. The number of bits set is the
// dimensionality of the space; a plane is identified with its normal, the axis it lacks.
namespace CubeSpaceIds {

enum Orientation : unsigned { OrientationX = 1, OrientationY = 2, OrientationZ = 4 };

enum Plane : unsigned { PlaneXY = 3, PlaneXZ = 5, PlaneYZ = 6 };

enum Volume : unsigned { VolumeXYZ = 7 };

// Write a label and the value as an unsigned number; no line end.
KVTMATH3D_EXPORT std::ostream& operator<<(std::ostream& io_stream, Orientation i_value);
KVTMATH3D_EXPORT std::ostream& operator<<(std::ostream& io_stream, Plane i_value);
KVTMATH3D_EXPORT std::ostream& operator<<(std::ostream& io_stream, Volume i_value);

} // namespace CubeSpaceIds
} // namespace kvt
