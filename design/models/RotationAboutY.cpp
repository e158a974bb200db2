/*
 * Builds the matrix of a turn about y and appends it to a transform; on column vectors, 90 degrees
 * takes +z to +x.
 */
#include "design/models/RotationAboutY.h"

#include "geometry/transforms/Transformer.h"

#include <cmath>

namespace KTV
{

void rotationAboutY(double angleDeg, Transformer& out)
{
    const double radians = angleDeg * M_PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    out = Transformer{};
    out.m[0] = c;
    out.m[2] = s;
    out.m[5] = 1.0;
    out.m[8] = -s;
    out.m[10] = c;
    out.m[15] = 1.0;
}

void rotateAboutY(const Transformer& m, double angleDeg, Transformer& out)
{
    Transformer rotation;
    rotationAboutY(angleDeg, rotation);
    // With the rotation on the right, column vectors are turned first and then mapped by m.
    out.multiply(m, rotation);
}

} // namespace KTV
