#pragma once

#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/AffineTransform.h"
#include "kvtmath3d/Rect.h"

namespace kvt {

/// World to unit cube for a region, in double precision: the region's sampling cube (side 1.0001 times
/// its largest size, centred on it) is mapped onto [0, 1]^3. Throws std::invalid_argument "[Calculate
/// TransformToUnitCube] the given region of interest may not be empty." for a negative size and
/// std::domain_error (non-invertible transform) when the cube's volume does not exceed 1e-12.
KVTISOSURFACING_EXPORT AffineTransform<double> CalculateTransformToUnitCube(const Rect<3, double>& i_region);

} // namespace kvt
