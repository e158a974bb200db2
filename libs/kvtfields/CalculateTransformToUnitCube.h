#pragma once

#include "kvtfields/kvtfields_export.h"
#include "kvtmath3d/AffineTransform.h"
#include "kvtmath3d/Rect.h"

namespace kvt {

/// The map from world coordinates onto the unit cube of a cube slightly larger (by the factor 1.0001)
/// than the largest side of i_region and centred on it. Element (0, 0) of the result is 1 / edge, the
/// scale from world to unit-cube lengths. Throws std::invalid_argument when a side of i_region is
/// negative (sides of 0 pass), std::domain_error when edge^3 does not exceed 1e-5 (the transform then has
/// no inverse).
KVTFIELDS_EXPORT AffineTransform<float> CalculateTransformToUnitCube(const Rect<3, float>& i_region);

} // namespace kvt
