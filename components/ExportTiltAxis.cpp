/*
 * Carries a direction from the base surface through two transforms into the export frame. The
 * outputs are zeroed before the null check, so the caller gets defined values even without a
 * surface.
 */
#include "components/ExportTiltAxis.h"

#include "design/models/BaseSurface.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"

namespace KTV
{

void exportTiltAxis(BaseSurface* base, const Transformer& placement, const Transformer& exportMatrix,
                    double& x, double& y, double& z)
{
    x = y = z = 0.0;
    if (!base)
        return;
    const Vector3 tilt = base->updateAndGetMaxEmergenceDirection();
    // Inversion works in place, so it is done on a copy and the caller's placement stays
    // unchanged.
    Transformer inverse = placement;
    inverse.invert();
    // The order matters: the inner call undoes the placement before the export matrix is applied.
    const Vector3 axis = transformVector(exportMatrix, transformVector(inverse, tilt));
    x = axis.x;
    y = axis.y;
    z = axis.z;
}

} // namespace KTV
