/*
 * Forwards the stored parameters to computeExportOrientation together with the caller's output
 * arguments, unchanged.
 */
#include "geometry/PoiParameters.h"

#include "geometry/PoiTransforms.h"

namespace KTV
{

void PoiParameters::computeAxis(Vector3& axis, Transformer& rotation, Point3* origin) const
{
    computeExportOrientation(a, b, theta, phi, alpha, axis, rotation, origin);
}

} // namespace KTV
