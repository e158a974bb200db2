#include "geometry/transforms/PoiParameters.h"

#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"

#include <cmath>

namespace KTV
{

void PoiParameters::computeAxis(Vector3& axis, Transformer& rotation, Point3* origin) const
{
    Transformer t;
    makePoiTransformRotated(a, b, theta, phi, alpha, t);

    const double angle = 3.0 * 3.14159265358979323846 / 2.0;
    const double c = std::cos(angle), s = std::sin(angle);
    Transformer turn;
    turn.m[0] = 1.0;
    turn.m[5] = c;
    turn.m[6] = -s;
    turn.m[9] = s;
    turn.m[10] = c;
    turn.m[15] = 1.0;
    rotation = turn;

    axis = transformVector(turn, transformVector(t, Vector3(0, -1, 0)));
    const Point3 p = transformPoint(turn.m, transformPoint(t.m, Point3(0, 0, 0)));
    if (origin)
        *origin = p;
}

} // namespace KTV
