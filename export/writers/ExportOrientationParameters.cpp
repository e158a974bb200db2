/*
 * Computes the orientation and the facial direction, then turns both in fixed steps while the
 * direction still has a positive x. The turning depends on a setting and is skipped for two
 * implant ids. The record keeps the step and the sum of the turns made.
 */
#include "export/writers/ExportOrientationParameters.h"

#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"

#include <cmath>

namespace KTV
{

namespace
{

// Implants whose parts are never turned.
bool keepsItsTurn(double implantId)
{
    return std::fabs(implantId - 166.0) <= 1e-6 || std::fabs(implantId - 176.0) <= 1e-6;
}

// Axes count from 0, so 1 turns the plane (2, 0) and 2 the plane (0, 1). The loop puts ones on the
// diagonal, at 0, 5, 10 and 15.
Transformer rotationAbout(int axis, double radians)
{
    const double c = std::cos(radians), s = std::sin(radians);
    Transformer r;
    for (int i = 0; i < 4; ++i)
        r.m[5 * i] = 1.0;
    const int a = axis == 1 ? 2 : (axis == 2 ? 0 : 1); // the plane turned: (a, b)
    const int b = axis == 1 ? 0 : (axis == 2 ? 1 : 2);
    r.m[4 * a + a] = c;
    r.m[4 * a + b] = -s;
    r.m[4 * b + a] = s;
    r.m[4 * b + b] = c;
    return r;
}

} // namespace

void computeZirconiaExportOrientation(ExportOrientationParameters& parameters, Vector3& direction,
                                      Transformer& transform)
{
    computeExportOrientation(parameters.poiX, parameters.poiY, parameters.poiAngle1, parameters.poiAngle2,
                             parameters.hexRotation, direction, transform);
    if (!Config::getBool("ZirconiaExport", "ConditionalRotation") || direction.x <= 0.0 ||
        keepsItsTurn(parameters.implantId))
        return;

    const double step = parameters.implantId == 152.0 ? 90.0 : 120.0;
    parameters.rotationStep = step;
    const double radians = step * M_PI / 180.0;
    const Transformer a = rotationAbout(1, -radians);
    const Transformer b = rotationAbout(2, radians);
    // Two turns always suffice: with step 120, (1, 0, 0) has x = -0.5 after one.
    for (int turn = 0; turn < 2 && direction.x > 0.0; ++turn)
    {
        direction = transformVector(b, direction);
        parameters.rotationAngle += step;
        transform.multiply(transform, a);
    }
}

} // namespace KTV
