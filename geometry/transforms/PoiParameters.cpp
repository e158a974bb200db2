/*
 * Turns the stored insertion values into an export axis by passing them, in declaration order, to
 * computeExportOrientation.
 */
#include "geometry/transforms/PoiParameters.h"

#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"

#include <cmath>

namespace KTV
{

void PoiParameters::computeAxis(Vector3& axis, Transformer& rotation, Point3* origin) const
{
    computeExportOrientation(a, b, theta, phi, alpha, axis, rotation, origin);
}

} // namespace KTV
